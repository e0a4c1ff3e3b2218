// The web build in headless chromium (software WebGL2) at a phone's size: first frame, real touch
// input, the back gesture, saves across reloads and browser restarts, offline start, and the
// background rules. usage: node browser_test.js SITE_FOLDER [CASE...]
"use strict";
const assert = require("assert");
const fs = require("fs");
const lib = require("./lib");

const site = require("path").resolve(process.argv[2] || "");
const only = process.argv.slice(3);
const cases = [];
const test = (name, fn) => cases.push({ name, fn });

// Hides or shows the page as switching tabs or apps does.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

test("the first frame comes at phone size and the play screen shows the cube", async ({ browser, server }) => {
  const page = await lib.openGame(browser, server.url);
  const first = await lib.dump(page);
  assert.deepStrictEqual(first.render.screen, [1080, 1920], "canvas at CSS size x devicePixelRatio");
  // The browser masks GL_RENDERER; the unmasked name finds the software rasteriser.
  assert.ok(/swiftshader/i.test(first.render.gpu), `the unmasked renderer: ${first.render.gpu}`);
  assert.strictEqual(first.render.quality, "low", "the light profile on a software rasteriser");
  assert.strictEqual(first.render.msaa, 0, "no multisampling there");
  assert.ok(page.logs.some((l) => /quality low/.test(l)), "the choice is logged");
  const d = await lib.startPlaying(page);
  assert.deepStrictEqual(d.popups, []);
  assert.strictEqual(d.cubies.length, 26, "a 3x3x3 cube");
  const png = await page.screenshot();
  const cube = await lib.hues(page, png, { x: 95, y: 235, w: 170, h: 180 });
  const beside = await lib.hues(page, png, { x: 110, y: 118, w: 70, h: 40 });
  assert.ok(cube.colored > 0.3 && cube.hues >= 2, `the cube's coloured faces mid-screen: ${JSON.stringify(cube)}`);
  assert.ok(beside.colored < 0.02, `the soft background beside it: ${JSON.stringify(beside)}`);
});

test("turning frames redraw only what changed, as a whole redraw would; slow frames step the 3D resolution down", async ({ browser, server }) => {
  const page = await lib.openGame(browser, server.url);
  await lib.startPlaying(page);
  const screen = 1080 * 1920;
  const check = async (what) => {
    const before = (await lib.dump(page)).render.redrawCheck;
    await page.evaluate(() => { window.Module.twistyRedrawChecks = 4; });
    // A scramble turns layer after layer under the still camera.
    await lib.script(page, "key ctrl+s");
    await page.waitForFunction((n) => window.twisty.dump().render.redrawCheck.checked >= n, { timeout: 60000, polling: 100 }, before.checked + 3);
    await lib.script(page, "wait 2");
    const r = (await lib.dump(page)).render.redrawCheck;
    const checked = r.checked - before.checked;
    assert.ok(checked >= 3, `${what}: partial redraws checked (${checked})`);
    assert.strictEqual(r.differ - before.differ, 0, `${what}: pixels that differ from a whole redraw`);
    assert.ok((r.area - before.area) / checked < screen / 2, `${what}: a turning layer redraws part of the screen (${(r.area - before.area) / checked} px)`);
  };
  await check("full resolution");
  // Scrambling without a pause, with a budget no frame at 1080x1920 under the software rasteriser
  // keeps (how far over a 60 Hz budget this machine runs is not what is tested).
  await page.evaluate(() => { window.Module.twistyFrameBudgetMs = 2; });
  await page.evaluate(() => { window.__scramble = setInterval(() => window.twisty.runScript("key ctrl+s"), 250); });
  await page.waitForFunction(() => window.twisty.dump().render.renderScale < 1, { timeout: 90000, polling: 500 });
  await page.evaluate(() => { clearInterval(window.__scramble); window.Module.twistyFrameBudgetMs = 1000; });
  await lib.script(page, "wait 3");
  const d = await lib.dump(page);
  assert.ok(d.render.stepDowns.length >= 1 && /3D resolution/.test(d.render.stepDowns[0]), JSON.stringify(d.render.stepDowns));
  assert.ok(d.render.renderScale >= 0.5, `the floor keeps 1.5 device pixels a CSS pixel at DPR 3 (${d.render.renderScale})`);
  assert.ok(page.logs.some((l) => /quality steps down/.test(l)), "the step is logged");
  await check(`3D at ${d.render.renderScale}`);
});

