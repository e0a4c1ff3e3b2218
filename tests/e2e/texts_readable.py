#!/usr/bin/env python3
"""Every screen and popup in every language and at phone sizes, checked for readable text.

Runs the game headless (it lays text out with the window's fonts) once per language and size on a
generated script that walks the first start, the play screen with its menu open, and every popup
template found in the build's resources, dumping the state at each step. Each dump's `texts` must
have no text cut or running past its rect, nothing below the size floor on the smallest phone, and
every text in view (titles too) must stand off what is behind it by a contrast of at least 4.5:1
(3:1 for large text); no text may cross another text or another widget's image; a text in a rounded
box keeps clear of its corners; and no line may break inside a word (a Latin word, a katakana run, a
Japanese phrase or a Chinese word, found by ICU's line and word break iterators) unless the word alone
takes the whole line.

usage: texts_readable.py TWISTY_BINARY BUILD_DIR [LANG...]
"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

try:
    import icu
except ImportError:  # Debian's python3-icu, when another python runs this
    sys.path.append("/usr/lib/python3/dist-packages")
    import icu

LANGS = ["en", "zh", "ja", "ko", "ru", "fr", "it", "de", "es", "pt"]
SIZES = [(360, 640), (540, 960), (1080, 1920), (1080, 2340)]
MIN_PX = 11.0          # on the smallest phone
MIN_CONTRAST = 4.5     # text in view
MIN_CONTRAST_LARGE = 3.0
# Large text, in pixels of a 360-pixel-wide phone: 24 px, or 18.66 px bold.
LARGE_PX, LARGE_BOLD_PX = 24.0, 18.66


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
    # the how-to-play card's next step (its steps one by one, in the screenshots), then skipped
    lines += ["moves R", "wait 0.6"]
    dump("lesson_orbit")
    lines += ["click LessonSkipBtn", "wait 0.4"]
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


_iterators = {}


def _bounds(text, lang, kind):
    """Break positions (code-unit offsets of Python str indices) of ICU's line or word iterator."""
    key = (lang, kind)
    if key not in _iterators:
        if kind == "line":
            # Japanese: phrase by phrase (ICU's lw=phrase), as a reader expects.
            loc = icu.Locale("ja@lw=phrase" if lang == "ja" else lang)
            _iterators[key] = icu.BreakIterator.createLineInstance(loc)
        else:
            _iterators[key] = icu.BreakIterator.createWordInstance(icu.Locale(lang))
    it = _iterators[key]
    u = icu.UnicodeString(text)
    it.setText(u)
    # ICU counts UTF-16 units; map them back onto the str's code points.
    units, cps, k = {}, 0, 0
    for ch in text:
        units[k] = cps
        k += 2 if ord(ch) > 0xFFFF else 1
        cps += 1
    units[k] = cps
    return {units[b] for b in it if b in units}


def word_breaks(text, lines, lang):
    """The breaks between laid-out lines that fall inside a word, as (word, line) pairs; a word that
    starts its line alone and still does not fit is let be."""
    out = []
    pos = 0
    starts = []
    for ln in lines:
        j = text.find(ln, pos) if ln else -1
        if j < 0:
            return out  # not a plain wrap of the text (a shown value): nothing to say
        starts.append(j)
        pos = j + len(ln)
    # A line may break where the line iterator allows and a word (a Chinese word, a katakana run)
    # ends.
    ok = _bounds(text, lang, "line") & _bounds(text, lang, "word")
    for n in range(1, len(lines)):
        end_prev = starts[n - 1] + len(lines[n - 1])
        between = text[end_prev:starts[n]]
        if "\n" in between:
            continue
        at = starts[n]
        if at in ok:
            continue
        # The word around the break: back to the last allowed break before it.
        w0 = max([b for b in ok if b < at] + [0])
        if w0 <= starts[n - 1]:
            continue  # the word had the line to itself and did not fit
        w1 = min([b for b in ok if b > at] + [len(text)])
        out.append((text[w0:w1].strip(), lines[n - 1]))
    return out


def is_large(t, width):
    px = t["px"] * 360.0 / width
    return px >= LARGE_PX or (t.get("bold") and px >= LARGE_BOLD_PX)


def check_dump(d, size, lang):
    faults = []
    for t in d.get("texts", []):
        what = "%s %r" % (t["path"], t["text"])
        if t["cut"] and not t.get("scrolled"):
            faults.append("cut: %s lines=%r" % (what, t["lines"]))
        if t["overflow"]:
            faults.append("overflows its rect %r: %s lines=%r block=%r" % (t["rect"], what, t["lines"], t["block"]))
        if size == SIZES[0] and t["px"] < MIN_PX - 1e-3:
            faults.append("%.1f px: %s" % (t["px"], what))
        if t.get("underModal"):
            continue
        if t.get("dimmed"):
            continue  # inactive (under a shade), as contrast rules let be
        floor = MIN_CONTRAST_LARGE if is_large(t, size[0]) else MIN_CONTRAST
        if "contrast" in t and t["contrast"] < floor:
            faults.append("contrast %.2f < %.1f (%s on %s): %s" % (t["contrast"], floor, t["color"], t["background"], what))
        for o in t.get("overlaps", []):
            faults.append("crosses %s: %s" % (o, what))
        if "container" in t and not t.get("scrolled"):
            # Clear of the rounded corners: a quarter of the corner's size from the box's sides.
            cx, cy, cw, ch = t["container"]
            bx, by, bw, bh = t["block"]
            pad = 0.25 * min(t["containerRadius"], ch / 2.0)
            if bx < cx + pad - 0.5 or bx + bw > cx + cw - pad + 0.5:
                faults.append("within %.1f px of its box's side %s %r: %s block=%r" %
                              (pad, t["containerPath"], t["container"], what, t["block"]))
        for word, line in word_breaks(t["text"], t["lines"], lang):
            faults.append("breaks inside %r after %r: %s" % (word, line, what))
    return faults


def run_one(binary, popups, tmp, lang, size):
    tag = "%s_%dx%d" % (lang, size[0], size[1])
    out = os.path.join(tmp, tag)
    os.makedirs(out)
    steps, script = build_script(out, popups)
    sp = os.path.join(out, "walk.script")
    open(sp, "w", encoding="utf-8").write(script)
    r = subprocess.run([binary, "--headless", "--seed", "1", "--lang", lang,
                        "--size", "%dx%d" % size, "--data-dir", os.path.join(out, "data"),
                        "--script", sp], capture_output=True, text=True, timeout=300)
    faults = []
    if r.returncode != 0:
        return ["%s: exit %d: %s" % (tag, r.returncode, r.stderr.strip()[-400:])]
    for step in steps:
        path = os.path.join(out, step + ".json")
        if not os.path.exists(path):
            faults.append("%s %s: no dump" % (tag, step))
            continue
        d = json.load(open(path, encoding="utf-8"))
        if not d.get("texts"):
            faults.append("%s %s: no visible text at all" % (tag, step))
        for f in check_dump(d, size, lang):
            faults.append("%s: %s (%s)" % (tag, f, step))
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
        # Two at a time: CI may have two cores.
        with concurrent.futures.ThreadPoolExecutor(max_workers=int(os.environ.get("TEXTS_JOBS", "2"))) as ex:
            runs = [ex.submit(run_one, binary, popups, tmp, lang, size) for lang in langs for size in SIZES]
            for r in runs:
                faults += r.result()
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
