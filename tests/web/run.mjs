// The browser build in headless Chromium (Debian's), with a phone's screen and touch: the page's own
// scenarios (scenarios/*.scenario, played by the game in the page) check what the test's presses did.
// The presses are the DevTools protocol's touch events at screen points, as a finger gives them.
//
//   node run.mjs SITE_FOLDER [SCREENSHOT_FOLDER]
//
// Ends with "N passed, N failed"; exits 1 when a check failed.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { PNG } from 'pngjs';

import { serveSite } from './site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const siteFolder = path.resolve(process.argv[2] || path.join(repo, 'build/web'));
const shotFolder = path.resolve(process.argv[3] || path.join(repo, 'build/web-test'));
fs.mkdirSync(shotFolder, { recursive: true });

// A 16:9 phone held sideways: 640 x 360 CSS pixels at 2 device pixels each, so the game's screen is
// 1280 x 720 and its points are those of the scenarios in tests/e2e/fingers/.
const kPhone = { width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const kTablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
// Phones' user agents, which make the game a phone's (its ads then show); Chromium's own is a desktop's.
const kAndroid = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/116.0.0.0 Mobile Safari/537.36';
const kIPhone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 16_6 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/16.6 Mobile/15E148 Safari/604.1';
// A phone's notch and home bar held sideways, in CSS pixels: the pause button, 70 canvas units in
// from the top-right corner, then stands where the scaled canvas puts it inside them.
const kInset = { top: 0, right: 44, bottom: 21, left: 44 };
const kScale = kPhone.deviceScaleFactor;
// The page's last words: the scenario's summary, or the game's exit.
const kEnded = / passed, \d+ failed$|^Golden Hour ended with exit code/;
const kSkip = { x: 440, y: 672 };
// Game seconds a wait may take at most in real time, for a software rasteriser on two cores.
const kWaitMs = Number(process.env.GH_WEB_WAIT_MS || 300000);

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  return ok;
}

function chromium() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const file = path.join(dir, 'chromium');
    if (fs.existsSync(file)) return file;
  }
  throw new Error('chromium is not on PATH: scripts/install-deps --web installs it');
}

async function launch(profile) {
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    // Sound waits for the player's first touch, as in a browser on a phone (automation lets it start).
    '--autoplay-policy=document-user-activation-required',
  ];
  // Chromium's sandbox cannot start as root (as CI runs); anywhere else it stays on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromium(),
    headless: true,
    args,
    userDataDir: profile,
  });
}

// A tab that records the page's output: the game's lines, each check that held, console errors.
async function open(browser, device, userAgent) {
  const page = await browser.newPage();
  await page.setViewport(device);
  if (userAgent) await page.setUserAgent(userAgent);
  const tab = { page, lines: [], errors: [], waiters: [] };
  page.on('console', (message) => {
    const text = message.text();
    if (message.type() === 'error') tab.errors.push(text);
    tab.lines.push(text);
    if (process.env.GH_WEB_VERBOSE) console.log('  page: ' + text);
    for (const w of [...tab.waiters]) w(text);
  });
  page.on('pageerror', (error) => tab.errors.push(String(error.stack || error)));
  tab.cdp = await page.createCDPSession();
  return tab;
}

// The scenario's lines by tag: "# @consent" names its line.
function tags(scenario) {
  const lines = fs.readFileSync(path.join(here, 'scenarios', scenario + '.scenario'), 'utf8').split('\n');
  const found = {};
  lines.forEach((line, i) => {
    const m = /#\s*@([a-z-]+)/.exec(line);
    if (m) found[m[1]] = i + 1;
  });
  return found;
}

