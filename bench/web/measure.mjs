// The browser build's figures: what a phone downloads (raw and gzip-compressed), and the page's load
// to its first frame in headless Chromium on loopback (the median of five loads, each with an empty
// cache).
//
//   node bench/web/measure.mjs [SITE_FOLDER]      (run by scripts/run-benchmarks when build/web exists)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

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

const { server, origin } = await serveSite({ '/': site });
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
server.close();
loads.sort((a, b) => a - b);
console.log(`page load to the first frame: median ${(loads[2] / 1000).toFixed(2)} s (${loads.map((l) => (l / 1000).toFixed(2)).join(', ')})`);
