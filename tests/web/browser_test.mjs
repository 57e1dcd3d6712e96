// Plays the browser build in headless chromium at a phone's size, by touch, and checks what a
// player would see: the title drawn with its start button, a battle begun by a tap, darts
// thrown by holding, progress kept over a reload, a clean console, and the automatic player
// ending in the same state as the native game. Then what goes wrong, as the browser's storage
// and network controls make it: a full storage quota, two tabs on one store, no storage at all,
// a bad URL value, failed downloads, and the page served from its own folder.
//
// node browser_test.mjs <page folder> <native dartdojo binary> [web.sh's output]
import { chromium } from 'playwright-core';
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { offlineApp } from './offline_app.mjs';

const [pageFolder, nativeGame, webLog] = process.argv.slice(2);
if (!pageFolder || !nativeGame) {
  console.error('usage: node browser_test.mjs <page folder> <native dartdojo binary> [web.sh\'s output]');
  process.exit(2);
}

// A phone in portrait: the size of a common one, touch, and a dense screen.
const kPhone = { width: 390, height: 844 };
const kBotSeconds = 60;
const kRepository = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
// With a brotli copy beside each file but the icons.
const kPageFiles = ['dartdojo.data', 'dartdojo.js', 'dartdojo.wasm', 'index.html', 'page.css', 'page.js',
                    'store_keeper.js', 'tab_lock.js', 'manifest.webmanifest', 'offline.js', 'service_worker.js']
  .flatMap((file) => [file, `${file}.br`])
  .concat(['apple-touch-icon.png', 'icon-192.png', 'icon-512.png', 'icon-maskable-512.png']).sort();

const failures = [];
function check(condition, what, detail = '') {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!condition) failures.push(what);
  return condition;
}

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.data': 'application/octet-stream', '.json': 'application/json',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// The page folder on 127.0.0.1, as a phone on the same network would be served it.
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, wanted === '/' ? 'index.html' : wanted);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] ?? 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM to its path)');
}

// Where the game has laid a widget out on this screen (its state names each one the test
// presses), in page pixels: its centre and half its size; null while it is not shown.
async function widgetBox(page, name) {
  return page.evaluate((name) => {
    const probe = JSON.parse(Module.ccall('dartdojo_debug_state', 'string', [], []));
    const widget = probe.widgets[name];
    if (!widget) return null;
    const canvas = document.getElementById('canvas');
    const shown = canvas.getBoundingClientRect();
    const ratio = shown.width / canvas.width;
    // The game area is centred in the canvas (a landscape page has the field's view beside it).
    const left = (canvas.width - probe.screen[0]) / 2;
    const top = (canvas.height - probe.screen[1]) / 2;
    return {
      x: shown.left + (left + widget[0] + widget[2] / 2) * ratio,
      y: shown.top + (top + widget[1] + widget[3] / 2) * ratio,
      halfWidth: (widget[2] / 2) * ratio,
      halfHeight: (widget[3] / 2) * ratio,
    };
  }, name);
}

async function widgetPoint(page, name) {
  const box = await widgetBox(page, name);
  if (!box) throw new Error(`the game shows no ${name} widget`);
  return box;
}

async function state(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return null;
    return JSON.parse(Module.ccall('dartdojo_debug_state', 'string', [], []));
  });
}

async function waitFor(page, what, test, seconds) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page).catch(() => null);
    if (last && test(last)) {
      check(true, what);
      return last;
    }
    await page.waitForTimeout(250);
  }
  check(false, what, `after ${seconds} s the game says ${JSON.stringify(last)}`);
  return null;
}

