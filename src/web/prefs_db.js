// The page's preference files in IndexedDB: database "skidpad", store "files",
// one record per file (name -> bytes). Every record is read before the game
// starts, since the game reads its files at once; a change applies in memory
// at once and goes to the database in one transaction, so a stored file is
// always a whole version of itself. Without IndexedDB (some private windows)
// the game runs and says that nothing is kept.
Module.prefsDb = {
  files: new Map(),
  db: null,
  // Transactions not yet complete; the browser test waits for none.
  pending: 0,
  // Applies [name, bytes or null to delete] pairs; 0, or 1 without a database.
  change(entries) {
    if (!this.db) return 1;
    const transaction = this.db.transaction('files', 'readwrite', { durability: 'strict' });
    const store = transaction.objectStore('files');
    // No destructuring: emscripten's JS optimizer drops it from a for-of.
    for (const entry of entries) {
      const name = entry[0], bytes = entry[1];
      if (bytes) {
        this.files.set(name, bytes);
        store.put(bytes, name);
      } else {
        this.files.delete(name);
        store.delete(name);
      }
    }
    this.pending++;
    transaction.oncomplete = () => this.pending--;
    transaction.onerror = transaction.onabort = () => {
      this.pending--;
      console.error('skidpad: progress could not be stored: ' + transaction.error);
    };
    return 0;
  },
  load(done) {
    let request;
    try {
      request = indexedDB.open('skidpad', 1);
    } catch (e) {
      console.warn('skidpad: no IndexedDB, progress is not kept: ' + e);
      return done();
    }
    request.onupgradeneeded = () => request.result.createObjectStore('files');
    request.onerror = () => {
      console.warn('skidpad: no IndexedDB, progress is not kept: ' + request.error);
      done();
    };
    request.onsuccess = () => {
      const db = request.result;
      const cursor = db.transaction('files').objectStore('files').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          this.db = db;
          return done();
        }
        this.files.set(at.key, new Uint8Array(at.value));
        at.continue();
      };
      cursor.onerror = () => {
        console.warn('skidpad: stored progress could not be read: ' + cursor.error);
        done();
      };
    };
  },
};

Module.preRun = [].concat(Module.preRun || [], () => {
  addRunDependency('prefs');
  Module.prefsDb.load(() => removeRunDependency('prefs'));
});