test("a hidden page plays no sound: the audio context is suspended and resumes on return", async ({ browser, server }) => {
  const page = await lib.openGame(browser, server.url);
  await lib.startPlaying(page);
  const audio = () => page.evaluate(() => window.twisty.audio());
  assert.deepStrictEqual(await audio(), ["running"], "sound on while the page shows (music playing)");
  await setHidden(page, true);
  await page.waitForFunction(() => window.twisty.audio().every((s) => s === "suspended"), { timeout: 10000, polling: 50 });
  await setHidden(page, false);
  await page.waitForFunction(() => window.twisty.audio().every((s) => s === "running"), { timeout: 10000, polling: 50 });
});

test("a touch swipe turns a layer, a pinch zooms, the back gesture closes a popup", async ({ browser, server }) => {
  const page = await lib.openGame(browser, server.url);
  const d0 = await lib.startPlaying(page);
  await lib.swipe(page, [143, 333], [90, 333]);
  await lib.script(page, "wait 0.6");
  const d1 = await lib.dump(page);
  assert.strictEqual(d1.historyCount, d0.historyCount + 1, "one turn from the swipe");
  assert.notDeepStrictEqual(d1.cubies.map((c) => c.pos), d0.cubies.map((c) => c.pos), "cubies moved");
  await lib.pinch(page, [180, 120], 40, 110);
  await lib.script(page, "wait 0.5");
  const d2 = await lib.dump(page);
  assert.ok(Math.abs(d2.zoom - d1.zoom) > 0.01, `the pinch zoomed (${d1.zoom} -> ${d2.zoom})`);
  assert.strictEqual(d2.historyCount, d1.historyCount, "a pinch turns nothing");
  await lib.script(page, "click SettingBtn\nwait 0.6");
  assert.deepStrictEqual((await lib.dump(page)).popups, ["GameSettingPopup"]);
  const url = page.url();
  await page.goBack();
  await lib.script(page, "wait 0.8");
  assert.deepStrictEqual((await lib.dump(page)).popups, [], "back closed the popup");
  assert.strictEqual(page.url(), url, "and stayed in the game");
  // A second back still reaches the game (its history entry came back).
  await lib.script(page, "click SettingBtn\nwait 0.6");
  await page.goBack();
  await lib.script(page, "wait 0.8");
  assert.deepStrictEqual((await lib.dump(page)).popups, [], "the second back closed it too");
});

test("a claimed daily reward and a chosen skin survive a reload and a browser restart", async ({ browser, server, relaunch }) => {
  let page = await lib.openGame(browser, server.url);
  const d0 = await lib.startPlaying(page);
  assert.ok(!d0.redPoints.daily, "the day's reward is claimed");
  await lib.script(page, "click MapSkinBtn\nwait 0.7\nclick SelectBtn_2\nwait 0.8");
  const picked = await lib.dump(page);
  assert.strictEqual(picked.curSkinIndex, 2, "skin 2 chosen");
  // The other skins' faces come after the first frame, in their own file.
  await page.waitForFunction("window.Module.twistyLater.ready", { timeout: 60000, polling: 100 });
  assert.ok(server.requests.indexOf("/twisty-later.data") > server.requests.indexOf("/twisty.data"), server.requests.join(" "));
  await lib.saved(page);
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
  await lib.script(page, "wait 1.5");
  let d = await lib.dump(page);
  assert.strictEqual(d.curSkinIndex, 2, "the skin after a reload");
  assert.ok(!d.redPoints.daily && !d.popups.includes("GameDailyReWardPopup"), "the reward stays claimed after a reload");
  assert.ok(!d.popups.includes("GameSettingPopup"), "no first-run popups again");
  const again = await relaunch();
  page = await lib.openGame(again, server.url);
  await lib.script(page, "wait 1.5");
  d = await lib.dump(page);
  assert.strictEqual(d.curSkinIndex, 2, "the skin after a browser restart");
  assert.ok(!d.redPoints.daily && !d.popups.includes("GameDailyReWardPopup"), "the reward after a browser restart");
});