// Colour counts of a screenshot, worked out by the browser's own PNG decoder.
async function pictureFigures(page, png, box) {
  return page.evaluate(async ({ data, box }) => {
    const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const ratio = image.width / box.pageWidth;
    const colours = new Set();
    let green = 0, inside = 0, greenAbove = 0, above = 0;
    for (let y = 0; y < image.height; ++y) {
      for (let x = 0; x < image.width; ++x) {
        const i = 4 * (y * image.width + x);
        const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
        colours.add(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        const px = x / ratio, py = y / ratio;
        // The button's jade leans to blue; the title's grass leans to yellow.
        const isGreen = b > r + 25 && g > b + 40;
        const inX = Math.abs(px - box.x) < box.halfWidth * 0.8;
        if (inX && Math.abs(py - box.y) < box.halfHeight * 0.6) {
          ++inside;
          green += isGreen;
        } else if (inX && py > box.y - box.halfHeight * 3 && py < box.y - box.halfHeight * 1.5) {
          ++above;
          greenAbove += isGreen;
        }
      }
    }
    return { colours: colours.size, green: green / inside, greenAbove: greenAbove / Math.max(above, 1) };
  }, { data: png.toString('base64'), box });
}

async function openPhone(browser) {
  const context = await browser.newContext({
    viewport: kPhone, hasTouch: true, isMobile: true, deviceScaleFactor: 2,
  });
  const page = await context.newPage();
  const errors = [];
  // GL mistakes reach the console only as warnings, one per frame.
  page.on('console', (message) => {
    const glFault = message.type() === 'warning' && /GL_INVALID|WebGL:/.test(message.text());
    if (message.type() === 'error' || glFault) errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  return { context, page, errors };
}

async function touch(page, point) {
  await page.touchscreen.tap(point.x, point.y);
}

// A finger held on the field: touch events sent by the page's own dispatcher, as a finger that
// stays down would send them.
async function hold(page, point, seconds) {
  const cdp = await page.context().newCDPSession(page);
  const finger = [{ x: point.x, y: point.y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: finger });
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await page.waitForTimeout(100);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: finger });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function playByTouch(browser, origin) {
  const { context, page, errors } = await openPhone(browser);
  const loadStarted = Date.now();
  await page.goto(`${origin}/`);
  const title = await waitFor(page, 'the title screen comes up', (s) => s.page === 'title', 120);
  if (!title) return context.close();
  console.log(`     the title screen after ${((Date.now() - loadStarted) / 1000).toFixed(1)} s`);
  check(await page.locator('text=tap to start').count() > 0, 'the page says tap to start');
  await page.waitForTimeout(1500);
  const button = await widgetPoint(page, 'start');
  // The start button blinks: shots over several of its blinks, until one shows it whole.
  let figures = null;
  const shotsEnd = Date.now() + 10_000;
  while (Date.now() < shotsEnd && !(figures && figures.green > 0.3)) {
    const picture = await page.screenshot();
    const these = await pictureFigures(page, picture, { ...button, pageWidth: kPhone.width });
    if (!figures || these.green > figures.green) {
      figures = these;
      fs.writeFileSync(path.join(os.tmpdir(), 'dartdojo-web-title.png'), picture);
    }
    await page.waitForTimeout(150);
  }
  check(figures.colours > 200, 'the title screen is drawn', `${figures.colours} colours`);
  check(figures.green > 0.3 && figures.greenAbove < 0.15, 'the start button is where it belongs',
        `${(figures.green * 100).toFixed(0)} % jade on it, ${(figures.greenAbove * 100).toFixed(0)} % above`);

  await touch(page, button);
  // The first tap unlocks the sound; it must also reach the game.
  const battle = await waitFor(page, 'a tap on the start button begins a battle',
                               (s) => s.page === 'battle' && s.level > 0, 30);
  check(await page.locator('text=tap to start').isHidden(), 'the tap-to-start line goes with the first tap');
  if (battle) {
    // A new player is shown how to play first, until they say they have got it.
    await page.waitForTimeout(1500);
    await touch(page, await widgetPoint(page, 'guideClose'));
    await page.waitForTimeout(500);
    const field = { x: kPhone.width / 2, y: kPhone.height * 0.45 };
    const before = await state(page);
    await hold(page, field, 12);
    const after = await state(page);
    check(after.dartsThrown > before.dartsThrown, 'holding on the field throws darts',
          `${before.dartsThrown} → ${after.dartsThrown}`);
    check(after.monstersKilled > before.monstersKilled, 'the darts kill monsters',
          `${before.monstersKilled} → ${after.monstersKilled}`);
    await page.screenshot({ path: path.join(os.tmpdir(), 'dartdojo-web-battle.png') });
    // A page holds the battle (time scale 0), so that no new coin drops between the count read
    // here (once those already flying have landed) and the reload; saves reach the browser's
    // store a moment after their commit.
    await touch(page, await widgetPoint(page, 'skillBook'));
    await waitFor(page, 'the skill book opens over the battle', (s) => s.page === 'skillBook', 10);
    await page.screenshot({ path: path.join(os.tmpdir(), 'dartdojo-web-skillbook.png') });
    const kept = await settledState(page);
    await page.waitForTimeout(1000);
    check((await state(page)).coins === kept.coins, 'the open page holds the battle');
    await page.reload();
    const again = await waitFor(page, 'the game comes back after a reload', (s) => s.page === 'title', 120);
    if (again) {
      check(again.coins === kept.coins && again.coins > 0, 'a reload keeps the coins',
            `${kept.coins} before, ${again.coins} after`);
      await page.waitForTimeout(1500);
      await touch(page, button);
      const resumed = await waitFor(page, 'the start button begins a battle again',
                                    (s) => s.page === 'battle' && s.level > 0, 30);
      // A battle begins on the level after the saved checkpoint, before a reload as after it.
      if (resumed) {
        check(again.checkpoint === kept.checkpoint && resumed.level === kept.checkpoint + 1,
              'a reload keeps the level reached',
              `checkpoint ${kept.checkpoint} before, ${again.checkpoint} after; the battle at level ${resumed.level}`);
      }
    }
  }
  check(errors.length === 0, 'no errors in the console', errors.slice(0, 3).join(' | '));
  await context.close();
}

// A desktop's browser: no touch, a mouse. Its click both starts the sound and the battle, and
// a held button throws darts as a held finger does.
async function playByMouse(browser, origin) {
  const context = await browser.newContext({ viewport: kPhone, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(`${origin}/?fresh=1`);
  if (await waitFor(page, 'the title screen comes up for a mouse', (s) => s.page === 'title', 120)) {
    await page.waitForTimeout(1500);
    const button = await widgetPoint(page, 'start');
    await page.mouse.click(button.x, button.y);
    if (await waitFor(page, 'a click on the start button begins a battle',
                      (s) => s.page === 'battle' && s.level > 0, 30)) {
      await page.waitForTimeout(1500);
      const guide = await widgetPoint(page, 'guideClose');
      await page.mouse.click(guide.x, guide.y);
      await page.waitForTimeout(500);
      const before = await state(page);
      await page.mouse.move(kPhone.width / 2, kPhone.height * 0.45);
      await page.mouse.down();
      await page.waitForTimeout(4000);
      await page.mouse.up();
      const after = await state(page);
      check(after.dartsThrown > before.dartsThrown, 'holding the mouse button throws darts',
            `${before.dartsThrown} → ${after.dartsThrown}`);
    }
  }
  await context.close();
}

// A notched phone at three times the density: the page's safe-area insets (set through its CSS
// variables, as the browser's env() would give them, while the title shows) reach the game on its
// next frame, and the HUD's counters and cards stay clear of the notch and the home indicator
// with no bars around the game. The battle's picture is the README's.
const kNotch = { top: 47, bottom: 34 };
async function notchedPhone(browser, origin) {
  const context = await browser.newContext({
    viewport: kPhone, hasTouch: true, isMobile: true, deviceScaleFactor: 3,
  });
  const page = await context.newPage();
  await page.goto(`${origin}/?fresh=1`);
  if (!await waitFor(page, 'notched: the title screen comes up', (s) => s.page === 'title', 120)) {
    return context.close();
  }
  await page.evaluate(({ top, bottom }) => {
    document.documentElement.style.setProperty('--safe-top', `${top}px`);
    document.documentElement.style.setProperty('--safe-bottom', `${bottom}px`);
    window.dispatchEvent(new Event('resize'));
  }, kNotch);
  const title = await waitFor(page, 'notched: the insets reach the game',
                              (s) => s.safeInsets[1] === kNotch.top * 3, 10);
  if (!title) return context.close();
  check(title.screen[0] === kPhone.width * 3 && title.screen[1] === kPhone.height * 3,
        'notched: the game fills the whole screen, no bars', `${title.screen}`);
  await page.waitForTimeout(1500);
  await touch(page, await widgetPoint(page, 'start'));
  if (await waitFor(page, 'notched: the start button begins a battle',
                    (s) => s.page === 'battle' && s.level > 0, 30)) {
    await page.waitForTimeout(1500);
    await touch(page, await widgetPoint(page, 'guideClose'));
    await hold(page, { x: kPhone.width / 2, y: kPhone.height * 0.45 }, 3);
    const shown = await state(page);
    const money = shown.widgets.money;
    const cards = shown.widgets.cards;
    const height = shown.screen[1];
    check(money[1] >= kNotch.top * 3 && money[1] - kNotch.top * 3 <= 0.02 * height,
          'notched: the top row sits just under the notch', `its top at ${money[1]} px`);
    const cardsBottom = cards[1] + cards[3];
    const indicator = height - kNotch.bottom * 3;
    check(cardsBottom <= indicator && indicator - cardsBottom <= 0.02 * height,
          'notched: the cards sit just over the home indicator', `their foot at ${cardsBottom} of ${height} px`);
    await page.screenshot({ path: path.join(os.tmpdir(), 'dartdojo-web-phone.png'), scale: 'css' });
  }
  await context.close();
}

async function botRun(browser, origin, seed) {
  const { context, page, errors } = await openPhone(browser);
  let report = null;
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('dartdojo-report ')) report = JSON.parse(text.slice('dartdojo-report '.length));
  });
  const started = Date.now();
  await page.goto(`${origin}/?bot=1&fresh=1&seed=${seed}&seconds=${kBotSeconds}`);
  while (!report && Date.now() - started < 600_000) await page.waitForTimeout(500);
  check(report !== null, `the automatic player's ${kBotSeconds} s run ends with a report`);
  check(errors.length === 0, 'no errors in the console of the bot run', errors.slice(0, 3).join(' | '));
  await context.close();
  return report;
}

function nativeReport(seed) {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'dartdojo-web-')), 'r.json');
  execFileSync(nativeGame, ['--headless', '--fresh', '--bot', '--seed', String(seed),
                            '--seconds', String(kBotSeconds), '--report', file]);
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// --- What goes wrong -------------------------------------------------------------------------

