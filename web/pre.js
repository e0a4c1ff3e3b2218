// Runs inside the game's module before it starts: the saved data in the browser's database, the
// back gesture, sound after the first touch, the safe area, and the hooks the page and tests use.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The data folder lives in IndexedDB: read it back before the game starts.
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("twisty-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("twisty: cannot read the saved data:", err);
    removeRunDependency("twisty-data");
  });
});

// Saving: every change of the data folder asks for a sync; one runs at a time, a failed one is
// logged and retried, and only a finished one counts as saved.
Module.twistySave = { pending: false, running: false, saved: 0, failed: 0, lastError: "" };
Module.twistySync = function () {
  var s = Module.twistySave;
  s.pending = true;
  if (s.running) return;
  s.running = true;
  s.pending = false;
  FS.syncfs(false, function (err) {
    s.running = false;
    // The game shows the player a notice while saving fails (what was saved before stays whole).
    try {
      if (runtimeInitialized) Module.ccall("twisty_save_failing", null, ["number"], [err ? 1 : 0]);
    } catch (e) {
      console.warn("twisty: cannot tell the game about saving:", e);
    }
    if (err) {
      s.failed++;
      s.lastError = String(err);
      console.error("twisty: saving failed, retrying:", err);
      s.pending = true;
      setTimeout(function () { if (s.pending) Module.twistySync(); }, 1000);
      return;
    }
    s.saved++;
    s.lastError = "";
    if (s.pending) Module.twistySync();
  });
};
document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden" && Module.twistySync) Module.twistySync();
});
window.addEventListener("pagehide", function () { if (Module.twistySync) Module.twistySync(); });

// The back gesture or button: our own history entry is popped and the game gets the back key. It
// comes back unless the game quit, in which case the page is left as an app would close.
Module.twistyBacks = 0;
Module.twistyQuitting = false;
history.pushState({ twisty: true }, "");
window.addEventListener("popstate", function () {
  if (Module.twistyQuitting) return;
  Module.twistyBacks++;
  setTimeout(function () {
    if (!Module.twistyQuitting) history.pushState({ twisty: true }, "");
  }, 250);
});
Module.twistyQuit = function (code) {
  Module.twistyQuitting = true;
  if (Module.twistySync) Module.twistySync();
  if (Module.onTwistyQuit) Module.onTwistyQuit(code);
};

// Browsers keep sound off until the player touches the page.
function twistyResumeAudio() {
  if (typeof AL === "undefined" || !AL.contexts) return;
  for (var id in AL.contexts) {
    var c = AL.contexts[id];
    if (c && c.audioCtx && c.audioCtx.state !== "running") c.audioCtx.resume();
  }
}
["touchend", "pointerdown", "keydown"].forEach(function (name) {
  window.addEventListener(name, function () { if (!document.hidden) twistyResumeAudio(); }, true);
});

// While the page is hidden no sound plays: the game suspends every audio context (the music
// included) and resumes the ones that were playing when the page shows again.
function twistyAudioContexts() {
  var out = [];
  if (typeof AL === "undefined" || !AL.contexts) return out;
  for (var id in AL.contexts) if (AL.contexts[id] && AL.contexts[id].audioCtx) out.push(AL.contexts[id].audioCtx);
  return out;
}
Module.twistyHeldAudio = [];
Module.twistyHoldAudio = function (hold) {
  if (hold) {
    twistyAudioContexts().forEach(function (c) {
      if (c.state === "running") Module.twistyHeldAudio.push(c);
      if (c.state !== "closed") c.suspend();
    });
  } else {
    var held = Module.twistyHeldAudio;
    Module.twistyHeldAudio = [];
    held.forEach(function (c) { if (c.state === "suspended") c.resume(); });
  }
};

// env(safe-area-inset-*) in CSS pixels: left, top, right, bottom.
Module.twistySafeArea = function () {
  var probe = document.getElementById("safe-area");
  if (!probe) return [0, 0, 0, 0];
  var cs = getComputedStyle(probe);
  return [cs.paddingLeft, cs.paddingTop, cs.paddingRight, cs.paddingBottom].map(function (v) {
    return parseFloat(v) || 0;
  });
};

// The automation script and the dump, for tests and for anyone at the browser's console.
Module.twisty = {
  // Runs a script on the running game: a promise of its end, rejected with the error of a line that
  // cannot be read or fails (the game goes on either way): `await twisty.runScript("click SettingBtn")`.
  runScript: function (text) {
    var error = Module.ccall("twisty_run_script", "string", ["string"], [String(text)]);
    if (error) return Promise.reject(new Error(error));
    return new Promise(function (resolve, reject) {
      (function wait() {
        var state = Module.twisty.scriptState();
        if (state === "running") return setTimeout(wait, 16);
        if (state.indexOf("failed: ") === 0) reject(new Error(state.slice(8)));
        else resolve("");
      })();
    });
  },
  scriptState: function () { return Module.ccall("twisty_script_state", "string", [], []); },
  dump: function () { return JSON.parse(Module.ccall("twisty_dump", "string", [], [])); },
  save: function () { return Object.assign({}, Module.twistySave); },
  // The state of each audio context ("running", "suspended", ...), for tests.
  audio: function () { return twistyAudioContexts().map(function (c) { return c.state; }); },
};

// The art the first screen does not need (the faces of the other skins) comes after the first
// frame, in one file: a uint32 length, a JSON list of [path, bytes], then the files' bytes. A
// failed fetch is tried again a little later; until the files are in, the game shows them grey.
Module.twistyLater = { ready: false, started: false, failed: 0 };
Module.twistyLoadLater = function () {
  var l = Module.twistyLater;
  if (l.started || l.ready) return;
  l.started = true;
  fetch("twisty-later.data").then(function (r) {
    if (!r.ok) throw new Error("HTTP " + r.status);
    return r.arrayBuffer();
  }).then(function (buf) {
    var n = new DataView(buf).getUint32(0, true);
    var list = JSON.parse(new TextDecoder().decode(new Uint8Array(buf, 4, n)));
    var at = 4 + n;
    list.forEach(function (f) {
      var path = "/resources/" + f[0];
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, new Uint8Array(buf, at, f[1]));
      at += f[1];
    });
    l.ready = true;
  }).catch(function (e) {
    l.failed++;
    l.started = false;
    console.warn("twisty: the other skins could not be loaded, trying again:", e);
    setTimeout(Module.twistyLoadLater, Math.min(30000, 2000 * l.failed));
  });
};