test("the puzzle in progress continues after a reload and after a browser restart", async ({ browser, server, relaunch }) => {
  let page = await lib.openGame(browser, server.url);
  await lib.startPlaying(page);
  await lib.script(page, "moves R U F' L2\nkey ctrl+z\nwait 0.6");
  const before = await lib.dump(page);
  assert.strictEqual(before.historyCount, 5, "five quarter turns");
  assert.strictEqual(before.userOpeIndex, 3, "one undone");
  await lib.saved(page);
  const same = async (label) => {
    const d = await lib.dump(page);
    assert.strictEqual(d.facelets, before.facelets, `the same cube ${label}`);
    assert.strictEqual(d.historyCount, before.historyCount, `the same history ${label}`);
    assert.strictEqual(d.userOpeIndex, before.userOpeIndex, `the same place in it ${label}`);
    assert.strictEqual(d.moveCount, before.moveCount, `the same move count ${label}`);
  };
  const continueIt = async (label) => {
    await lib.script(page, "wait 1.5");
    const d = await lib.dump(page);
    assert.ok(d.popups.includes("GameSelectRowPopup") && d.rowPopup.continue, `Continue offered ${label}: ${JSON.stringify(d.rowPopup)}`);
    await lib.script(page, "click ContinueBtn\nwait 1");
    await same(label);
  };
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
  await continueIt("after a reload");
  // Redo still has the undone turn.
  await lib.script(page, "key ctrl+y\nwait 0.6");
  assert.strictEqual((await lib.dump(page)).userOpeIndex, 4, "redo after the reload");
  await lib.script(page, "key ctrl+z\nwait 0.6");
  before.moveCount += 2;  // redo and undo are moves too
  await lib.saved(page);
  const again = await relaunch();
  page = await lib.openGame(again, server.url);
  await continueIt("after a browser restart");
});

test("a script line that fails is reported to its caller and the game goes on", async ({ browser, server }) => {
  const page = await lib.openGame(browser, server.url);
  await lib.startPlaying(page);
  const failed = (t) => page.evaluate((text) => window.twisty.runScript(text).then(() => "", (e) => e.message), t);
  assert.match(await failed("wait 0.2\nclick NoSuchBtn\nwait 0.2"), /^script:2: click: no visible button named 'NoSuchBtn'$/);
  assert.match(await failed("frobnicate"), /^script:1: unknown command 'frobnicate'$/);
  assert.match(await failed("moves R U\u2019"), /unknown move '\u2019'/, "whole characters in the error");
  assert.strictEqual(await page.evaluate(() => window.twisty.scriptState()), "failed: script:2: click: no visible button named 'NoSuchBtn'");
  assert.ok(!(await page.evaluate(() => document.body.innerText)).includes("Thanks for playing"), "the game did not end");
  const before = (await lib.dump(page)).frame;
  await lib.script(page, "click SettingBtn\nwait 0.6");
  const d = await lib.dump(page);
  assert.ok(d.frame > before, "frames go on");
  assert.ok(d.popups.includes("GameSettingPopup"), "and the game still answers");
});