// The page's notice as the player reads it, or null while none shows.
async function noticeText(page) {
  return page.evaluate(() => {
    const notice = document.getElementById('notice');
    if (!notice || getComputedStyle(notice).display === 'none') return null;
    return notice.innerText.replace(/\s+/g, ' ').trim();
  }).catch(() => null);
}

async function waitForNotice(page, what, pattern, seconds) {
  const deadline = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < deadline) {
    last = await noticeText(page);
    if (last && pattern.test(last)) {
      check(true, what, last);
      return last;
    }
    await page.waitForTimeout(200);
  }
  check(false, what, `after ${seconds} s the page says ${JSON.stringify(last)}`);
  return null;
}

async function shoot(page, name) {
  await page.screenshot({ path: path.join(os.tmpdir(), `dartdojo-web-${name}.png`) });
}

function consoleLines(page, pattern) {
  const lines = [];
  page.on('console', (message) => {
    if (pattern.test(message.text())) lines.push(message.text());
  });
  return lines;
}

async function started(page) {
  return page.evaluate(() => Boolean(window.dartdojo && window.dartdojo.ready)).catch(() => false);
}

// Coins and the checkpoint: what a reload or another tab must find.
function progress(s) {
  return s ? `${s.coins} coins, checkpoint ${s.checkpoint}` : 'nothing';
}

