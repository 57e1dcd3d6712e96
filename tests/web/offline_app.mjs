// The page as an installed web app: the manifest a phone reads to put it on the home screen,
// the service worker's offline copy, a start and a battle with the network cut, a new build
// served that replaces the copy and keeps the progress, and the time to the title screen over
// a phone's 4G, on a first visit and from the copy.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const kInk = '#1E1B2E';
// A phone's 4G as the devtools protocol throttles it: about 9 Mbit/s down, 170 ms each way.
const k4G = { offline: false, latency: 170, downloadThroughput: (9e6 / 8), uploadThroughput: (3e6 / 8) };

function pngSize(bytes) {
  if (bytes.length < 24 || bytes.toString('latin1', 1, 4) !== 'PNG') return null;
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

// The worker's own record of its build: the stamp and the files it caches.
function workerBuild(folder) {
  const text = fs.readFileSync(path.join(folder, 'service_worker.js'), 'utf8');
  return {
    cache: `dartdojo-${/const kBuild = '([0-9a-f]+)'/.exec(text)[1]}`,
    files: JSON.parse(/const kFiles = (\[.*\]);/.exec(text)[1]),
  };
}

// The page's caches, and the files each holds.
async function caches(page) {
  return page.evaluate(async () => {
    const found = {};
    for (const name of await self.caches.keys()) {
      const cache = await self.caches.open(name);
      found[name] = (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
    }
    return found;
  });
}

// Waits until the page's only cache is `build`'s, holding every one of its files.
async function waitForCopy(h, page, build, what, seconds) {
  const deadline = Date.now() + seconds * 1000;
  let last = {};
  while (Date.now() < deadline) {
    last = await caches(page).catch(() => ({}));
    const names = Object.keys(last);
    if (names.length === 1 && names[0] === build.cache &&
        JSON.stringify(last[build.cache]) === JSON.stringify([...build.files].sort())) {
      return h.check(true, what);
    }
    await page.waitForTimeout(250);
  }
  return h.check(false, what, `after ${seconds} s: ${JSON.stringify(Object.fromEntries(
    Object.entries(last).map(([name, files]) => [name, files.length])))}`);
}

async function checkManifest(h, page, origin) {
  const cdp = await page.context().newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  h.check(manifest.url.endsWith('/manifest.webmanifest') && manifest.errors.length === 0,
          'the manifest is served and parses', JSON.stringify(manifest.errors.slice(0, 2)));
  let data = {};
  try { data = JSON.parse(manifest.data); } catch { /* checked below */ }
  h.check(data.display === 'standalone' && data.orientation === 'portrait' &&
          data.theme_color === kInk && data.background_color === kInk && data.short_name?.length <= 12,
          'it asks for a standalone portrait app in the palette\'s ink',
          `${data.display}, ${data.orientation}, ${data.theme_color}, ${data.background_color}, ${data.short_name}`);
  const icons = data.icons ?? [];
  const sizes = [];
  for (const icon of icons) {
    const bytes = Buffer.from(await (await fetch(`${origin}/${icon.src}`)).arrayBuffer());
    sizes.push(`${icon.sizes} ${icon.purpose}: ${pngSize(bytes)}`);
    h.check(pngSize(bytes) === icon.sizes, `the icon ${icon.src} is served at its size`, sizes.at(-1));
  }
  const has = (size, purpose) => icons.some((icon) => icon.sizes === size && icon.purpose === purpose);
  h.check(has('192x192', 'any') && has('512x512', 'any') && has('512x512', 'maskable'),
          'it has the icons phones ask for (192, 512 and a maskable 512)', sizes.join('; '));
  return cdp;
}

// The files as a server that compresses sends them: the build's brotli copy when the browser
// takes brotli, else gzip.
function serveCompressed(folder) {
  const root = path.resolve(folder);
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                  '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
  const encodings = new Set();
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(root, wanted === '/' ? 'index.html' : wanted);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const accepted = String(request.headers['accept-encoding'] ?? '');
    const headers = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' };
    let body = fs.readFileSync(file);
    if (/\bbr\b/.test(accepted) && fs.existsSync(`${file}.br`)) {
      body = fs.readFileSync(`${file}.br`);
      headers['Content-Encoding'] = 'br';
    } else if (/\bgzip\b/.test(accepted) && !file.endsWith('.png')) {
      body = zlib.gzipSync(body, { level: 9 });
      headers['Content-Encoding'] = 'gzip';
    }
    encodings.add(headers['Content-Encoding'] ?? 'identity');
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, encodings })));
}