test("a save the browser refuses shows a notice, the game goes on, the save is retried and nothing is lost", async ({ browser, server }) => {
  let page = await lib.openGame(browser, server.url);
  await lib.startPlaying(page);
  await lib.script(page, "click MapSkinBtn\nwait 0.7\nclick SelectBtn_2\nwait 0.8");
  await lib.saved(page);
  // The database refuses every write from now on, as a full quota does.
  const refuse = () => page.evaluate(() => {
    IDBObjectStore.prototype.realPut = IDBObjectStore.prototype.realPut || IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function () { throw new DOMException("The quota has been exceeded.", "QuotaExceededError"); };
  });
  await refuse();
  await lib.script(page, "click MapSkinBtn\nwait 0.7\nclick SelectBtn_1\nwait 0.8");
  await page.waitForFunction("window.twisty.save().failed > 0", { timeout: 30000, polling: 50 });
  // The notice (its text is checked in every language by the desktop tests): shown, then gone by itself.
  await page.waitForFunction(() => window.twisty.dump().saveNotice.shown >= 1, { timeout: 10000, polling: 100 });
  assert.match((await page.evaluate(() => window.twisty.save())).lastError, /quota/i);
  await lib.script(page, "wait 0.5");
  assert.strictEqual((await lib.dump(page)).curSkinIndex, 1, "the game goes on with the change");
  // The database takes writes again: the retry saves the change.
  await page.evaluate(() => { IDBObjectStore.prototype.put = IDBObjectStore.prototype.realPut; });
  await page.waitForFunction("(() => { const s = window.twisty.save(); return !s.pending && !s.running && s.lastError === ''; })()", { timeout: 30000, polling: 50 });
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
  await lib.script(page, "wait 1.5");
  assert.strictEqual((await lib.dump(page)).curSkinIndex, 1, "the retried save holds the change");
  // Refused again and the page left before any retry: what was saved before is all there.
  await refuse();
  await lib.script(page, "click SelectRowStartBtn\nwait 1.5\nclick MapSkinBtn\nwait 0.7\nclick SelectBtn_2\nwait 0.8");
  await page.waitForFunction("window.twisty.save().failed > 0", { timeout: 30000, polling: 50 });
  await page.reload({ waitUntil: "load" });
  await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
  await lib.script(page, "wait 1.5");
  const d = await lib.dump(page);
  assert.strictEqual(d.curSkinIndex, 1, "the last saved skin");
  assert.ok(!d.popups.includes("GamePolicyPopup") && !d.popups.includes("GameSettingPopup"), "no first-run popups: nothing lost");
});

test("after the first visit the game starts with the network off", async ({ browser, server }) => {
  let page = await lib.openGame(browser, server.url);
  await page.waitForFunction("navigator.serviceWorker.controller || navigator.serviceWorker.ready.then(() => true)", { timeout: 60000 });
  await page.evaluate(() => navigator.serviceWorker.ready);
  // The worker caches everything while it installs; wait until the cache has the data file.
  await page.waitForFunction(async () => {
    const keys = await caches.keys();
    for (const k of keys) if (await (await caches.open(k)).match("twisty.data")) return true;
    return false;
  }, { timeout: 60000, polling: 200 });
  server.online = false;
  await page.setOfflineMode(true);
  await page.close();
  page = await browser.newPage();
  await page.setOfflineMode(true);
  await page.setViewport(lib.PHONE);
  await page.goto(server.url + "?lang=en", { waitUntil: "load" });
  await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
  const d = await lib.dump(page);
  assert.ok(d.frame > 0, "the game runs from the cache");
  server.online = true;
});

// Waits until the offline copy is whole: the one cache (the worker's version ends with `suffix`) holds
// the data file, and older versions are gone.
async function offlineCopy(page, suffix = "") {
  await page.waitForFunction(async (sfx) => {
    const keys = (await caches.keys()).filter((k) => k.startsWith("twisty-"));
    return keys.length === 1 && keys[0].endsWith(sfx) && !!(await (await caches.open(keys[0])).match("twisty.data"));
  }, { timeout: 120000, polling: 250 }, suffix);
}