// Waits for the page's line that says the scenario's tagged line held (or failed, or the run ended).
function waitForLine(tab, scenario, tag) {
  const line = tags(scenario)[tag];
  const prefix = `/scenarios/${scenario}.scenario:${line}: `;
  const settled = (text) => text.startsWith(prefix) || kEnded.test(text);
  return new Promise((resolve) => {
    const done = (text) => {
      clearTimeout(timer);
      tab.waiters = tab.waiters.filter((w) => w !== done);
      resolve(text === prefix + 'held');
    };
    const timer = setTimeout(() => done('timed out'), kWaitMs);
    const seen = tab.lines.find(settled);
    if (seen) return done(seen);
    tab.waiters.push((text) => settled(text) && done(text));
  });
}

async function expectLine(tab, scenario, tag) {
  const held = check(await waitForLine(tab, scenario, tag), `${scenario}: ${tag}`);
  if (!held) await screenshot(tab, `failed-${scenario}-${tag}`);
  return held;
}

function waitForText(tab, pattern) {
  return new Promise((resolve) => {
    const found = tab.lines.find((t) => pattern.test(t));
    if (found) return resolve(found);
    const timer = setTimeout(() => resolve(null), kWaitMs);
    tab.waiters.push((text) => {
      if (pattern.test(text)) {
        clearTimeout(timer);
        resolve(text);
      }
    });
  });
}

// Fingers by id at game points (device pixels), as the DevTools protocol's touch events: a start lists
// every finger down (the new one among them), an end lists only the fingers that lift, and the others
// stay down.
const fingers = new Map();
const cssPoint = (id, p) => ({ x: p.x / kScale, y: p.y / kScale, id });
async function press(tab, x, y, id = 0) {
  fingers.set(id, { x, y });
  const touchPoints = [...fingers.entries()].map(([i, p]) => cssPoint(i, p));
  await tab.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
}
async function release(tab, id = 0) {
  const point = cssPoint(id, fingers.get(id));
  fingers.delete(id);
  await tab.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point] });
}
async function tap(tab, x, y, id = 0) {
  await press(tab, x, y, id);
  await release(tab, id);
}

// The value of an expression in the page, run as the page's own script runs it: puppeteer's evaluate
// counts as the user's gesture, after which the browser would let the page's sound start untouched.
async function pageValue(tab, expression) {
  const { result } = await tab.cdp.send('Runtime.evaluate', { expression, returnByValue: true });
  return result.value;
}

// The page's list of checks stays out of the pictures.
async function screenshot(tab, name) {
  const file = path.join(shotFolder, name + '.png');
  await pageValue(tab, "document.getElementById('report').style.visibility = 'hidden'");
  await tab.page.screenshot({ path: file });
  await pageValue(tab, "document.getElementById('report').style.visibility = ''");
  return PNG.sync.read(fs.readFileSync(file));
}

// The share of pixels whose channels all lie within `tolerance` of the other picture's.
function matching(a, b, tolerance) {
  if (a.width !== b.width || a.height !== b.height) return 0;
  let same = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let close = true;
    for (let c = 0; c < 3; c++) if (Math.abs(a.data[i + c] - b.data[i + c]) > tolerance) close = false;
    if (close) same++;
  }
  return same / (a.width * a.height);
}

// The platform the game took from the browser's user agent, as its log says at the start.
async function expectPlatform(tab, platform) {
  const said = await waitForText(tab, /Playing as on \w+/);
  check(said !== null && said.includes(`Playing as on ${platform},`), `the game plays as on ${platform} (${said})`);
}

// The page's sound, which browsers start only at a touch.
const audioState = (tab) => pageValue(tab, "window.Module.SDL2?.audioContext?.state ?? 'none'");

async function finished(tab, scenario) {
  const summary = await waitForText(tab, kEnded);
  check(summary !== null && / 0 failed$/.test(summary), `${scenario}: the page's scenario (${summary})`);
  const ended = await waitForText(tab, /^Golden Hour ended with exit code/);
  check(ended === 'Golden Hour ended with exit code 0', `${scenario}: the page hears the game end, and how (${ended})`);
}

const realSeconds = (s) => new Promise((resolve) => setTimeout(resolve, s * 1000));

