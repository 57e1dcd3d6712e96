// Plays the browser build in headless chromium at a phone's size, by touch, and checks what a
// player would see: the title drawn with its start button, a battle begun by a tap, darts
// thrown by holding, progress kept over a reload, a clean console, and the automatic player
// ending in the same state as the native game.
//
// node browser_test.mjs <page folder> <native dartdojo binary>
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const [pageFolder, nativeGame] = process.argv.slice(2);
if (!pageFolder || !nativeGame) {
  console.error('usage: node browser_test.mjs <page folder> <native dartdojo binary>');
  process.exit(2);
}

// A phone in portrait: the size of a common one, touch, and a dense screen.
const kPhone = { width: 390, height: 844 };
const kReference = { width: 1080, height: 1920 };
// Where the title screen puts its start button, and the new player's guide its "got it" button,
// in the reference layout (from the top left).
const kStartButton = { x: 540, y: 1310, width: 520, height: 180 };
const kGuideButton = { x: 540, y: 1660, width: 360, height: 140 };
const kSkillBookButton = { x: 985, y: 660, width: 150, height: 150 };
const kBotSeconds = 60;

const failures = [];
function check(condition, what, detail = '') {
  console.log(`${condition ? 'ok  ' : 'FAIL'} ${what}${detail ? ` (${detail})` : ''}`);
  if (!condition) failures.push(what);
  return condition;
}

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.data': 'application/octet-stream', '.json': 'application/json',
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

// A button's centre in page pixels: the game letterboxes its reference layout.
function buttonPoint(button) {
  const scale = Math.min(kPhone.width / kReference.width, kPhone.height / kReference.height);
  const left = (kPhone.width - kReference.width * scale) / 2;
  const top = (kPhone.height - kReference.height * scale) / 2;
  return {
    x: left + button.x * scale,
    y: top + button.y * scale,
    halfWidth: (button.width * scale) / 2,
    halfHeight: (button.height * scale) / 2,
  };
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
  const button = buttonPoint(kStartButton);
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
    await touch(page, buttonPoint(kGuideButton));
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
    // A page holds the battle (time scale 0), so that no coin lands between the count read
    // here and the reload; saves reach the browser's store a moment after their commit.
    await touch(page, buttonPoint(kSkillBookButton));
    await waitFor(page, 'the skill book opens over the battle', (s) => s.page === 'skillBook', 10);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(os.tmpdir(), 'dartdojo-web-skillbook.png') });
    const kept = await state(page);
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
    const button = buttonPoint(kStartButton);
    await page.mouse.click(button.x, button.y);
    if (await waitFor(page, 'a click on the start button begins a battle',
                      (s) => s.page === 'battle' && s.level > 0, 30)) {
      await page.waitForTimeout(1500);
      const guide = buttonPoint(kGuideButton);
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

const server = await serve(pageFolder);
const origin = `http://127.0.0.1:${server.address().port}`;
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
              '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--disable-quic', '--no-first-run', '--autoplay-policy=user-gesture-required'];
const browser = await chromium.launch({ executablePath: findChromium(), headless: true, args });
try {
  await playByTouch(browser, origin);
  await playByMouse(browser, origin);
  const seed = 1;
  const inBrowser = await botRun(browser, origin, seed);
  if (inBrowser) {
    const native = nativeReport(seed);
    check(inBrowser.state_hash === native.state_hash, 'the same seed ends in the same state as natively',
          `browser ${inBrowser.state_hash}, native ${native.state_hash}`);
  }
} finally {
  await browser.close();
  server.close();
}
console.log(failures.length ? `${failures.length} check(s) failed` : 'every check passed');
process.exit(failures.length ? 1 : 0);
