// Keeps the game's data folder (the progress store) in the browser's IndexedDB: read into the
// game's in-memory file system before the store opens, written out after each commit.
//
// The layout is the one emscripten's IDBFS used before (one database named after the folder,
// object store FILE_DATA, entries keyed by path as {timestamp, mode, contents}), so progress
// kept by earlier builds of the page still loads. What IDBFS lacked is here: a write-out that
// the browser aborts (a full quota aborts the transaction, which IDBFS never listened to) or
// refuses counts as failed; the progress then stays in the page's memory, the failure is said
// once, and the write-out is tried again every second until the browser takes it, as the
// desktop's writer does.
//
// Every write-out first reads the owner record (OWNER_KEY) in its own transaction: a tab that
// claimed the store later than this one owns it, and this one stops writing. Transactions on one
// store run one after another, so a tab that was frozen while another took over can never write
// over the newer tab's progress when it wakes up.
'use strict';

class StoreKeeper {
  // `listener.saves(kind, detail)`: 'failing' (with the reason), 'working', 'taken'.
  constructor(listener) {
    this.listener = listener;
    this.fs = null;
    this.folder = '';
    this.db = null;
    // Modification times of the entries as last kept, by path.
    this.kept = new Map();
    this.since = 0;
    this.lastOwner = null;
    this.token = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
    this.busy = false;
    this.again = false;
    this.failing = false;
    this.stopped = false;
    this.retry = 0;
    this.idle = [];
  }

  // The browser's IndexedDB, or null where there is none or the page may not use it (a
  // sandboxed frame, storage turned off).
  static database() {
    try {
      return window.indexedDB || null;
    } catch (error) {
      return null;
    }
  }

  // Reads the kept folder into `fs`: resolves to 'kept' (saves will be written out) or 'none'
  // (the browser keeps nothing: the game plays without saving), with the reason.
  async open(fs, folder, since) {
    this.fs = fs;
    this.folder = folder;
    this.since = since;
    fs.mkdirTree(folder);
    try {
      this.db = await this.connect();
      const entries = await this.readAll();
      this.restore(entries);
      // Later than the last owner's claim whatever the clock did meanwhile (set back, or a tab
      // that claimed in the same millisecond).
      if (this.lastOwner && this.lastOwner.since >= this.since) this.since = this.lastOwner.since + 1;
    } catch (error) {
      this.db = null;
      return {outcome: 'none', reason: StoreKeeper.describe(error)};
    }
    // The claim: the first write-out records this tab as the owner.
    this.keep();
    return {outcome: 'kept'};
  }

  // Asks for a write-out; one runs at a time, and one more follows when asked meanwhile.
  keep() {
    if (!this.db || this.stopped) return;
    if (this.busy || this.retry) {
      this.again = true;
      return;
    }
    this.writeOut();
  }

  // True while progress made in this page is not yet kept by the browser.
  get unsaved() {
    return this.failing || this.busy || this.again;
  }

  // Writes out what is still unsaved, then writes no more: another tab takes over.
  async finish() {
    if (this.db && !this.stopped) {
      if (this.retry) {
        clearTimeout(this.retry);
        this.retry = 0;
        this.again = true;
      }
      if (!this.busy && this.again) this.writeOut();
      if (this.busy) await new Promise((resolve) => this.idle.push(resolve));
    }
    this.stopped = true;
  }