async function firstVisit(browser, origin) {
  const tab = await open(browser, kPhone);
  await tab.page.goto(`${origin}/index.html?script=play&promo=promo`);
  await expectLine(tab, 'play', 'consent');
  await expectPlatform(tab, 'Linux');
  const before = await audioState(tab);
  check(before === 'suspended', `the sound waits for the first touch (${before})`);
  await screenshot(tab, 'phone-consent');
  await tap(tab, 640, 528);  // accept
  await expectLine(tab, 'play', 'accepted');
  const running = await tab.page
    .waitForFunction(() => window.Module.SDL2.audioContext.state === 'running', { timeout: kWaitMs })
    .then(() => true, () => false);
  check(running, `the sound started at the first touch (${await audioState(tab)})`);
  await expectLine(tab, 'play', 'menu');
  await expectLine(tab, 'play', 'promo');
  await tab.page.evaluate(() => history.back());  // the browser's back closes the promotion
  await expectLine(tab, 'play', 'promo-closed');
  await realSeconds(1.5);    // the menu's entrance settles
  await tap(tab, 640, 420);  // play
  await expectLine(tab, 'play', 'loading');
  await expectLine(tab, 'play', 'loaded');
  await tap(tab, 640, 642);  // tap to continue
  await expectLine(tab, 'play', 'ambulances');
  await realSeconds(1);
  await tap(tab, 640, 640);  // play
  await expectLine(tab, 'play', 'loaded-ambulance');
  await tap(tab, 640, 642);
  await expectLine(tab, 'play', 'levels');
  await realSeconds(1);
  await tap(tab, 1080, 570);  // play level 1
  await expectLine(tab, 'play', 'loaded-level');
  await tap(tab, 640, 642);
  await expectLine(tab, 'play', 'level');
  await expectLine(tab, 'play', 'tutorial');
  await realSeconds(1);
  await screenshot(tab, 'phone-tutorial');
  await tap(tab, kSkip.x, kSkip.y);  // skip the tutorial
  await expectLine(tab, 'play', 'skipped');
  await finished(tab, 'play');
  return tab;
}

// A second tab of the game waits while the first is open (two copies would write one store); once the
// first closes it plays, and finds the progress the first one kept.
async function secondTab(browser, origin, first) {
  const tab = await open(browser, kPhone, kIPhone);
  await tab.page.goto(`${origin}/index.html?script=kept&promo=promo`);
  await tab.page.waitForFunction(() => !document.getElementById('message').hidden, { timeout: kWaitMs });
  const said = await tab.page.evaluate(() => document.getElementById('message').textContent);
  check(/already open in another tab/.test(said), `a second tab says the game is already open ("${said}")`);
  await realSeconds(2);
  check(!tab.lines.some((l) => l.startsWith('/scenarios/kept.scenario')), 'the second tab does not play while the first is open');
  await first.page.close();
  await expectPlatform(tab, 'IPhone');
  await expectLine(tab, 'kept', 'menu');
  await finished(tab, 'kept');
  await tab.page.close();
  return tab.errors;
}