// The state once the coins already flying have landed: they still do under an open page.
async function settledState(page) {
  let last = await state(page);
  for (let tries = 0; tries < 10; ++tries) {
    await page.waitForTimeout(1000);
    const now = await state(page);
    if (now.coins === last.coins) return now;
    last = now;
  }
  return last;
}

// A battle begun by touch, coins earned by holding on the field, and the skill book opened over
// it, which holds the battle: coins and checkpoint then stay as they are until the page goes.
async function earnCoins(page, what) {
  if (!await waitFor(page, `${what}: the title screen comes up`, (s) => s.page === 'title', 120)) return null;
  await page.waitForTimeout(1500);
  await touch(page, await widgetPoint(page, 'start'));
  if (!await waitFor(page, `${what}: a battle begins`, (s) => s.page === 'battle' && s.level > 0, 60)) return null;
  await page.waitForTimeout(1500);
  // Only a new player is shown the guide.
  const guide = await widgetBox(page, 'guideClose');
  if (guide) await touch(page, guide);
  await page.waitForTimeout(500);
  // Well inside the level's 30 s, whose end would change the coins under the page.
  await hold(page, { x: kPhone.width / 2, y: kPhone.height * 0.45 }, 7);
  // The release's volleys and the coins they drop land first.
  await page.waitForTimeout(2000);
  await touch(page, await widgetPoint(page, 'skillBook'));
  if (!await waitFor(page, `${what}: the skill book holds the battle`, (s) => s.page === 'skillBook', 10)) return null;
  const held = await settledState(page);
  check(held.coins > 0, `${what}: holding on the field earns coins`, progress(held));
  return held;
}