test("a new release reaches an installed copy behind a host that lets browsers cache for a year", async ({ browser }) => {
  // Release B: release A with a changed page and script and the new worker version a build gives it.
  const b = fs.mkdtempSync(require("path").join(require("os").tmpdir(), "twisty-release-b-"));
  fs.cpSync(site, b, { recursive: true });
  fs.appendFileSync(b + "/index.html", "\n<!-- release B -->\n");
  fs.appendFileSync(b + "/twisty.js", "\n// release B\n");
  const sw = fs.readFileSync(b + "/sw.js", "utf8");
  assert.ok(/const VERSION = "[^"]*"/.test(sw), "the worker names its version");
  fs.writeFileSync(b + "/sw.js", sw.replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-B"'));
  const host = await lib.serve(site, { cacheControl: "public, max-age=31536000" });
  try {
    let page = await lib.openGame(browser, host.url);
    await offlineCopy(page);
    await page.close();
    host.site = b;
    // The next visit starts release A from the offline copy and finds the new worker, which must
    // fetch release B past the browser's (and the host's) cached copies of A.
    page = await lib.openGame(browser, host.url);
    await offlineCopy(page, "-B");
    await page.close();
    page = await lib.openGame(browser, host.url);
    const html = await page.evaluate(() => new XMLSerializer().serializeToString(document));
    assert.ok(html.includes("release B"), "the page is release B's");
    const js = await page.evaluate(async () => (await fetch("twisty.js")).text());
    assert.ok(js.includes("// release B"), "the script is release B's, not release A's from a cache");
    assert.ok((await lib.dump(page)).frame > 0, "release B runs");
  } finally {
    await host.close();
    fs.rmSync(b, { recursive: true, force: true });
  }
});

test("the page speaks the asked language and asks the browser to keep the saves", async ({ browser, server }) => {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    navigator.storage.persisted = () => Promise.resolve(false);
    navigator.storage.persist = () => { window.twistyPersistAsked = true; return Promise.resolve(true); };
  });
  await page.setViewport(lib.PHONE);
  await page.goto(server.url + "?lang=de", { waitUntil: "load" });
  assert.strictEqual(await page.evaluate(() => document.documentElement.lang), "de");
  assert.strictEqual(await page.evaluate(() => document.getElementById("status").textContent), "Wird geladen…");
  await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
  await page.waitForFunction("window.twistyPersistAsked === true", { timeout: 10000 });
});

test("six minutes hidden: a splash on return, the online reward does not count the time away", async ({ browser, server }) => {
  const page = await lib.openGame(browser, server.url, lib.PHONE, "ads splash on");
  await lib.startPlaying(page);
  await lib.script(page, "wait 3");
  const before = await lib.dump(page);
  assert.ok(before.ads.splashReady && before.ads.splashShown === 0, "a splash is ready, none shown");
  await setHidden(page, true);
  await lib.script(page, "advance-clock 240\nframes 2");
  await setHidden(page, false);
  await lib.script(page, "wait 0.5");
  assert.strictEqual((await lib.dump(page)).ads.splashShown, 0, "four minutes away: no splash");
  await setHidden(page, true);
  const hiddenAt = (await lib.dump(page)).onlineTotalTime;
  await lib.script(page, "advance-clock 360\nframes 2");
  await setHidden(page, false);
  await lib.script(page, "wait 0.5");
  const after = await lib.dump(page);
  assert.strictEqual(after.ads.splashShown, 1, "six minutes away: a splash");
  assert.ok(after.onlineTotalTime - hiddenAt < 5, `the online time did not count the time away (${hiddenAt} -> ${after.onlineTotalTime})`);
});

(async () => {
  if (!fs.existsSync(site + "/twisty.wasm")) throw new Error("no web build in " + site + " (make web)");
  const server = await lib.serve(site);
  let failed = 0;
  for (const c of cases) {
    if (only.length && !only.some((o) => c.name.includes(o))) continue;
    let browser = await lib.launch();
    const profile = browser.profile;
    const relaunch = async () => { await browser.close(); browser = await lib.launch(profile); return browser; };
    try {
      await c.fn({ browser, server, relaunch });
      console.log("ok   " + c.name);
    } catch (e) {
      failed++;
      console.log("FAIL " + c.name + "\n     " + (e.stack || e).toString().split("\n").slice(0, 4).join("\n     "));
    } finally {
      server.online = true;
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
  await server.close();
  process.exit(failed ? 1 : 0);
})().catch((e) => { console.error(e); process.exit(1); });
