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
//
// Either store may be missing or refuse (site data blocked, private mode,
// quota full): every access is guarded, and the game plays on from memory.
// While the latest data is in neither store, the page shows a notice that
// progress is not being saved, and tries again every few seconds; the notice
// goes once a write succeeds.
const crumbleworksMirrorPrefix = 'crumbleworks/';
const crumbleworksMirrorLimit = 256 * 1024; // bytes a file; the event log stays out
const crumbleworksRetrySeconds = 5;
const crumbleworksWriteTimeoutSeconds = 10;
// localStorage, or null where the browser refuses it (reading the property throws when site data is blocked).
function crumbleworksLocal() {
  try {
    const storage = window.localStorage;
    return storage || null;
  } catch (error) {
    return null;
  }
}
function crumbleworksMirrorKeys(storage) {
  const keys = [];
  for (let i = 0; i < storage.length; i++) {
    const key = storage.key(i);
    if (key !== null && key.startsWith(crumbleworksMirrorPrefix)) keys.push(key);
  }
  return keys;
}
// true when the small files are copied; false when localStorage is missing or refused them.
function crumbleworksMirrorWrite() {
  const storage = crumbleworksLocal();
  if (!storage) return false;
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
    crumbleworksMirrorKeys(storage).forEach(function (key) { if (!(key in wanted)) storage.removeItem(key); });
    Object.keys(wanted).forEach(function (key) { storage.setItem(key, wanted[key]); });
    return true;
  } catch (error) {
    try {
      crumbleworksMirrorKeys(storage).forEach(function (key) { storage.removeItem(key); });
    } catch (ignored) {
      // nothing more to drop
    }
    console.warn('crumbleworks: the quick copy of the data could not be kept: ' + error);
    return false;
  }
}
function crumbleworksMirrorRead() {
  const storage = crumbleworksLocal();
  if (!storage) return;
  try {
    crumbleworksMirrorKeys(storage).forEach(function (key) {
      const text = storage.getItem(key);
      if (text === null) return;
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      FS.writeFile('/crumbleworks/' + key.slice(crumbleworksMirrorPrefix.length), bytes);
    });
  } catch (error) {
    console.warn('crumbleworks: the quick copy of the data could not be read: ' + error);
  }
}
// IndexedDB as the browser offers it, or null (missing, or blocked so that touching it throws).
function crumbleworksIndexedDb() {
  try {
    return typeof indexedDB === 'object' && indexedDB !== null ? indexedDB : null;
  } catch (error) {
    return null;
  }
}
// The in-game notice that progress is not being saved (index.html's #notice).
function crumbleworksNotice(text) {
  const notice = typeof document === 'object' ? document.getElementById('notice') : null;
  if (!notice) return;
  notice.textContent = text || '';
  notice.style.display = text ? 'block' : 'none';
}
const crumbleworksStorage = {
  indexedDb: false, // IndexedDB holds the data folder
  lastWriteOk: true, // the latest IndexedDB write succeeded
  mirrorOk: true, // the latest quick copy succeeded
  notSaved: false, // the notice is up
};
Module.crumbleworksStorage = crumbleworksStorage;
function crumbleworksShowStorageState() {
  const lost = !crumbleworksStorage.mirrorOk && !(crumbleworksStorage.indexedDb && crumbleworksStorage.lastWriteOk);
  crumbleworksStorage.notSaved = lost;
  crumbleworksNotice(lost ? 'Progress is not being saved: this browser does not let the game store data ' +
    '(site data blocked or storage full). The game keeps trying; free some space or allow site data for this site.' : '');
}
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/crumbleworks');
  crumbleworksStorage.mirrorOk = crumbleworksLocal() !== null;
  if (!crumbleworksIndexedDb()) {
    // No IndexedDB at all: the data folder stays in memory, with the quick copies as the only store.
    console.warn('crumbleworks: this browser has no IndexedDB; only the quick copies keep the data');
    crumbleworksMirrorRead();
    crumbleworksShowStorageState();
    return;
  }
  // The toolchain's IndexedDB requests report a failure as an undefined
  // error (success is null), which its writer then ignores: made real here.
  ['loadRemoteEntry', 'storeRemoteEntry', 'removeRemoteEntry'].forEach(function (name) {
    const original = IDBFS[name];
    IDBFS[name] = function (store, path) {
      const args = Array.prototype.slice.call(arguments);
      const callback = args.pop();
      args.push(function (error) {
        const rest = Array.prototype.slice.call(arguments, 1);
        callback.apply(null, [error === undefined ? new Error('IndexedDB refused ' + path) : error].concat(rest));
      });
      return original.apply(this, args);
    };
  });
  FS.mount(IDBFS, {}, '/crumbleworks');
  addRunDependency('crumbleworks-data');
  let done = false;
  function finish(error) {
    if (done) return;
    done = true;
    crumbleworksStorage.indexedDb = !error;
    if (error) console.warn('crumbleworks: the saved data could not be read from IndexedDB: ' + (error.message || error));
    crumbleworksMirrorRead();
    crumbleworksShowStorageState();
    performance.mark('crumbleworks-data-read');
    removeRunDependency('crumbleworks-data');
  }
  try {
    FS.syncfs(true, function (error) { finish(error); });
  } catch (error) {
    finish(error || new Error('IndexedDB refused'));
  }
});
// The runtime's preRun steps (the packaged files unpacked, the data folder
// mounted and read from IndexedDB) need no wasm, yet the runtime runs them
// only once the wasm is in: here they run as the script runs, while the wasm
// still downloads, in the order the runtime would run them.
Module.preInit = Module.preInit || [];
Module.preInit.push(function () {
  const early = Module.preRun.slice().reverse();
  Module.preRun = [];
  early.forEach(function (step) { step(); });
  performance.mark('crumbleworks-data-unpacked');
});
// One write at a time; a request during a write runs once it is done.
// crumbleworksDataStored() resolves when nothing is left to write.
(function () {
  let writing = false;
  let again = false;
  let waiters = [];
  let retry = null;
  function settle() {
    writing = false;
    const done = waiters;
    waiters = [];
    done.forEach(function (resolve) { resolve(); });
    crumbleworksShowStorageState();
    if (crumbleworksStorage.notSaved && retry === null) {
      retry = setTimeout(function () { retry = null; Module.crumbleworksSaveData(); }, crumbleworksRetrySeconds * 1000);
    }
  }
  function write() {
    if (!crumbleworksStorage.indexedDb) return settle();
    writing = true;
    again = false;
    let answered = false;
    function after(error) {
      if (answered) return;
      answered = true;
      // The toolchain may hand over an undefined error for a failed write.
      crumbleworksStorage.lastWriteOk = !error;
      if (error) console.error('crumbleworks: the data could not be stored in IndexedDB: ' + (error.message || error));
      if (again) return write();
      settle();
    }
    // A transaction that fails as a whole may never call back: after a while it counts as failed.
    const watchdog = setTimeout(function () { after(new Error('IndexedDB did not finish the write')); },
      crumbleworksWriteTimeoutSeconds * 1000);
    try {
      FS.syncfs(false, function (error) { clearTimeout(watchdog); after(error); });
    } catch (error) {
      clearTimeout(watchdog);
      after(error || new Error('IndexedDB refused the write'));
    }
  }
  Module.crumbleworksSaveData = function () {
    if (Module.crumbleworksStale) return; // another tab took the game: this one's data is old
    crumbleworksStorage.mirrorOk = crumbleworksMirrorWrite();
    if (writing) again = true; else write();
  };
  Module.crumbleworksDataStored = function () {
    return writing ? new Promise(function (resolve) { waiters.push(resolve); }) : Promise.resolve();
  };
})();
// Ask the browser to keep the game's data under storage pressure (a
// browser may grant it silently, ask the player, or refuse).
Module.postRun = Module.postRun || [];
Module.postRun.push(function () {
  try {
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) { Module.crumbleworksPersisted = granted; }, function () {});
    }
  } catch (error) {
    // no persistence on offer
  }
});
// The running game's balance, level, upgrade buttons and pointer state
// (see WebStateQuery.h), for the browser test and the console.
Module.crumbleworksState = function () {
  return JSON.parse(UTF8ToString(_CwGameState()));
};