// A storage over its quota, as the browser makes it: every transaction that writes aborts with a
// QuotaExceededError and keeps nothing, until there is room again. (The devtools protocol's quota
// override no longer reaches IndexedDB.)
function storageQuota() {
  window.dartdojoStorageFull = false;
  const put = IDBObjectStore.prototype.put;
  const aborted = new WeakSet();
  IDBObjectStore.prototype.put = function quotaPut(...args) {
    const request = put.apply(this, args);
    const transaction = this.transaction;
    if (window.dartdojoStorageFull && !aborted.has(transaction)) {
      aborted.add(transaction);
      Object.defineProperty(transaction, 'error', {
        value: new DOMException('The quota has been exceeded.', 'QuotaExceededError'),
      });
      transaction.abort();
    }
    return request;
  };
}

// IndexedDB over its quota: the player is told, the warning comes once, the progress stays in the
// page and is saved once there is room, and a reload then finds it.
async function storageFull(browser, origin) {
  const { context, page, errors } = await openPhone(browser);
  await context.addInitScript(storageQuota);
  const warnings = consoleLines(page, /cannot keep the progress/);
  await page.goto(`${origin}/`);
  await waitFor(page, 'a kept store opens', (s) => s.page === 'title', 120);
  await page.evaluate(() => { window.dartdojoStorageFull = true; });
  const held = await earnCoins(page, 'with the storage full');
  if (!held) return context.close();
  await waitForNotice(page, 'a full storage says on screen that the progress is not saved', /进度暂未存档/, 10);
  await shoot(page, 'notice-storage-full');
  check(warnings.length === 1, 'the failed saves are warned of once on the console',
        `${warnings.length} warnings: ${warnings.slice(0, 2).join(' | ')}`);
  await page.evaluate(() => { window.dartdojoStorageFull = false; });
  await waitForNotice(page, 'the progress is saved once the storage has room', /进度已存档/, 15);
  // What the game has now, coins that landed under the page included.
  const kept = await state(page);
  await page.reload();
  const again = await waitFor(page, 'the game comes back after the storage had room again',
                              (s) => s.page === 'title', 120);
  if (again) {
    check(again.coins === kept.coins && again.checkpoint === kept.checkpoint && kept.coins >= held.coins,
          'a reload finds what was played while the storage was full',
          `${progress(kept)} before, ${progress(again)} after`);
  }
  check(errors.length === 0, 'no errors in the console with a full storage', errors.slice(0, 3).join(' | '));
  await context.close();
}