  connect() {
    return new Promise((resolve, reject) => {
      const database = StoreKeeper.database();
      if (!database) throw new Error('this browser gives the page no IndexedDB');
      const request = database.open(this.folder, StoreKeeper.VERSION);
      request.onupgradeneeded = () => {
        const db = request.result;
        const files = db.objectStoreNames.contains(StoreKeeper.STORE)
          ? request.transaction.objectStore(StoreKeeper.STORE)
          : db.createObjectStore(StoreKeeper.STORE);
        if (!files.indexNames.contains('timestamp')) {
          files.createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = () => {
        const db = request.result;
        // The browser may close it (its storage cleared): the next write-out opens it again.
        db.onclose = () => {
          if (this.db === db) this.db = null;
        };
        db.onversionchange = () => db.close();
        resolve(db);
      };
      request.onerror = (event) => {
        event.preventDefault();
        reject(request.error);
      };
      request.onblocked = () => reject(new Error('another page holds an older store open'));
    });
  }

  readAll() {
    return new Promise((resolve, reject) => {
      const transaction = this.db.transaction([StoreKeeper.STORE], 'readonly');
      const files = transaction.objectStore(StoreKeeper.STORE);
      const entries = new Map();
      const cursor = files.openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return;
        if (at.key === StoreKeeper.OWNER_KEY) {
          this.lastOwner = at.value;
        } else {
          entries.set(at.key, at.value);
        }
        at.continue();
      };
      transaction.oncomplete = () => resolve(entries);
      transaction.onabort = () => reject(transaction.error || new Error('reading was aborted'));
    });
  }

  // Folders first, so that the files inside them have somewhere to go.
  restore(entries) {
    const paths = [...entries.keys()].filter((path) => this.inside(path)).sort();
    for (const path of paths) {
      const entry = entries.get(path);
      if (this.fs.isDir(entry.mode)) {
        this.fs.mkdirTree(path, entry.mode);
      } else if (this.fs.isFile(entry.mode)) {
        this.fs.writeFile(path, entry.contents, {canOwn: true});
      } else {
        continue;
      }
      this.fs.chmod(path, entry.mode);
      this.fs.utime(path, entry.timestamp, entry.timestamp);
      this.kept.set(path, entry.timestamp.getTime());
    }
  }

  inside(path) {
    return path.startsWith(this.folder + '/');
  }

  // The folder as it stands: path -> {mode, time}.
  localEntries() {
    const entries = new Map();
    const folders = [this.folder];
    while (folders.length) {
      const folder = folders.pop();
      for (const name of this.fs.readdir(folder)) {
        if (name === '.' || name === '..') continue;
        const path = `${folder}/${name}`;
        const stat = this.fs.stat(path);
        if (this.fs.isDir(stat.mode)) folders.push(path);
        entries.set(path, {mode: stat.mode, time: stat.mtime.getTime()});
      }
    }
    return entries;
  }

  async writeOut() {
    this.busy = true;
    this.again = false;
    let outcome;
    try {
      if (!this.db) this.db = await this.connect();
      outcome = await this.transact();
    } catch (error) {
      outcome = {failed: error};
    }
    this.busy = false;
    this.settle(outcome);
    if (!this.busy) {
      for (const resolve of this.idle.splice(0)) resolve();
    }
  }

  settle(outcome) {
    if (outcome.taken) {
      this.stopped = true;
      this.listener.saves('taken');
    } else if (outcome.failed) {
      if (!this.failing) this.listener.saves('failing', StoreKeeper.describe(outcome.failed));
      this.failing = true;
      this.again = false;
      this.retry = setTimeout(() => {
        this.retry = 0;
        if (!this.stopped) this.writeOut();
      }, StoreKeeper.RETRY_MS);
    } else {
      for (const [path, time] of outcome.written) this.kept.set(path, time);
      for (const path of outcome.removed) this.kept.delete(path);
      if (this.failing) this.listener.saves('working');
      this.failing = false;
      if (this.again && !this.stopped) this.writeOut();
    }
  }

  // One transaction: the owner check, then every entry that changed since it was last kept.
  transact() {
    return new Promise((resolve) => {
      const transaction = this.db.transaction([StoreKeeper.STORE], 'readwrite');
      const files = transaction.objectStore(StoreKeeper.STORE);
      const written = [];
      const removed = [];
      let taken = false;
      let failure = null;
      const owner = files.get(StoreKeeper.OWNER_KEY);
      owner.onsuccess = () => {
        const record = owner.result;
        if (record && record.token !== this.token && record.since >= this.since) {
          taken = true;
          transaction.abort();
          return;
        }
        files.put({token: this.token, since: this.since}, StoreKeeper.OWNER_KEY);
        try {
          // A file written again within the millisecond it is read here keeps its time: it is
          // marked to go again with the next write-out.
          const readAt = Date.now();
          const local = this.localEntries();
          for (const [path, entry] of local) {
            if (this.kept.get(path) === entry.time) continue;
            const value = {timestamp: new Date(entry.time), mode: entry.mode};
            if (this.fs.isFile(entry.mode)) value.contents = this.fs.readFile(path);
            files.put(value, path);
            written.push([path, entry.time < readAt ? entry.time : NaN]);
          }
          for (const path of this.kept.keys()) {
            if (!local.has(path)) {
              files.delete(path);
              removed.push(path);
            }
          }
        } catch (error) {
          failure = error;
          try {
            transaction.abort();
          } catch (alreadyAborted) {
            // The browser ended it first; its abort event still comes.
          }
        }
      };
      transaction.oncomplete = () => resolve({written, removed});
      // A full quota aborts the whole transaction at its commit; a refused request errors first
      // and then aborts it too: either way nothing of it is kept.
      transaction.onerror = (event) => event.preventDefault();
      transaction.onabort = () => {
        if (taken) return resolve({taken: true});
        resolve({failed: transaction.error || failure || new Error('the browser aborted the write')});
      };
    });
  }

  static describe(error) {
    if (!error) return 'unknown error';
    return error.name && error.message ? `${error.name}: ${error.message}` : String(error);
  }
}

StoreKeeper.VERSION = 21;
StoreKeeper.STORE = 'FILE_DATA';
StoreKeeper.OWNER_KEY = '.owner';
StoreKeeper.RETRY_MS = 1000;
