// The page around the game: the URL's parameters become its command line, a line tells how the
// download goes, sound starts with the first touch or click, the progress store is kept in the
// browser (one tab at a time), what goes wrong is said on the page, and a small hook lets a test
// read the game's state.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const tap = document.getElementById('tap');
  const notice = document.getElementById('notice');

  // URL parameter -> command-line option; flags take 1/true or 0/false.
  const FLAGS = {bot: '--bot', fresh: '--fresh', mute: '--mute', verbose: '--verbose'};
  const VALUES = {seed: '--seed', seconds: '--seconds', ads: '--ads'};

  function commandLine(search) {
    const args = [];
    for (const [name, value] of new URLSearchParams(search)) {
      if (name in FLAGS) {
        if (value === '' || value === '1' || value === 'true') {
          args.push(FLAGS[name]);
        } else if (value !== '0' && value !== 'false') {
          console.warn(`dartdojo: URL parameter ${name}=${value} is ignored: expected 1 or 0`);
        }
      } else if (name in VALUES) {
        args.push(VALUES[name], value);
      } else {
        const known = Object.keys(FLAGS).concat(Object.keys(VALUES)).join(', ');
        console.warn(`dartdojo: unknown URL parameter "${name}" is ignored (known: ${known})`);
      }
    }
    return args;
  }

  function showStatus(text) {
    if (game.failed) text = '';
    status.textContent = text;
    status.classList.toggle('hidden', text === '');
  }

  // One notice at a time; a notice that says the game cannot go on stays, whatever comes later.
  let lasting = false;
  let noticeTimer = 0;
  function showNotice({title, detail = '', place = 'middle', tone = '', button = null, seconds = 0}) {
    if (lasting) return;
    clearTimeout(noticeTimer);
    notice.className = `notice ${place} ${tone}`;
    notice.querySelector('.title').textContent = title;
    notice.querySelector('.detail').textContent = detail;
    const press = notice.querySelector('button');
    press.classList.toggle('hidden', !button);
    press.onclick = null;
    if (button) {
      press.textContent = button.text;
      press.onclick = () => {
        press.onclick = null;
        button.pressed();
      };
    }
    if (seconds) noticeTimer = setTimeout(hideNotice, seconds * 1000);
  }
  function hideNotice() {
    if (!lasting) notice.classList.add('hidden');
  }
  // The game cannot go on: the loading line goes and this stays.
  function stopWith(title, detail) {
    game.failed = true;
    showStatus('');
    tap.classList.add('hidden');
    showNotice({title, detail, tone: 'error'});
    lasting = true;
  }

  // The loader's own lines carry "(done/total)" while files come in.
  function downloadLine(text) {
    const counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (!counts) return text ? '加载中 · loading…' : '';
    const share = Math.floor((100 * Number(counts[1])) / Math.max(1, Number(counts[2])));
    return `加载中 · loading ${share}%`;
  }

  // Browsers hold sound until the player touches the page. The first touch or click starts
  // SDL's audio context and still reaches the game: nothing here stops it.
  let touched = false;
  function resumeSound() {
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') {
      sdl.audioContext.resume().catch(() => {});
    }
  }
  function firstTouch() {
    touched = true;
    tap.classList.add('hidden');
    resumeSound();
  }
  for (const kind of ['pointerdown', 'touchstart', 'mousedown', 'keydown']) {
    // Until the context runs: one made after the first touch may still start suspended.
    window.addEventListener(kind, firstTouch, {capture: true, passive: true});
  }

  // No long-press menu, no pinch or double-tap zoom, no page scroll under the game.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  document.addEventListener('gesturestart', (event) => event.preventDefault());
  document.addEventListener('touchmove', (event) => event.preventDefault(), {passive: false});
  document.addEventListener('dblclick', (event) => event.preventDefault());

  const game = {ready: false, running: false, ended: false, failed: false};
  // The test's hook: the game's state as an object, null before the store opens.
  game.state = () => JSON.parse(Module.ccall('dartdojo_debug_state', 'string', [], []));
  window.dartdojo = game;

  // The game's own last words: its messages start with "dartdojo: " on the error output.
  const errorLines = [];
  function lastGameMessage() {
    const line = errorLines.filter((text) => text.startsWith('dartdojo: ')).pop();
    return line ? line.slice('dartdojo: '.length) : '';
  }
  function gameStopped(what) {
    stopWith('出错了 · the game stopped', lastGameMessage() || what || 'see the console');
  }

  // A part of the page that never arrived. The page needs a web server: a browser fetches
  // nothing for a page opened as a file, nor for a frame sandboxed into an origin of its own.
  const kServe = 'Serve the page over http, in the game\'s folder:\n' +
                 'python3 -m http.server --bind 0.0.0.0 --directory build/web/site 8000';
  game.missing = (file, why = '') => {
    stopWith(`加载失败 · ${file} did not load`, `${why ? why + '.\n' : ''}${kServe}`);
  };
  const kPageFiles = /dartdojo\.(?:data|wasm|js)/;
  function missingFile(text) {
    const match = kPageFiles.exec(String(text));
    return match ? match[0] : '';
  }
  // The loader reports a failed download of its data as an error thrown in the request's handler.
  window.addEventListener('error', (event) => {
    const file = missingFile(event.message);
    if (file && /NetworkError for|: (?:https?|file):/.test(event.message)) {
      const answer = event.message.replace(/^Uncaught (?:Error: )?/, '').split(' : ')[0];
      game.missing(file, /NetworkError/.test(event.message) ? 'The connection failed' : `The server answered: ${answer || 'no'}`);
    }
  });
  // The loader fetches the wasm with fetch() and leaves a dropped connection unhandled: before
  // the game runs, a failed fetch is that one.
  window.addEventListener('unhandledrejection', (event) => {
    if (!game.running && event.reason instanceof TypeError && /fetch|load failed/i.test(event.reason.message)) {
      game.missing('dartdojo.wasm', 'The connection failed');
    }
  });
  if (window.location.protocol === 'file:') {
    stopWith('加载失败 · the page was opened as a file', kServe);
  } else if (window.origin === 'null') {
    // A frame sandboxed without its origin may fetch nothing of its own server, and the browser
    // hides the loader's errors from it.
    stopWith('加载失败 · a sandboxed frame cannot load the game',
             'Open the page in a tab of its own, or give the frame allow-same-origin.');
  }

  // The kept progress. The game asks for it once its command line is read; `answer` tells it
  // what it may do: play and save, play without saving, or stop (another tab plays).
  const kKept = 1;
  const kNotKept = 2;
  const kStopped = 3;
  const kTakeOverOnLoad = 'dartdojo-take-over';
  let answerGame = () => {};
  let lock = null;
  const keeper = new StoreKeeper({saves: savesChanged});

  function sessionFlag(set) {
    try {
      if (set) return sessionStorage.setItem(kTakeOverOnLoad, '1');
      const was = sessionStorage.getItem(kTakeOverOnLoad) === '1';
      sessionStorage.removeItem(kTakeOverOnLoad);
      return was;
    } catch (error) {
      return false;
    }
  }

  async function openStore(fs, folder, answer) {
    answerGame = answer;
    fs.mkdirTree(folder);
    if (!StoreKeeper.database()) return playUnsaved('the browser gives this page no IndexedDB');
    lock = new TabLock(`dartdojo ${folder}`, () => letGo('lock'));
    if (sessionFlag(false)) return takeOver(fs, folder);
    if (await lock.acquire()) return readStore(fs, folder);
    showStatus('');
    showNotice({
      title: '游戏已在另一个标签页中打开',
      detail: 'the game is open in another tab',
      button: {text: '在这里玩 · play here', pressed: () => takeOver(fs, folder)},
    });
  }

  async function takeOver(fs, folder) {
    showNotice({title: '正在接管…', detail: 'taking over from the other tab'});
    await lock.takeOver();
    await readStore(fs, folder);
  }

  async function readStore(fs, folder) {
    const opened = await keeper.open(fs, folder, lock.since);
    if (opened.outcome === 'none') return playUnsaved(opened.reason);
    hideNotice();
    answerGame(kKept);
  }

  function playUnsaved(reason) {
    console.warn(`dartdojo: the browser keeps no progress for this page (${reason}); the game plays without saving`);
    showNotice({place: 'top', tone: 'warning', title: '此浏览器不保存进度', detail: 'progress is not saved in this browser'});
    answerGame(kNotKept);
  }

  // Another tab plays on the store now: this one stops, silent, and saves no more.
  async function letGo(why) {
    answerGame(kStopped);
    const sdl = window.Module && Module.SDL2;
    if (sdl && sdl.audioContext) sdl.audioContext.suspend().catch(() => {});
    if (why === 'lock') await keeper.finish();
    canvas.classList.add('stopped');
    showNotice({
      title: '游戏已在另一个标签页中继续',
      detail: 'playing in another tab: this one no longer saves',
      button: {text: '在这里玩 · play here', pressed: () => {
        sessionFlag(true);
        window.location.reload();
      }},
    });
    lasting = true;
  }

  function savesChanged(kind, detail) {
    if (kind === 'failing') {
      console.warn(`dartdojo: cannot keep the progress in the browser (${detail}); ` +
                   'it stays in this page and is saved once the browser takes it again');
      const full = /Quota/i.test(detail);
      showNotice({
        place: 'top', tone: 'warning', title: '进度暂未存档',
        detail: `${full ? 'storage full' : 'saving refused'} · retrying, keep this page open`,
      });
    } else if (kind === 'working') {
      console.info('dartdojo: the progress is kept in the browser again');
      showNotice({place: 'top', title: '进度已存档', detail: 'saved again', seconds: 3});
    } else if (kind === 'taken') {
      letGo('owner');
    }
  }

  // A reload or a closed tab while saves fail would lose what is kept only here: the browser asks.
  window.addEventListener('beforeunload', (event) => {
    if (keeper.failing) {
      event.preventDefault();
      event.returnValue = '';
    }
  });

  // The screen's safe area in CSS pixels (left, top, right, bottom), for the game to read each
  // frame; measured again when the page turns or changes size.
  const safeArea = document.getElementById('safe-area');
  function measureSafeArea() {
    const style = getComputedStyle(safeArea);
    const sides = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'];
    window.Module.dartdojoSafeInsets = sides.map((side) => parseFloat(style[side]) || 0);
  }
  game.measureSafeArea = measureSafeArea;
  window.addEventListener('resize', measureSafeArea);
  window.addEventListener('orientationchange', measureSafeArea);

  window.Module = {
    canvas: canvas,
    arguments: commandLine(window.location.search),
    setStatus: (text) => showStatus(downloadLine(text)),
    print: (text) => console.log(text),
    printErr: (text) => {
      errorLines.push(text);
      if (errorLines.length > 8) errorLines.shift();
      console.warn(text);
    },
    dartdojoStore: {open: openStore, keep: () => keeper.keep()},
    // What the game tells the page: running (its command line was good), started (the store is
    // open, frames run), ended, failed.
    dartdojoEvent: (event) => {
      if (event === 'running') {
        game.running = true;
      } else if (event === 'started') {
        game.ready = true;
        showStatus('');
        if (!touched) tap.classList.remove('hidden');
      } else if (event === 'ended') {
        game.ended = true;
      } else if (event === 'failed') {
        gameStopped();
      }
    },
    // main() returns at once when it runs a session; returning without one is a refusal (a bad
    // URL value), whose message is on the error output.
    postRun: [() => {
      if (!game.running && !game.failed) gameStopped();
    }],
    onAbort: (what) => {
      // The wasm's download failing ends in the loader's own words, without the file's name.
      if (/fetching of the wasm|wasm binary file/.test(`${what}\n${errorLines.join('\n')}`)) {
        return game.missing('dartdojo.wasm');
      }
      gameStopped(String(what || ''));
    },
  };
  measureSafeArea();
})();