// Two tabs of one browser on one store: the second says so and offers to take over; the first
// then writes out its progress, stops and says so; the second plays on from there.
async function twoTabs(browser, origin, withoutWebLocks) {
  const how = withoutWebLocks ? ' (no Web Locks)' : '';
  const { context, page: first } = await openPhone(browser);
  if (withoutWebLocks) await context.addInitScript(() => { delete Navigator.prototype.locks; });
  await first.goto(`${origin}/`);
  const played = await earnCoins(first, `the first tab${how}`);
  if (!played) return context.close();
  const second = await context.newPage();
  await second.goto(`${origin}/`);
  const refused = await waitForNotice(second, `a second tab says the game is open in another tab${how}`,
                                      /另一个标签页中打开/, 60);
  check(!await started(second), `the second tab does not play on the same store${how}`);
  if (!refused) return context.close();
  await shoot(second, `notice-other-tab${withoutWebLocks ? '-channel' : ''}`);
  await second.locator('#notice button').tap();
  await waitForNotice(first, `the first tab says it stopped for the other tab${how}`, /另一个标签页中继续/, 15);
  await shoot(first, `notice-taken-over${withoutWebLocks ? '-channel' : ''}`);
  // The first tab's last state, coins that landed under the page included.
  const stopped = await state(first);
  check(stopped.coins >= played.coins, `the first tab kept its coins until it stopped${how}`);
  const taken = await waitFor(second, `the second tab plays once it took over${how}`, (s) => s.page === 'title', 60);
  if (taken) {
    check(taken.coins === stopped.coins && taken.checkpoint === stopped.checkpoint,
          `the second tab goes on from the first tab's progress${how}`,
          `${progress(stopped)} in the first, ${progress(taken)} in the second`);
  }
  await context.close();
}

// With neither Web Locks nor a BroadcastChannel a second tab cannot ask and plays; the store's
// owner record then stops the first tab at its next save, before it writes over the second's.
async function fencedTabs(browser, origin) {
  const { context, page: first } = await openPhone(browser);
  await context.addInitScript(() => {
    delete Navigator.prototype.locks;
    delete window.BroadcastChannel;
  });
  await first.goto(`${origin}/`);
  if (!await earnCoins(first, 'a tab that cannot ask')) return context.close();
  const second = await context.newPage();
  await second.goto(`${origin}/`);
  const found = await waitFor(second, 'a second tab that cannot ask plays', (s) => s.page === 'title', 120);
  if (!found) return context.close();
  await second.waitForTimeout(1500);
  // The first tab plays on and saves: its coins would go over the second tab's. Coins still
  // landing under its skill book may have made it save, and stop, already.
  await first.bringToFront();
  if (!/另一个标签页中继续/.test((await noticeText(first)) ?? '')) {
    await touch(first, await widgetPoint(first, 'skillBookClose'));
    await waitFor(first, 'the first tab goes back to its battle', (s) => s.page === 'battle', 10);
    await hold(first, { x: kPhone.width / 2, y: kPhone.height * 0.45 }, 4);
  }
  await waitForNotice(first, 'the owner record stops the first tab at its next save', /另一个标签页中继续/, 15);
  await second.bringToFront();
  await second.reload();
  const again = await waitFor(second, 'the second tab comes back', (s) => s.page === 'title', 120);
  if (again) {
    check(again.coins === found.coins, 'the first tab wrote nothing over the second tab\'s store',
          `${found.coins} coins read by the second tab, ${again.coins} after its reload`);
  }
  await context.close();
}

// IndexedDB missing or refused: the game plays without saving and says so.
const kNoStorage = [
  { kind: 'missing', script: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } },
  { kind: 'refused', script: () => {
    IDBFactory.prototype.open = () => { throw new DOMException('The user denied permission', 'SecurityError'); };
  } },
  { kind: 'failing', script: () => {
    IDBFactory.prototype.open = function open() {
      const request = { result: undefined, error: new DOMException('Storage is off', 'UnknownError') };
      setTimeout(() => request.onerror && request.onerror({ preventDefault() {} }), 0);
      return request;
    };
  } },
];

