// Shared pieces of the browser tests and the web benchmark: a static server for the web build on
// 127.0.0.1 (it can be switched off to play "offline"), headless chromium with software WebGL2, and
// helpers that wait for the game and drive its automation script.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");
const puppeteer = require("puppeteer-core");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// Serves SITE; gzip when the browser asks, as a static host would. `bytes` counts what went out.
// `state.site` may be switched to another folder (a new release); `cacheControl` is the header every
// file goes out with (a host that lets browsers keep files for a year: "public, max-age=31536000").
function serve(site, { cacheControl = "no-cache" } = {}) {
  const state = { bytes: 0, online: true, requests: [], sent: [], site };
  const server = http.createServer((req, res) => {
    if (!state.online) { req.socket.destroy(); return; }
    const url = new URL(req.url, "http://x");
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(state.site, path.normalize(rel).replace(/^(\.\.[/\\])+/, ""));
    if (!file.startsWith(state.site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404); res.end(); return;
    }
    state.requests.push(rel);
    let body = fs.readFileSync(file);
    // Revalidation by content, as static hosts answer it: an unchanged file costs no body.
    const etag = '"' + crypto.createHash("sha1").update(body).digest("hex") + '"';
    const headers = { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": cacheControl, ETag: etag };
    if (req.headers["if-none-match"] === etag) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      body = zlib.gzipSync(body, { level: 9 });
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    state.bytes += body.length;
    state.sent.push([rel, body.length]);
    res.writeHead(200, headers);
    res.end(body);
  });
  return new Promise((resolve) => server.listen(Number(process.env.TWISTY_TEST_PORT || 0), "127.0.0.1", () => {
    state.url = `http://127.0.0.1:${server.address().port}/`;
    state.close = () => new Promise((r) => { server.closeAllConnections(); server.close(r); });
    resolve(state);
  }));
}

function chromiumPath() {
  for (const p of [process.env.CHROMIUM, "/usr/bin/chromium", "/usr/bin/chromium-browser"]) if (p && fs.existsSync(p)) return p;
  throw new Error("no chromium found (set CHROMIUM)");
}

// A browser on its own profile folder (kept between launches when given one).
async function launch(profile) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "twisty-web-"));
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: "new",
    userDataDir,
    args: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
           "--autoplay-policy=no-user-gesture-required", "--disable-background-timer-throttling",
           "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows"],
  });
  browser.profile = userDataDir;
  return browser;
}

const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function openGame(browser, url, viewport = PHONE, startScript = "") {
  const page = await browser.newPage();
  if (startScript) await page.evaluateOnNewDocument((t) => { window.twistyStartScript = t; }, startScript);
  page.logs = [];
  page.on("console", (m) => page.logs.push(m.text()));
  page.on("pageerror", (e) => page.logs.push("pageerror: " + e.message));
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
  if (startScript) await page.waitForFunction("window.twisty.scriptState() !== 'running'", { timeout: 120000, polling: 50 });
  return page;
}

// Runs an automation script on the running game and waits for its end.
// runScript's promise settles at the script's end (rejected with the failing line's error).
async function script(page, text, timeout = 120000) {
  await page.evaluate((t) => { window.twistyScriptEnd = window.twisty.runScript(t).then(() => "finished", (e) => "failed: " + e.message); }, text);
  await page.waitForFunction("window.twisty.scriptState() !== 'running'", { timeout, polling: 50 });
  const state = await page.evaluate(() => window.twistyScriptEnd);
  if (state !== "finished") throw new Error("script " + state);
}

const dump = (page) => page.evaluate(() => window.twisty.dump());

// Waits until the game has saved to the browser's database with nothing left to save.
async function saved(page) {
  await page.waitForFunction("(() => { const s = window.twisty.save(); return !s.pending && !s.running && s.saved > 0; })()",
    { timeout: 30000, polling: 50 });
}

module.exports = { serve, launch, openGame, script, dump, saved, PHONE };

// Past the first-run popups (the privacy consent, settings with the tip, then the cube size) to the bare play screen;
// the day's login reward, due on a fresh profile, is claimed (its popup stays until then), and the
// how-to-play card skipped.
// Clicks a button as soon as a player could press it (a popup still opening covers it with its mask;
// a click then fails its line, naming why, and is tried again a little later).
async function clickWhenReady(page, name, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const err = await page.evaluate((t) => window.twisty.runScript(t).then(() => "", (e) => e.message), "click " + name);
    if (!err) return;
    if (!/cannot be pressed|no visible button/.test(err) || Date.now() > end) throw new Error("script failed: " + err);
    await script(page, "wait 0.1");
  }
}

async function startPlaying(page) {
  await script(page, "wait 0.5");
  for (const name of ["AgreeBtn", "CloseBtn", "SelectRowStartBtn"]) {
    await clickWhenReady(page, name);
    await script(page, "wait 0.7");
  }
  await script(page, "wait 1.1");
  const d = await dump(page);
  if (d.popups.includes("GameDailyReWardPopup")) await script(page, "wait 1\nclick FreeGetBtn\nwait 2");
  // The first start's how-to-play card, skipped.
  if ((await dump(page)).lesson) await script(page, "click LessonSkipBtn\nwait 0.3");
  return dump(page);
}

// Colour in a screenshot's region (CSS pixels): the share of strongly coloured pixels and how many
// of 12 hue buckets hold at least 1% of the region. The page decodes the PNG itself.
async function hues(page, png, rect) {
  return page.evaluate(async (b64, r, dpr) => {
    const img = await createImageBitmap(await (await fetch("data:image/png;base64," + b64)).blob());
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const d = g.getImageData(r.x * dpr, r.y * dpr, r.w * dpr, r.h * dpr).data;
    const buckets = new Array(12).fill(0);
    let n = 0;
    for (let i = 0; i < d.length; i += 4) {
      const R = d[i] / 255, G = d[i + 1] / 255, B = d[i + 2] / 255;
      const max = Math.max(R, G, B), min = Math.min(R, G, B);
      n++;
      if (max - min < 0.35 || max < 0.3) continue;
      let h = max === R ? (G - B) / (max - min) : max === G ? 2 + (B - R) / (max - min) : 4 + (R - G) / (max - min);
      h = ((h * 60) + 360) % 360;
      buckets[Math.floor(h / 30) % 12]++;
    }
    return { colored: buckets.reduce((a, k) => a + k, 0) / n, hues: buckets.filter((k) => k > n * 0.01).length };
  }, png.toString("base64"), rect, page.viewport().deviceScaleFactor);
}

// One finger (or two) through the browser's own touch events (not the game's script).
async function touch(page, type, points) {
  const client = page._twistyCdp || (page._twistyCdp = await page.createCDPSession());
  await client.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}
async function swipe(page, from, to, steps = 8) {
  await touch(page, "touchStart", [from]);
  for (let i = 1; i <= steps; i++) {
    await touch(page, "touchMove", [[from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]]);
    await new Promise((r) => setTimeout(r, 25));
  }
  await touch(page, "touchEnd", []);
}
async function pinch(page, center, from, to, steps = 8) {
  const at = (d) => [[center[0] - d, center[1]], [center[0] + d, center[1]]];
  await touch(page, "touchStart", at(from));
  for (let i = 1; i <= steps; i++) {
    await touch(page, "touchMove", at(from + (to - from) * i / steps));
    await new Promise((r) => setTimeout(r, 25));
  }
  await touch(page, "touchEnd", []);
}

module.exports.startPlaying = startPlaying;
module.exports.clickWhenReady = clickWhenReady;
module.exports.hues = hues;
module.exports.swipe = swipe;
module.exports.pinch = pinch;