// Seconds from asking for the page to its title screen, and the bytes that came over the network.
async function timeToTitle(h, page, cdp, what, load) {
  let bytes = 0;
  const counted = (event) => { bytes += event.encodedDataLength; };
  cdp.on('Network.loadingFinished', counted);
  const started = Date.now();
  await load();
  const title = await h.waitFor(page, what, (s) => s.page === 'title', 180);
  const seconds = (Date.now() - started) / 1000;
  cdp.off('Network.loadingFinished', counted);
  return title ? { seconds, bytes } : null;
}

async function throttledStarts(h, browser, folder) {
  const { server, encodings } = await serveCompressed(folder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const { context, page } = await h.openPhone(browser);
  try {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', k4G);
    const cold = await timeToTitle(h, page, cdp, 'over 4G, a first visit reaches the title screen',
                                   () => page.goto(`${origin}/?fresh=1`));
    if (!cold) return;
    if (!await waitForCopy(h, page, workerBuild(folder), 'over 4G, the worker keeps its copy', 300)) return;
    const cached = await timeToTitle(h, page, cdp, 'over 4G, a start from the copy reaches the title screen',
                                     () => page.reload());
    if (!cached) return;
    const figure = ({ seconds, bytes }) => `${seconds.toFixed(1)} s, ${(bytes / 1e6).toFixed(2)} MB over the network`;
    console.log(`     time to the title over 4G (9 Mbit/s, 170 ms; sent as ${[...encodings].join(', ')}): ` +
                `first visit ${figure(cold)}; from the worker's copy ${figure(cached)}`);
  } finally {
    await context.close();
    server.close();
  }
}

// h: the browser test's helpers (check, waitFor, openPhone, earnCoins, serve, pageFolder).
export async function offlineApp(browser, h) {
  // A copy of the page, so that a new build can be served in its place.
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'dartdojo-web-app-'));
  fs.cpSync(h.pageFolder, folder, { recursive: true });
  const server = await h.serve(folder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const { context, page, errors } = await h.openPhone(browser);
  try {
    await page.goto(`${origin}/`);
    const first = workerBuild(folder);
    const held = await h.earnCoins(page, 'the web app');
    await checkManifest(h, page, origin);
    if (!held || !await waitForCopy(h, page, first, 'the service worker caches every file of the page', 120)) return;
    const cdp = await page.context().newCDPSession(page);
    // The test's browser profile is off the record, which alone keeps any page from installing.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const against = installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito');
    h.check(against.length === 0, 'the browser finds nothing in the page against installing it', against.join(', '));

    await context.setOffline(true);
    await page.reload();
    const offline = await h.earnCoins(page, 'offline');
    h.check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
            'offline, the page is served by its worker');
    h.check(offline && offline.coins > held.coins, 'offline, the game starts, plays and saves',
            `${held.coins} coins before, ${offline?.coins} after`);
    await context.setOffline(false);
    if (!offline) return;

    // A new build: a changed page, and its worker written again by the build's own step.
    const marker = '<meta name="dartdojo-test-build" content="2">';
    const index = path.join(folder, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</head>', `${marker}\n</head>`));
    execFileSync('python3', [path.join(h.repository, 'cmake/web_offline.py'), folder,
                             path.join(h.repository, 'web/service_worker.js.in')]);
    const second = workerBuild(folder);
    h.check(second.cache !== first.cache, 'a new build has a new stamp', `${first.cache} → ${second.cache}`);
    // The old build still starts (its copy is whole), and asks for the new one.
    await page.reload();
    const saved = await h.waitFor(page, 'the old build starts while the new one is fetched', (s) => s.page === 'title', 120);
    await waitForCopy(h, page, second, 'a new build served replaces the copy, the old one dropped', 120);
    await page.reload();
    const updated = await h.waitFor(page, 'the new build starts', (s) => s.page === 'title', 120);
    h.check(await page.locator('meta[name="dartdojo-test-build"]').count() === 1, 'the page is the new build\'s');
    h.check(saved && updated && updated.coins === saved.coins && updated.checkpoint === saved.checkpoint &&
            saved.coins >= offline.coins,
            'the new build keeps the saved coins and level',
            `${offline.coins} coins earned offline, ${saved?.coins} at the old build's start, ${updated?.coins} at the new one's`);
    h.check(errors.length === 0, 'no errors in the web app\'s console', errors.slice(0, 3).join(' | '));
  } finally {
    await context.close();
    server.close();
  }
  await throttledStarts(h, browser, folder);
  fs.rmSync(folder, { recursive: true, force: true });
}
