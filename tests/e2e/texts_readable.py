#!/usr/bin/env python3
"""Every screen and popup in every language and at phone sizes, checked for readable text.

Runs the game headless (it lays text out with the window's fonts) once per language and size on a
generated script that walks the first start, the play screen with its menu open, and every popup
template found in the build's resources, dumping the state at each step. Each dump's `texts` must
have no text cut or running past its rect, nothing below the size floor on the smallest phone, and
text on buttons must stand off its button by a contrast of at least 4.5:1.

usage: texts_readable.py TWISTY_BINARY BUILD_DIR [LANG...]
"""
import json
import os
import subprocess
import sys
import tempfile

LANGS = ["en", "zh", "ja", "ko", "ru", "fr", "it", "de", "es", "pt"]
SIZES = [(360, 640), (540, 960)]
MIN_PX = 11.0          # on the smallest phone
MIN_CONTRAST = 4.5     # text on buttons


def popup_templates(resources):
    """Every template whose root carries a popup component (by the game's naming of popups)."""
    found = []
    for dirpath, _, files in os.walk(resources):
        for f in sorted(files):
            if not f.endswith(".json") or f.endswith(".mat.json"):
                continue
            path = os.path.join(dirpath, f)
            try:
                root = json.load(open(path, encoding="utf-8"))
            except (ValueError, OSError):
                continue
            if not isinstance(root, dict):
                continue
            types = [c.get("type", "") for c in root.get("components", []) if isinstance(c, dict)]
            if any(t.endswith("Popup") for t in types):
                rel = os.path.relpath(path, resources)[: -len(".json")]
                found.append(rel.replace(os.sep, "/"))
    return sorted(found)


def build_script(out, popups):
    steps = []
    lines = ["ads latency 0.2", "ads video 3"]

    def dump(name):
        steps.append(name)
        lines.append("dump %s/%s.json" % (out, name))

    lines += ["wait 1"]
    dump("first_consent")
    lines += ["click AgreeBtn", "wait 1"]
    dump("first_settings")
    # the other side of each switch
    lines += ["click EffectRotateBtn", "wait 0.3", "click MusicToggleBtn", "wait 0.3", "click SoundToggleBtn",
              "wait 0.3"]
    dump("settings_switched")
    # the timer setting's other two values
    lines += ["click TimerModeBtn", "wait 0.3"]
    dump("settings_timer_speed")
    lines += ["click TimerModeBtn", "wait 0.3"]
    dump("settings_timer_inspection")
    lines += ["click TimerModeBtn", "wait 0.3"]
    lines += ["click EffectRotateBtn", "wait 0.3", "click MusicToggleBtn", "wait 0.3", "click SoundToggleBtn",
              "wait 0.3"]
    lines += ["click CloseBtn", "wait 0.8"]
    dump("first_size")
    lines += ["click SelectRowStartBtn", "wait 3"]
    dump("first_daily")
    # claimed, so that it does not open again by itself between the steps
    lines += ["click FreeGetBtn", "wait 2"]
    dump("play")
    lines += ["click MapMenuBtn", "wait 0.6"]
    dump("play_menu")
    lines += ["click MapMenuBtn", "wait 0.6"]
    lines += ["click RecordTimeBtn", "wait 1.2"]
    dump("timer_running")
    lines += ["click RecordTimeBtn", "wait 0.5"]
    # a tip: the online gift before its time
    lines += ["click OnlineRewardBtn", "wait 0.5"]
    dump("tip")
    lines += ["wait 3"]
    # the rewarded video's own screen, over the strange cube's popup
    lines += ["click StrangeCubeBtn", "wait 1", "click StrangeRvBtn", "wait 1.5"]
    dump("video")
    lines += ["wait 2.5"]
    dump("video_end")
    # the reward builds the strange cube and closes its popup
    lines += ["click AdsCloseBtn", "wait 3"]
    dump("strange_cube")
    # the lucky spin after its free draw: the wheel on the drawn slot and the video button
    lines += ["click LotteryBtn", "wait 1", "click TicketBtn", "wait 5"]
    dump("lottery_drawn")
    lines += ["key back", "wait 1"]
    for p in popups:
        lines += ["popup " + p, "wait 1"]
        dump("popup_" + p.replace("/", "_"))
        lines += ["key back", "wait 0.8"]
    lines.append("quit")
    return steps, "\n".join(lines) + "\n"


def check_dump(d, size):
    faults = []
    for t in d.get("texts", []):
        what = "%s %r" % (t["path"], t["text"])
        if t["cut"] and not t.get("scrolled"):
            faults.append("cut: %s lines=%r" % (what, t["lines"]))
        if t["overflow"]:
            faults.append("overflows its rect %r: %s lines=%r block=%r" % (t["rect"], what, t["lines"], t["block"]))
        if size == SIZES[0] and t["px"] < MIN_PX - 1e-3:
            faults.append("%.1f px: %s" % (t["px"], what))
        if t.get("onButton") and "contrast" in t and t["contrast"] < MIN_CONTRAST:
            faults.append("contrast %.2f (%s on %s): %s" % (t["contrast"], t["color"], t["background"], what))
    return faults


def main():
    binary, build = sys.argv[1], sys.argv[2]
    langs = sys.argv[3:] or LANGS
    resources = os.path.join(build, "resources")
    popups = popup_templates(resources)
    if not popups:
        print("FAIL: no popup templates under %s" % resources)
        return 1
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        for lang in langs:
            for size in SIZES:
                tag = "%s_%dx%d" % (lang, size[0], size[1])
                out = os.path.join(tmp, tag)
                os.makedirs(out)
                steps, script = build_script(out, popups)
                sp = os.path.join(out, "walk.script")
                open(sp, "w", encoding="utf-8").write(script)
                r = subprocess.run([binary, "--headless", "--seed", "1", "--lang", lang,
                                    "--size", "%dx%d" % size, "--data-dir", os.path.join(out, "data"),
                                    "--script", sp], capture_output=True, text=True, timeout=300)
                if r.returncode != 0:
                    faults.append("%s: exit %d: %s" % (tag, r.returncode, r.stderr.strip()[-400:]))
                    continue
                for step in steps:
                    path = os.path.join(out, step + ".json")
                    if not os.path.exists(path):
                        faults.append("%s %s: no dump" % (tag, step))
                        continue
                    d = json.load(open(path, encoding="utf-8"))
                    if not d.get("texts"):
                        faults.append("%s %s: no visible text at all" % (tag, step))
                    for f in check_dump(d, size):
                        faults.append("%s: %s (%s)" % (tag, f, step))
    # One line per distinct fault (the same label shows on several steps).
    seen, keys = [], set()
    for f in faults:
        key = f.rsplit(" (", 1)[0]
        if key not in keys:
            keys.add(key)
            seen.append(f)
    for f in seen:
        print("FAIL: " + f)
    print("texts_readable: %d languages x %d sizes, %d popups: %d faults" %
          (len(langs), len(SIZES), len(popups), len(seen)))
    return 1 if seen else 0


if __name__ == "__main__":
    sys.exit(main())