async function noStorage(browser, origin) {
  for (const { kind, script } of kNoStorage) {
    const { context, page, errors } = await openPhone(browser);
    await context.addInitScript(script);
    await page.goto(`${origin}/`);
    await waitFor(page, `with IndexedDB ${kind}, the game still comes up`, (s) => s.page === 'title', 120);
    await waitForNotice(page, `with IndexedDB ${kind}, the page says progress is not saved`, /不保存进度/, 5);
    if (kind === 'missing') await shoot(page, 'notice-no-storage');
    check(errors.length === 0, `no errors in the console with IndexedDB ${kind}`, errors.slice(0, 3).join(' | '));
    await context.close();
  }
}

// A URL value the command line refuses: the page shows the game's own message.
const kBadValues = [
  { query: 'seed=-1', names: /seed/ },
  { query: 'seconds=nan', names: /seconds/ },
  { query: 'ads=zzz', names: /ads/ },
];

async function badUrlValues(browser, origin) {
  for (const { query, names } of kBadValues) {
    const { context, page } = await openPhone(browser);
    await page.goto(`${origin}/?fresh=1&${query}`);
    const text = await waitForNotice(page, `?${query} says the game stopped and why`, /出错了/, 60);
    if (text) check(names.test(text.replace(/^出错了 · the game stopped/, '')), `?${query}: the message names the value`, text);
    if (query === 'seed=-1') await shoot(page, 'notice-bad-url');
    await context.close();
  }
}

// A part of the page that does not arrive, as routes drop or refuse it; a page opened as a file;
// a sandboxed frame. Each says what failed and how to serve the page.
const kDownloads = [
  { name: 'a missing dartdojo.data', file: 'dartdojo.data', route: (r) => r.fulfill({ status: 404, body: '' }) },
  { name: 'a dropped dartdojo.data', file: 'dartdojo.data', route: (r) => r.abort('connectionreset') },
  { name: 'a missing dartdojo.wasm', file: 'dartdojo.wasm', route: (r) => r.fulfill({ status: 404, body: '' }) },
  { name: 'a dropped dartdojo.wasm', file: 'dartdojo.wasm', route: (r) => r.abort('connectionreset') },
  { name: 'a missing dartdojo.js', file: 'dartdojo.js', route: (r) => r.fulfill({ status: 404, body: '' }) },
];

async function failedDownloads(browser, origin) {
  for (const { name, file, route } of kDownloads) {
    const { context, page } = await openPhone(browser);
    await page.route(`**/${file}`, route);
    await page.goto(`${origin}/?fresh=1`);
    const text = await waitForNotice(page, `${name} is named on the page`, new RegExp(`加载失败 · ${file.replace('.', '\\.')}`), 60);
    if (text) check(/http\.server/.test(text), `${name}: the page says how to serve it`, text);
    if (name === 'a missing dartdojo.data') await shoot(page, 'notice-download');
    await context.close();
  }
  {
    const { context, page } = await openPhone(browser);
    await page.goto(`file://${path.resolve(pageFolder, 'index.html')}`);
    const text = await waitForNotice(page, 'a page opened as a file says it must be served', /加载失败/, 30);
    if (text) check(/http\.server/.test(text), 'a page opened as a file gives the command that serves it', text);
    await context.close();
  }
  {
    const { context, page } = await openPhone(browser);
    await page.route('**/frame.html', (r) => r.fulfill({
      contentType: 'text/html',
      body: '<body style="margin:0"><iframe sandbox="allow-scripts" src="/index.html" style="border:0;width:100vw;height:100vh"></iframe></body>',
    }));
    await page.goto(`${origin}/frame.html`);
    const deadline = Date.now() + 60_000;
    let text = null;
    while (!text && Date.now() < deadline) {
      const frame = page.frames().find((f) => f.url().endsWith('/index.html'));
      if (frame) text = await noticeText(frame);
      if (!text) await page.waitForTimeout(250);
    }
    check(text && /加载失败/.test(text) && /sandbox/.test(text), 'a sandboxed frame says the game cannot load there', String(text));
    await context.close();
  }
}

