// Runs before the game starts: the data folder (save, preferences, event log)
// lives in IndexedDB under the game's own database, mounted at /crumbleworks
// and read in before main(); it is written back a few seconds after changes,
// when the page is hidden and when it goes away.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/crumbleworks');
  FS.mount(IDBFS, {}, '/crumbleworks');
  addRunDependency('crumbleworks-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('crumbleworks: the saved data could not be read: ' + error);
    removeRunDependency('crumbleworks-data');
  });
});
// One write at a time; a request during a write runs once it is done.
// crumbleworksDataStored() resolves when nothing is left to write.
(function () {
  let writing = false;
  let again = false;
  let waiters = [];
  function write() {
    writing = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.error('crumbleworks: the data could not be stored: ' + error);
      if (again) return write();
      writing = false;
      const done = waiters;
      waiters = [];
      done.forEach(function (resolve) { resolve(); });
    });
  }
  Module.crumbleworksSaveData = function () {
    if (writing) again = true; else write();
  };
  Module.crumbleworksDataStored = function () {
    return writing ? new Promise(function (resolve) { waiters.push(resolve); }) : Promise.resolve();
  };
})();
