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
Module.crumbleworksSaveData = function () {
  FS.syncfs(false, function (error) {
    if (error) console.error('crumbleworks: the data could not be stored: ' + error);
  });
};