// The page alone in its folder, served by the one command web.sh ends with and the README gives.
async function servedAlone() {
  const entries = fs.readdirSync(pageFolder).sort();
  check(JSON.stringify(entries) === JSON.stringify(kPageFiles), 'the page\'s folder holds the page alone',
        entries.filter((entry) => !kPageFiles.includes(entry)).slice(0, 5).join(', '));
  const readme = fs.readFileSync(path.join(kRepository, 'README.md'), 'utf8');
  const command = (readme.match(/^python3 -m http\.server .*$/m) || [''])[0].trim();
  if (webLog) {
    const lines = fs.readFileSync(webLog, 'utf8').trim().split('\n');
    check(command !== '' && lines[lines.length - 1].includes(command),
          'web.sh ends with the serve command the README gives', `README: ${command}; web.sh: ${lines[lines.length - 1]}`);
  }
  if (!check(/--directory \S+/.test(command), 'the README\'s serve command names the page\'s folder', command)) return;
  // That command as it stands, on a free port.
  const words = command.split(/\s+/);
  words[words.length - 1] = '0';
  const server = spawn(words[0], words.slice(1), { cwd: kRepository, env: { ...process.env, PYTHONUNBUFFERED: '1' } });
  try {
    const port = await new Promise((resolve) => {
      let said = '';
      server.stdout.on('data', (data) => {
        said += data;
        const match = /port (\d+)/.exec(said);
        if (match) resolve(Number(match[1]));
      });
      setTimeout(() => resolve(0), 10_000);
    });
    if (!check(port > 0, 'the README\'s serve command serves')) return;
    const get = async (file) => (await fetch(`http://127.0.0.1:${port}/${file}`)).status;
    check(await get('') === 200 && await get('dartdojo.wasm') === 200, 'it serves the page');
    const stray = [];
    for (const file of ['deps/', 'CMakeCache.txt', 'build.log', 'assets/']) if (await get(file) !== 404) stray.push(file);
    check(stray.length === 0, 'it serves nothing of the build tree', stray.join(', '));
  } finally {
    server.kill();
  }
}

const server = await serve(pageFolder);
const origin = `http://127.0.0.1:${server.address().port}`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--disable-quic', '--no-first-run', '--autoplay-policy=user-gesture-required'];
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
const only = process.env.DARTDOJO_WEB_ONLY;
const wanted = (name) => !only || only.split(',').includes(name);
try {
  if (wanted('served')) await servedAlone();
  if (wanted('failures')) {
    await badUrlValues(browser, origin);
    await failedDownloads(browser, origin);
    await noStorage(browser, origin);
  }
  if (wanted('storage')) await storageFull(browser, origin);
  if (wanted('tabs')) {
    await twoTabs(browser, origin, false);
    await twoTabs(browser, origin, true);
  }
  if (wanted('fence')) await fencedTabs(browser, origin);
  if (wanted('screens')) await notchedPhone(browser, origin);
  if (wanted('app')) {
    await offlineApp(browser, { check, waitFor, openPhone, earnCoins, serve, pageFolder, repository: kRepository });
  }
  if (wanted('play')) {
    await playByTouch(browser, origin);
    await playByMouse(browser, origin);
    const seed = 1;
    const inBrowser = await botRun(browser, origin, seed);
    if (inBrowser) {
      const native = nativeReport(seed);
      check(inBrowser.state_hash === native.state_hash, 'the same seed ends in the same state as natively',
            `browser ${inBrowser.state_hash}, native ${native.state_hash}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(failures.length ? `${failures.length} check(s) failed` : 'every check passed');
process.exit(failures.length ? 1 : 0);
