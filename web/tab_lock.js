// One tab of the page at a time plays on the kept progress, as the desktop game refuses a second
// copy on one store: a later tab says the game is open in another tab and offers to take over.
//
// How: the browser's Web Locks where it gives them (secure pages: https and 127.0.0.1). The lock
// is the browser's to keep: it goes when its tab closes or crashes, with no timer to tune. A page
// served over plain http on the local network (a phone reaching this machine) gets no Web Locks,
// so there a BroadcastChannel stands in: a new tab asks who holds the store and, if no holder
// answers within ASK_MS, claims it; two tabs that claim at once hear each other's claim, and the
// earlier claim gives way. No lease is renewed on a timer: browsers slow the timers of hidden
// tabs to once a minute, which would let a lease lapse under a tab still playing. What neither
// can see, a tab the browser froze, the store's owner record settles (see StoreKeeper).
//
// Taking over asks the holder to let go; it writes out what it has not saved yet, stops, and
// says it has let go; a holder that does not answer within LET_GO_MS has its lock taken.
'use strict';

class TabLock {
  // `onLetGo()` is called when another tab takes over; it resolves once this tab's progress is
  // written out and the tab has stopped.
  constructor(name, onLetGo) {
    this.name = name;
    this.onLetGo = onLetGo;
    this.id = `${Date.now()}-${Math.random().toString(36).slice(2)}`;
    this.locks = TabLock.webLocks();
    this.channel = TabLock.openChannel(name);
    this.holding = false;
    this.claimedAt = 0;
    this.release = null;
    this.letGoHeard = null;
    if (this.channel) this.channel.onmessage = (event) => this.hear(event.data || {});
  }

  static webLocks() {
    try {
      return (navigator.locks && navigator.locks.request) ? navigator.locks : null;
    } catch (error) {
      return null;
    }
  }

  static openChannel(name) {
    try {
      return typeof BroadcastChannel === 'function' ? new BroadcastChannel(name) : null;
    } catch (error) {
      return null;
    }
  }

  // Whether the game may play on the kept progress in this tab now.
  async acquire() {
    if (this.locks) return this.lock({ifAvailable: true});
    if (!this.channel) return this.hold();
    this.post({kind: 'who'});
    const answered = await new Promise((resolve) => {
      this.answered = resolve;
      setTimeout(() => resolve(false), TabLock.ASK_MS);
    });
    this.answered = null;
    return answered ? false : this.hold();
  }

  // Asks the tab that holds the store to let go, then holds it here.
  async takeOver() {
    // It may have closed meanwhile.
    if (await this.acquire()) return true;
    const letGo = new Promise((resolve) => {
      this.letGoHeard = resolve;
      setTimeout(resolve, TabLock.LET_GO_MS);
    });
    this.post({kind: 'let-go'});
    await letGo;
    this.letGoHeard = null;
    if (this.locks) return this.lock({steal: true});
    return this.hold();
  }

  // The time this tab began to hold the store: a later holder wins.
  get since() {
    return this.claimedAt;
  }

  lock(options) {
    return new Promise((resolve) => {
      this.locks
        .request(this.name, options, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          this.hold();
          resolve(true);
          // Held until this tab lets go (or closes).
          return new Promise((released) => {
            this.release = released;
          });
        })
        .catch(() => {
          // Taken by a tab that did not hear back from this one in time.
          if (this.holding) this.lost();
        });
    });
  }

  hold() {
    this.holding = true;
    this.claimedAt = Date.now();
    this.post({kind: 'claim', at: this.claimedAt});
    return true;
  }

  async lost() {
    if (!this.holding) return;
    this.holding = false;
    await this.onLetGo();
    if (this.release) this.release();
    this.release = null;
  }

  post(message) {
    if (this.channel) this.channel.postMessage({...message, from: this.id});
  }

  async hear(message) {
    if (message.from === this.id) return;
    if (message.kind === 'who' && this.holding) {
      this.post({kind: 'here'});
    } else if (message.kind === 'here' && this.answered) {
      this.answered(true);
    } else if (message.kind === 'claim' && this.answered) {
      // Claimed while this tab was still asking.
      this.answered(true);
    } else if (message.kind === 'claim' && this.holding && !this.locks && this.claimedEarlier(message)) {
      // Two tabs claimed at once: the later claim holds the store.
      await this.lost();
    } else if (message.kind === 'let-go' && this.holding) {
      await this.lost();
      this.post({kind: 'let-go-done'});
    } else if (message.kind === 'let-go-done' && this.letGoHeard) {
      this.letGoHeard();
    }
  }

  claimedEarlier(message) {
    return this.claimedAt < message.at || (this.claimedAt === message.at && this.id < message.from);
  }
}

TabLock.ASK_MS = 300;
TabLock.LET_GO_MS = 3000;
