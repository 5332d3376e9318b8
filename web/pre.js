// Runs before the game starts: the data folder (save, preferences, event log)
// lives in IndexedDB under the game's own database, mounted at /crumbleworks
// and read in before main(); it is written back a few seconds after changes,
// when the page is hidden and when it goes away.
//
// IndexedDB writes finish later, and a reload or a closed tab can cut one
// short. So every write also copies the small files (save, backup,
// preferences) into localStorage at once, synchronously, under the game's own
// keys; at start those copies, never older than the IndexedDB ones, win. If
// localStorage refuses a copy (full), the copies are dropped whole and
// IndexedDB alone holds the data.
const crumbleworksMirrorPrefix = 'crumbleworks/';
const crumbleworksMirrorLimit = 256 * 1024; // bytes a file; the event log stays out
function crumbleworksMirrorKeys() {
  const keys = [];
  for (let i = 0; i < localStorage.length; i++) {
    const key = localStorage.key(i);
    if (key.startsWith(crumbleworksMirrorPrefix)) keys.push(key);
  }
  return keys;
}
function crumbleworksMirrorWrite() {
  try {
    const names = FS.readdir('/crumbleworks').filter(function (name) {
      if (name.startsWith('.') || name === 'events.jsonl') return false;
      return FS.isFile(FS.stat('/crumbleworks/' + name).mode);
    });
    const wanted = {};
    names.forEach(function (name) {
      const bytes = FS.readFile('/crumbleworks/' + name);
      if (bytes.length > crumbleworksMirrorLimit) return;
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      wanted[crumbleworksMirrorPrefix + name] = text;
    });
    crumbleworksMirrorKeys().forEach(function (key) { if (!(key in wanted)) localStorage.removeItem(key); });
    Object.keys(wanted).forEach(function (key) { localStorage.setItem(key, wanted[key]); });
  } catch (error) {
    crumbleworksMirrorKeys().forEach(function (key) { localStorage.removeItem(key); });
    console.warn('crumbleworks: the quick copy of the data could not be kept: ' + error);
  }
}
function crumbleworksMirrorRead() {
  crumbleworksMirrorKeys().forEach(function (key) {
    const text = localStorage.getItem(key);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    FS.writeFile('/crumbleworks/' + key.slice(crumbleworksMirrorPrefix.length), bytes);
  });
}
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/crumbleworks');
  FS.mount(IDBFS, {}, '/crumbleworks');
  addRunDependency('crumbleworks-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('crumbleworks: the saved data could not be read: ' + error);
    crumbleworksMirrorRead();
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
    crumbleworksMirrorWrite();
    if (writing) again = true; else write();
  };
  Module.crumbleworksDataStored = function () {
    return writing ? new Promise(function (resolve) { waiters.push(resolve); }) : Promise.resolve();
  };
})();
// The running game's balance, level, upgrade buttons and pointer state
// (see WebStateQuery.h), for the browser test and the console.
Module.crumbleworksState = function () {
  return JSON.parse(UTF8ToString(_CwGameState()));
};
