// Saves in the browser (runs inside soulspire.js, before the game). The data folder, with the
// preferences store's SQLite files, lives in IndexedDB through IDBFS: it is loaded before the game
// starts, and saved after every write and when the page is hidden. A save is asynchronous and a
// reload can cut it off, so each write is also kept in a journal in localStorage (which is
// synchronous) until a save that began after it has finished; the next start puts the journal's
// writes back into the store (platform/web/web_store_sync.cpp).
(function () {
  var DIR = '/data';
  var JOURNAL_KEY = 'soulspire-unsaved-writes';
  var journal = []; // [{n: sequence number, change: {kind, key, value}}]
  var lastNumber = 0;
  var loaded = false; // IndexedDB gave us the folder; saving is only tried after that
  var saving = false;
  var saveAgain = false;
  var warnedSave = false;
  var store = { saves: 0, failedSaves: 0 };

  function notice(text) {
    if (Module.soulspirePage) Module.soulspirePage.notice(text);
  }

  function readJournal() {
    try {
      var parsed = JSON.parse(localStorage.getItem(JOURNAL_KEY) || '[]');
      journal = Array.isArray(parsed) ? parsed.filter(function (e) { return e && typeof e.n === 'number'; }) : [];
    } catch (e) {
      journal = [];
    }
    journal.forEach(function (e) { lastNumber = Math.max(lastNumber, e.n); });
  }

  function writeJournal() {
    try {
      if (journal.length) localStorage.setItem(JOURNAL_KEY, JSON.stringify(journal));
      else localStorage.removeItem(JOURNAL_KEY);
      return true;
    } catch (e) {
      return false;
    }
  }

  function save() {
    if (!loaded) return;
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    saveAgain = false;
    var upTo = lastNumber;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        store.failedSaves += 1;
        if (!warnedSave) {
          warnedSave = true;
          notice('This browser would not save your progress (' + (error.message || error) + '); it is kept for now and saving is tried again.');
        }
      } else {
        store.saves += 1;
        journal = journal.filter(function (e) { return e.n > upTo; });
        writeJournal();
      }
      if (saveAgain) save();
    });
  }

  store.unsaved = function () {
    return JSON.stringify(journal.map(function (e) { return e.change; }));
  };
  store.record = function (changeText) {
    lastNumber += 1;
    journal.push({ n: lastNumber, change: JSON.parse(changeText) });
    if (!writeJournal() && !warnedSave) {
      warnedSave = true;
      notice('This browser refuses to keep saved games (private browsing or no space left): progress may be lost on reload.');
    }
    save();
  };
  store.save = save;
  store.pending = function () { return journal.length + (saving ? 1 : 0); };
  Module.soulspireStore = store;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DIR);
    readJournal();
    try {
      FS.mount(IDBFS, {}, DIR);
    } catch (e) {
      notice('This browser refuses to keep saved games (' + e + '): you can play, but progress is lost when the page closes.');
      return;
    }
    addRunDependency('soulspire-store');
    FS.syncfs(true, function (error) {
      if (error) {
        notice('This browser refuses to keep saved games (private browsing or no space left): you can play, but progress is lost when the page closes.');
      } else {
        loaded = true;
      }
      removeRunDependency('soulspire-store');
    });
  });

  addEventListener('pagehide', save);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') save();
  });
})();
