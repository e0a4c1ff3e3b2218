// The web build's figures in headless chromium (software WebGL2 on this machine): bytes on the
// first load (gzip, as a static host sends them), navigation to the first frame, and the frame time
// of a 10x10x10 cube in mid-turn. usage: node bench/web_bench.js SITE OUT.json
"use strict";
const fs = require("fs");
const path = require("path");
const lib = require(path.join(__dirname, "..", "tests", "web", "lib"));

async function main() {
  const site = path.resolve(process.argv[2]);
  const out = process.argv[3];
  const server = await lib.serve(site);
  const result = {};
  let browser = await lib.launch();
  try {
    // First visit at phone size on a fresh profile.
    const page = await lib.openGame(browser, server.url);
    result.first_load_bytes_gzip = server.bytes;
    result.first_load_files = [...new Set(server.requests)].sort();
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
    const err = await page.evaluate(() => window.twisty.runScript(Array(40).fill("drag 215 500 135 500 0.1\nframes 1").join("\n")));
    if (err) throw new Error(err);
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
  }
  // The solver in the browser (one thread): the 3x3x3 tables built a part a frame at the first hint
  // (all parts, and the longest frame of it), then one answer for a scrambled 2x2x2, 3x3x3, 7x7x7 and
  // 10x10x10 each, timed inside the game.
  browser = await lib.launch();
  try {
    const page = await lib.openGame(browser, server.url);
    let h = (await lib.startPlaying(page)).hint;  // its dump's solution built the 3x3x3 tables at once
    await lib.script(page, "key ctrl+s\nwait 4\nhint\nwait 0.2");
    h = { ...(await lib.dump(page)).hint, tablesMs: h.tablesMs, longestTablePartMs: h.longestTablePartMs };
    const solver = { tables_ms: +h.tablesMs.toFixed(1), longest_table_part_ms: +h.longestTablePartMs.toFixed(1) };
    solver.solve_3x3x3_ms = +h.solveMs.toFixed(1);
    for (const [key, size, wait] of [["2", 2, 3], ["7", 7, 9], ["0", 10, 13]]) {
      await lib.script(page, `key ctrl+${key}\nwait 1\nkey ctrl+s\nwait ${wait}\nwait 0.5`);
      const before = h.tablesMs;
      h = (await lib.dump(page)).hint;
      if (size === 2) solver.tables_2x2x2_ms = +(h.tablesMs - before).toFixed(1);
      solver[`solve_${size}x${size}x${size}_ms`] = +h.solveMs.toFixed(1);
      solver[`turns_${size}x${size}x${size}`] = h.left;
    }
    result.solver = solver;
  } finally {
    await browser.close();
    fs.rmSync(browser.profile, { recursive: true, force: true });
    await server.close();
  }
  fs.writeFileSync(out, JSON.stringify(result, null, 2) + "\n");
  console.log(JSON.stringify(result, null, 2));
}

main().catch((e) => { console.error(e); process.exit(1); });
