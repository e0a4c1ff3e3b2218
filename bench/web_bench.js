// The web build's figures in headless chromium (software WebGL2 on this machine), beside the
// desktop ones in bench.json: bytes on the first load (gzip, as a static host sends them, up to the
// first frame; the other skins come after it), the main-thread tasks of the start-up, navigation to
// the first frame, frames per second and CPU per drawn frame (renderer and GPU processes, from
// /proc) while a 3x3x3 and a 10x10x10 scramble on a phone screen, and the frame time of a
// 10x10x10 in mid-turn. usage: node bench/web_bench.js SITE OUT.json
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require(path.join(__dirname, "..", "tests", "web", "lib"));

// CPU seconds of a process tree (every thread), by chromium process type.
function cpuByType(rootPid) {
  const tck = 100;  // USER_HZ on Linux
  const procs = new Map();
  for (const d of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const st = fs.readFileSync(`/proc/${d}/stat`, "utf8");
      const f = st.slice(st.lastIndexOf(")") + 2).split(" ");
      const cmd = fs.readFileSync(`/proc/${d}/cmdline`, "utf8");
      procs.set(d, { ppid: f[1], secs: (Number(f[11]) + Number(f[12])) / tck, type: (/--type=([a-z-]+)/.exec(cmd) || [, "browser"])[1] });
    } catch { /* gone */ }
  }
  const tree = new Set([String(rootPid)]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, p] of procs) if (!tree.has(pid) && tree.has(p.ppid)) tree.add(pid), grew = true;
  }
  const out = {};
  for (const pid of tree) if (procs.has(pid)) out[procs.get(pid).type] = (out[procs.get(pid).type] || 0) + procs.get(pid).secs;
  return out;
}

// A cube of `size` scrambling without a pause (a new scramble asked every 250 ms) at phone size:
// frames drawn per second and the renderer's and GPU process's CPU per drawn frame.
async function scrambling(browser, server, size, seconds) {
  const page = await lib.openGame(browser, server.url);
  await lib.startPlaying(page);
  if (size !== 3) await lib.script(page, `key ctrl+${size % 10}\nwait 1.5`);
  await page.evaluate(() => { window.twisty.runScript("key ctrl+s"); window.__scramble = setInterval(() => window.twisty.runScript("key ctrl+s"), 250); });
  await new Promise((r) => setTimeout(r, 3000));
  const pid = browser.process().pid;
  const f0 = (await lib.dump(page)).render.framesDrawn, c0 = cpuByType(pid), t0 = Date.now();
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const d = await lib.dump(page), c1 = cpuByType(pid), t1 = Date.now();
  await page.evaluate(() => clearInterval(window.__scramble));
  await page.close();
  const frames = d.render.framesDrawn - f0;
  const cpu = ["renderer", "gpu-process"].reduce((a, t) => a + (c1[t] || 0) - (c0[t] || 0), 0);
  return {
    cube_size: d.curRow,
    fps: +(frames / ((t1 - t0) / 1000)).toFixed(2),
    cpu_ms_per_frame: +(cpu * 1000 / Math.max(1, frames)).toFixed(1),
    quality: d.render.quality,
    render_scale: d.render.renderScale,
    step_downs: d.render.stepDowns,
  };
}

