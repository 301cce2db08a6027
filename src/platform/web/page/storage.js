// The game's data folder /decant lives in the page's IndexedDB. It is read in before the
// game starts (the run waits for it) and written back after every store write and every
// analytics report: one write back at a time, and one more after it when writes came in
// meanwhile. A browser without
// usable IndexedDB (a private window of some browsers) plays with stores in memory; the
// game says so.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/decant';
  var storage = Module.decantStorage = { ok: false, error: '', writing: false, again: false, writes: 0 };
  FS.mkdir(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    storage.error = String(e);
    return;
  }
  addRunDependency('decant-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      storage.error = String(error);
    } else {
      storage.ok = true;
    }
    removeRunDependency('decant-storage');
  });
  storage.persist = function () {
    if (!storage.ok) return;
    if (storage.writing) {
      storage.again = true;
      return;
    }
    storage.writing = true;
    FS.syncfs(false, function (error) {
      storage.writing = false;
      if (error) {
        console.error('decant: the browser storage refused a write: ' + error);
      } else {
        storage.writes++;
      }
      if (storage.again) {
        storage.again = false;
        storage.persist();
      }
    });
  };
});
