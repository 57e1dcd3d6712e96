// The page around the game: the URL's parameters become its command line, a line tells how the
// download goes, sound starts with the first touch or click, and a small hook lets a test read
// the game's state.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const tap = document.getElementById('tap');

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
    status.textContent = text;
    status.classList.toggle('hidden', text === '');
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

  const game = {ready: false, ended: false, failed: false};
  // The test's hook: the game's state as an object, null before the store opens.
  game.state = () => JSON.parse(Module.ccall('dartdojo_debug_state', 'string', [], []));
  window.dartdojo = game;

  window.Module = {
    canvas: canvas,
    arguments: commandLine(window.location.search),
    setStatus: (text) => showStatus(downloadLine(text)),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // What the game tells the page: started (the store is open, frames run), ended, failed.
    dartdojoEvent: (event) => {
      if (event === 'started') {
        game.ready = true;
        showStatus('');
        if (!touched) tap.classList.remove('hidden');
      } else if (event === 'ended') {
        game.ended = true;
      } else if (event === 'failed') {
        game.failed = true;
        showStatus('出错了 · the game stopped (see the console)');
      }
    },
    onAbort: () => {
      game.failed = true;
      showStatus('出错了 · the game stopped (see the console)');
    },
  };
})();