async function main() {
  const site = path.resolve(process.argv[2]);
  const out = process.argv[3];
  const server = await lib.serve(site);
  const result = {};
  let browser = await lib.launch();
  try {
    // First visit at phone size on a fresh profile, the start-up's long tasks watched.
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      window.__longTasks = [];
      new PerformanceObserver((l) => {
        for (const e of l.getEntries()) window.__longTasks.push(Math.round(e.duration));
      }).observe({ type: "longtask", buffered: true });
    });
    await page.setViewport(lib.PHONE);
    await page.goto(server.url, { waitUntil: "load" });
    await page.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
    const first = server.sent.filter(([rel]) => rel !== "/twisty-later.data");
    result.first_load_bytes_gzip = first.reduce((a, [, n]) => a + n, 0);
    result.first_load_files = [...new Set(first.map(([rel]) => rel))].sort();
    await new Promise((r) => setTimeout(r, 1000));  // the first frame's own task ends
    const tasks = await page.evaluate(() => window.__longTasks);
    result.startup_long_tasks_ms = tasks;
    result.startup_longest_task_ms = Math.max(0, ...tasks);
    result.startup_blocking_ms = tasks.reduce((a, t) => a + Math.max(0, t - 50), 0);
    await page.waitForFunction("window.Module.twistyLater.ready", { timeout: 60000 });
    result.later_bytes_gzip = server.sent.filter(([rel]) => rel === "/twisty-later.data").reduce((a, [, n]) => a + n, 0);
    result.navigation_to_first_frame_ms = Math.round(await page.evaluate(() => window.twistyFirstFrameAt));
    await page.evaluate(() => navigator.serviceWorker.ready);
    await new Promise((r) => setTimeout(r, 3000));
    result.first_visit_bytes_with_offline_copy = server.bytes;
    // A second visit, from the offline copy.
    const before = server.bytes;
    const again = await browser.newPage();
    await again.setViewport(lib.PHONE);
    await again.goto(server.url, { waitUntil: "load" });
    await again.waitForFunction("window.twistyFirstFrameAt !== undefined", { timeout: 120000 });
    result.second_visit_bytes = server.bytes - before;
    result.second_visit_to_first_frame_ms = Math.round(await again.evaluate(() => window.twistyFirstFrameAt));
    await again.close();
    await page.close();
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
  }
  // Scrambling at phone size (360x640 at DPR 3), a browser each.
  for (const size of [3, 10]) {
    browser = await lib.launch();
    try {
      result[`scrambling_${size}`] = await scrambling(browser, server, size, 8);
    } finally {
      await browser.close();
      fs.rmSync(browser.profile, { recursive: true, force: true });
    }
  }
  // 10x10x10 mid-turn, at the desktop benchmark's window size (540x960, one pixel per CSS pixel).
  browser = await lib.launch();
  try {
    const page = await lib.openGame(browser, server.url, { width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    await lib.script(page, "wait 0.5\nclick AgreeBtn\nwait 0.7\nclick CloseBtn\nwait 0.7\ndrag 270 650 270 200 0.3\nwait 0.8\nclick RowItem_10\nwait 0.3\nclick SelectRowStartBtn\nwait 1.8");
    let d = await lib.dump(page);
    if (d.popups.includes("GameDailyReWardPopup")) await lib.script(page, "wait 1\nclick FreeGetBtn\nwait 2");
    d = await lib.dump(page);
    result.cube_size = d.curRow;
    // Turns back to back (each 0.2 s of game time), timed by the browser's own frame clock.
    // Not awaited: runScript's promise settles when the script ends.
    await page.evaluate(() => { window.__turns = window.twisty.runScript(Array(40).fill("drag 215 500 135 500 0.1\nframes 1").join("\n")); });
    const times = await page.evaluate(() => new Promise((resolve) => {
      const t = [];
      let last = performance.now();
      function tick(now) {
        t.push(now - last);
        last = now;
        if (t.length < 60 && window.twisty.scriptState() === "running") requestAnimationFrame(tick);
        else resolve(t.slice(5));
      }
      requestAnimationFrame(tick);
    }));
    await page.evaluate(() => window.__turns);  // rejects when a line failed
    times.sort((a, b) => a - b);
    result.frame_ms_10x10x10_mid_turn = {
      median: +times[Math.floor(times.length / 2)].toFixed(2),
      p90: +times[Math.floor(times.length * 0.9)].toFixed(2),
      frames: times.length,
    };
    result.draw_calls = (await lib.dump(page)).render.drawCalls;
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
    await server.close();
  }
  fs.writeFileSync(out, JSON.stringify(result, null, 2) + "\n");
  console.log(JSON.stringify(result, null, 2));
}

main().catch((e) => { console.error(e); process.exit(1); });