async function setHidden(tab, hidden) {
  await tab.page.evaluate((h) => {
    if (h) {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    } else {
      delete document.visibilityState;
      delete document.hidden;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The WebGL context lost and given back while the level stands paused: the picture comes back the same.
async function contextLoss(tab) {
  await realSeconds(2);
  const before = await screenshot(tab, 'phone-paused-before-context-loss');
  await tab.page.evaluate(() => {
    const lose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 500);
  });
  check(await waitForText(tab, /The OpenGL context was made again/), 'the WebGL context came back through the recreate path');
  await realSeconds(2);
  const after = await screenshot(tab, 'phone-paused-after-context-loss');
  const share = matching(before, after, 16);
  check(share >= 0.995, `the picture after the WebGL context came back matches the one before (${(share * 100).toFixed(2)}% of pixels)`);
}

// The safe area a phone's notch leaves, set where the page reads it: the HUD moves inside it.
async function safeArea(tab) {
  await tab.page.addStyleTag({
    content: `:root { --safe-area-top: ${kInset.top}px; --safe-area-right: ${kInset.right}px;
      --safe-area-bottom: ${kInset.bottom}px; --safe-area-left: ${kInset.left}px; }`,
  });
  // The canvas, 1280 x 720 device pixels, less the insets; the reference canvas fits it by its width.
  const scale = (1280 - kScale * (kInset.left + kInset.right)) / 1280;
  const pause = { x: 1280 - kScale * kInset.right - 70 * scale, y: kScale * kInset.top + 60 * scale };
  await realSeconds(1);
  await screenshot(tab, 'phone-level-safe-area');
  await tap(tab, pause.x, pause.y);
  await expectLine(tab, 'background', 'inset-paused');
}

async function levelInBackground(browser, origin) {
  const tab = await open(browser, kPhone, kAndroid);
  await tab.page.goto(`${origin}/index.html?script=background&promo=promo`);
  await expectPlatform(tab, 'Android');
  await expectLine(tab, 'background', 'driving');
  // Ten seconds of driving: one thumb holds GO, the other steers, left then right.
  await press(tab, 1170, 585, 1);
  await expectLine(tab, 'background', 'go');
  await press(tab, 110, 610, 2);
  await expectLine(tab, 'background', 'left');
  await realSeconds(3);
  await release(tab, 2);
  await realSeconds(4);
  await press(tab, 280, 610, 2);
  await realSeconds(3);
  await release(tab, 2);
  await screenshot(tab, 'phone-level');
  await tap(tab, 1210, 60, 3);  // pause, GO still held
  await expectLine(tab, 'background', 'paused');
  await realSeconds(1);
  await tap(tab, 640, 320, 3);  // resume
  await expectLine(tab, 'background', 'resumed');
  await release(tab, 1);
  await expectLine(tab, 'background', 'released');
  // The page hidden and shown again: the level has paused itself.
  await setHidden(tab, true);
  await realSeconds(1);
  await setHidden(tab, false);
  await expectLine(tab, 'background', 'hidden');
  await contextLoss(tab);
  await tap(tab, 640, 320);  // resume
  await expectLine(tab, 'background', 'done');
  await safeArea(tab);
  await finished(tab, 'background');
  await tab.page.close();
  return tab.errors;
}

// `?autoplay`: the autopilot plays the campaign from what is stored, through the menus into a level,
// with no touch from the test.
async function autoplay(browser, origin) {
  const tab = await open(browser, kPhone);
  await tab.page.goto(`${origin}/index.html?autoplay&promo=promo`);
  check(await waitForText(tab, /Scene "GamePlay" takes over/), 'the autoplay page plays into a level by itself');
  await tab.page.close();
  return tab.errors;
}

async function tabletShot(browser, origin) {
  const tab = await open(browser, kTablet);
  await tab.page.goto(`${origin}/index.html?promo=promo`);  // the test's promotion, not the network's
  await waitForText(tab, /Scene "Main Menu" takes over/);
  await realSeconds(2);
  await screenshot(tab, 'tablet-menu');
  await tab.page.close();
  return tab.errors;
}


// Every step's failure is counted and the browser is closed whatever happened, so no Chromium outlives
// the run and the last line is always the count.
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'goldenhour-chromium-'));
let site = null;
let browser = null;
try {
  site = await serveSite({
    '/': siteFolder,
    '/scenarios/': path.join(here, 'scenarios'),
    '/promo/': path.join(repo, 'assets/promo'),
  });
  browser = await launch(profile);
  const first = await firstVisit(browser, site.origin);
  let errors = first.errors.concat(await secondTab(browser, site.origin, first));
  errors = errors.concat(await levelInBackground(browser, site.origin));
  errors = errors.concat(await autoplay(browser, site.origin));
  errors = errors.concat(await tabletShot(browser, site.origin));
  for (const e of errors) console.log('console error: ' + e);
  check(errors.length === 0, 'no errors in the console');
} catch (error) {
  check(false, `the run stopped: ${error.stack || error}`);
} finally {
  await browser?.close();
  site?.server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
