// Screenshots of the web build in headless chromium for the README: the loading screen, the play
// screen and a popup in Chinese at a phone's size, and the play screen on a landscape tablet.
// usage: node scripts/web_screenshots.js SITE OUT_FOLDER   (make web first)
"use strict";
const path = require("path");
const lib = require(path.join(__dirname, "..", "tests", "web", "lib"));

(async () => {
  const site = path.resolve(process.argv[2]);
  const out = path.resolve(process.argv[3]);
  const server = await lib.serve(site);
  const shot = async (viewport, url, name, steps) => {
    const browser = await lib.launch();
    try {
      const page = await lib.openGame(browser, url, viewport);
      const d = await lib.startPlaying(page);
      if (d.popups.length) throw new Error(name + ": popups still open: " + d.popups);
      if (steps) await lib.script(page, steps);
      await page.screenshot({ path: path.join(out, name) });
    } finally {
      await browser.close();
    }
  };
  try {
    // The loading screen: the data file held back until the picture is taken.
    {
      const browser = await lib.launch();
      const page = await browser.newPage();
      await page.setViewport(lib.PHONE);
      await page.setRequestInterception(true);
      page.on("request", (r) => (r.url().endsWith("twisty.data") ? null : r.continue()));
      await page.goto(server.url, { waitUntil: "load" });
      await new Promise((r) => setTimeout(r, 1500));
      await page.screenshot({ path: path.join(out, "web_loading_360x640.png") });
      await browser.close();
    }
    await shot(lib.PHONE, server.url, "web_play_360x640.png", "wait 0.5");
    await shot(lib.PHONE, server.url + "?lang=zh-cn", "web_settings_zh-cn_360x640.png", "click SettingBtn\nwait 0.8");
    await shot({ width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, server.url,
      "web_play_tablet_1024x768.png", "wait 0.5");
  } finally {
    await server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
