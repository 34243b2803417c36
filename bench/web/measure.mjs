// The browser build's figures: what a phone downloads (raw and gzip-compressed); the page's load to
// its first frame in headless Chromium on loopback (the median of five loads, each with an empty
// cache); and level 20's frames with the autopilot driving at the fixed step, the game's side (p99)
// apart from the whole frame with SwiftShader's drawing, beside the native build's BM_LevelWindowFrame
// (its first row: "Graphics" 0 with its shadows) in the same run.
//
//   node bench/web/measure.mjs [SITE_FOLDER]      (run by scripts/run-benchmarks when build/web exists)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';

const here = path.dirname(fileURLToPath(import.meta.url));
const tests = path.resolve(here, '../../tests/web');
const require = createRequire(path.join(tests, 'package.json'));
const puppeteer = require('puppeteer-core');
const { serveSite } = await import(path.join(tests, 'site.mjs'));

const site = path.resolve(process.argv[2] || path.resolve(here, '../../build/web'));
let raw = 0, packed = 0;
for (const name of fs.readdirSync(site).sort()) {
  const bytes = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  packed += gz;
  console.log(`${name.padEnd(18)} ${(bytes.length / 1e6).toFixed(2).padStart(7)} MB  gzip ${(gz / 1e6).toFixed(2).padStart(6)} MB`);
}
console.log(`${'download'.padEnd(18)} ${(raw / 1e6).toFixed(2).padStart(7)} MB  gzip ${(packed / 1e6).toFixed(2).padStart(6)} MB`);

const { server, origin } = await serveSite({ '/': site, '/scenarios/': path.join(here, 'scenarios') });
const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const loads = [];
for (let i = 0; i < 5; i++) {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'goldenhour-bench-')),
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await page.goto(`${origin}/index.html`);
  await page.waitForFunction(() => window.Module?.goldenHourPage?.firstFrameMs !== undefined, { timeout: 60000 });
  loads.push(await page.evaluate(() => window.Module.goldenHourPage.firstFrameMs));
  await browser.close();
}
loads.sort((a, b) => a - b);
console.log(`page load to the first frame: median ${(loads[2] / 1000).toFixed(2)} s (${loads.map((l) => (l / 1000).toFixed(2)).join(', ')})`);

// Level 20 in the browser at the fixed step (a scenario's), so each frame does the game work a
// native frame does: the autopilot's own page would step by the clock, several physics steps a frame
// at SwiftShader's frame rate.
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};
{
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'goldenhour-bench-')),
  });
  const page = await browser.newPage();
  await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  let level = false;
  page.on('console', (m) => { if (/Scene "GamePlay" takes over/.test(m.text())) level = true; });
  await page.goto(`${origin}/index.html?script=level`);
  await page.waitForFunction(() => window.Module?.goldenHourPage?.firstFrameMs !== undefined, { timeout: 60000 });
  while (!level) await new Promise((r) => setTimeout(r, 200));
  const from = await page.evaluate(() => window.Module.goldenHourPage.frames.length);
  await new Promise((r) => setTimeout(r, 30000));
  // The first 30 frames compile shaders and build the static batches, as the native warm-up does.
  const frames = (await page.evaluate(() => window.Module.goldenHourPage.frames)).slice(from + 30);
  await browser.close();
  const game = frames.map((f) => f[0]);
  const whole = frames.map((f) => f[1]);
  console.log(`browser, level 20 (${frames.length} frames): game_p50 ${percentile(game, 0.5).toFixed(2)} ms, ` +
    `game_p99 ${percentile(game, 0.99).toFixed(2)} ms, frame_p99 ${percentile(whole, 0.99).toFixed(2)} ms ` +
    `(with SwiftShader's drawing)`);
}
server.close();

const native = path.resolve(here, '../../build/release/bench/gh_bench');
if (fs.existsSync(native)) {
  const out = execFileSync('xvfb-run', ['-a', native, '--benchmark_filter=BM_LevelWindowFrame', '--benchmark_format=json'],
    { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  const run = JSON.parse(out).benchmarks[0];
  console.log(`native, level 20: game_p99 ${run.game_p99.toFixed(2)} ms, frame_p99 ${run.frame_p99.toFixed(2)} ms (with llvmpipe's drawing)`);
} else {
  console.log(`native: ${native} is not built (make bench builds it)`);
}
