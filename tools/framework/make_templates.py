#!/usr/bin/env python3
"""Writes the framework's UI templates (confirm popup, tip, demo scene) as JSON into resources/.

The templates are data and are committed; this script is how they are authored, so that layout
numbers live in one readable place. Run: python3 tools/framework/make_templates.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "resources")

PURPLE = "#5b6cf0ff"
INK = "#37325eff"


def node(name, rect=None, components=None, children=None, **extra):
    n = {"name": name, "layer": 5}
    if rect is not None:
        n["rect"] = rect
    n.update(extra)
    n["components"] = components or []
    if children:
        n["children"] = children
    return n


def text(value, size, color="#ffffffff", bold=False, key=None, align="center", best_fit=True, **extra):
    comps = [{"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold,
              "alignment": align, "bestFit": best_fit, "minFontSize": 18, "raycastTarget": False, **extra}]
    if key:
        comps.append({"type": "GameUILocalizeView", "key": key})
    return comps


def button(name, pos, size, tint, label, key, kind, icon=None, **fields):
    img = {"type": "Image", "sprite": "UI/button", "color": tint}
    comp = {"type": kind, "buttonName": name, **fields}
    children = []
    label_pos = [0, 4]
    if icon:
        children.append(node("Icon", {"anchor": [0.5, 0.5], "size": [44, 44],
                                      "anchoredPosition": [-size[0] / 2 + 52, 4]},
                             [{"type": "Image", "sprite": icon, "color": "#ffffffff", "raycastTarget": False}]))
        label_pos = [24, 4]
    children.append(node("Label", {"anchor": [0.5, 0.5], "size": [size[0] - (96 if icon else 40), size[1] - 24],
                                   "anchoredPosition": label_pos},
                         text(label, 34, bold=True, key=key)))
    return node(name, {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": size, "anchoredPosition": pos},
                [img, comp], children)


def confirm_popup():
    panel_w, panel_h = 620, 520
    return node(
        "KivConfirmPopup", {"stretch": True},
        [
            {"type": "Canvas", "overrideSorting": True, "sortOrder": 120},
            {"type": "KivConfirmPopup", "popupKey": "KivConfirmPopup", "SelfCanvas": {"ref": "."},
             "bgCanvas": {"ref": "Mask"}, "scaleParent": {"ref": "Panel"},
             "TipsTxt": {"ref": "Panel/Message"}, "BackBtnTxt": {"ref": "Panel/NoBtn/Label"},
             "OKBtnTxt": {"ref": "Panel/YesBtn/Label"}},
        ],
        [
            node("Mask", {"stretch": True}, [{"type": "CanvasGroup"}, {"type": "Image", "color": "#15122fb4"}]),
            node("Panel", {"anchor": [0.5, 0.5], "size": [panel_w, panel_h]},
                 [{"type": "CanvasGroup"}, {"type": "Image", "sprite": "UI/popup_frame", "color": "#ffffffff"}],
                 [
                     node("Title", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "size": [-96, 84], "anchoredPosition": [0, -28]},
                          text("Confirm", 40, bold=True, key="txt_confirm_title", outline="#3c3fa860")),
                     node("Message", {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                      "offsetMin": [64, 170], "offsetMax": [-64, -140]},
                          text("Are you sure?", 34, color=INK, key="txt_confirm_reset")),
                     button("NoBtn", [-134, 52], [236, 100], "#716aa7ff", "No", "txt_confirm_no",
                            "KivCommButtonView", icon="UI/icon_close", handleEvent=True,
                            targetEvent=[{"method": "ClickChildBtn"}, {"method": "ClosePopup"}]),
                     button("YesBtn", [134, 52], [236, 100], "#2a8158ff", "Yes", "txt_confirm_yes",
                            "KivCommButtonView", icon="UI/icon_check", handleEvent=True,
                            targetEvent=[{"method": "ClickChildBtn"}, {"method": "ClosePopup"}]),
                 ]),
        ])


def tip():
    return node(
        "KivTipMessage", {"stretch": True},
        [
            {"type": "Canvas", "overrideSorting": True, "sortOrder": 1000},
            {"type": "KivTipMessage", "BgCanvas": {"ref": "Bg"}, "TipText": {"ref": "Bg/Text"},
             "BgRectTrans": {"ref": "Bg"}, "IconImage": {"ref": "Bg/Icon"}, "maxLineWidth": 700},
        ],
        [
            node("Bg", {"anchor": [0.5, 0.5], "size": [420, 96]},
                 [{"type": "CanvasGroup", "blocksRaycasts": False},
                  {"type": "Image", "sprite": "UI/pill", "color": "#2a2550e8", "raycastTarget": False}],
                 [
                     node("Icon", {"anchor": [0.5, 0.5], "size": [56, 56], "anchoredPosition": [-150, 0]},
                          [{"type": "Image", "sprite": "UI/coin", "raycastTarget": False}], active=False),
                     node("Text", {"anchor": [0.5, 0.5], "size": [9800, 80]},
                          text("", 32, bold=True, best_fit=False, wrap=False)),
                 ]),
        ])


def demo_scene():
    def demo_btn(name, y, tint, label, kind, icon, **fields):
        b = button(name, [0, y], [460, 112], tint, label, None, kind, icon=icon, **fields)
        b["rect"]["anchor"] = [0.5, 0.5]
        b["rect"]["pivot"] = [0.5, 0.5]
        return b

    def toggle(name, x, layer, on_icon, off_icon):
        return node(name, {"anchor": [0.5, 0.5], "size": [132, 132], "anchoredPosition": [x, -330]},
                    [{"type": "Image", "sprite": "UI/circle", "color": "#ffffffff"},
                     {"type": "KivAudioToggleBtn", "buttonName": name, "selfLayer": layer,
                      "enableUi": {"ref": f"Canvas/{name}/On"}, "disableUi": {"ref": f"Canvas/{name}/Off"}}],
                    [node("On", {"anchor": [0.5, 0.5], "size": [76, 76]},
                          [{"type": "Image", "sprite": on_icon, "color": PURPLE, "raycastTarget": False}]),
                     node("Off", {"anchor": [0.5, 0.5], "size": [76, 76]},
                          [{"type": "Image", "sprite": off_icon, "color": "#a9a5c6ff", "raycastTarget": False}],
                          active=False)])

    return node(
        "FrameworkDemo", None, [],
        [
            {"name": "Boot", "template": "Scenes/Boot"},
            node("Canvas", None, [{"type": "Canvas", "sortOrder": 0}], [
                node("Background", {"stretch": True}, [{"type": "Image", "sprite": "UI/bg_play"}]),
                node("Title", {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [640, 110], "anchoredPosition": [0, -100]},
                     text("Twisty", 72, color=INK, bold=True)),
                node("Subtitle", {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [640, 60], "anchoredPosition": [0, 110]},
                     text("Framework check", 34, color="#6e68a0ff")),
                demo_btn("DemoConfirmBtn", 120, PURPLE, "Confirm popup", "KivCommShowPopupBtn", "UI/icon_check",
                         PopupName="KivConfirmPopup"),
                demo_btn("DemoTipBtn", -40, "#ff8a5cff", "Show a tip", "KivCommShowTipBtn", "UI/icon_video",
                         tipKey="txt_rv_tip_not_ready"),
                toggle("MusicToggle", -90, 0, "UI/icon_music_on", "UI/icon_music_off"),
                toggle("SoundToggle", 90, 1, "UI/icon_sound_on", "UI/icon_sound_off"),
            ]),
        ])


def fix_image_kinds(n):
    # Frames, buttons and pills stretch as nine-slice sprites.
    for c in n.get("components", []):
        if c.get("type") == "Image" and c.get("sprite") in ("UI/button", "UI/popup_frame", "UI/pill"):
            c["imageType"] = "sliced"
    for ch in n.get("children", []):
        fix_image_kinds(ch)


def write(path, tree):
    fix_image_kinds(tree)
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("KivConfirmPopup.json", confirm_popup())
    write("KivTipMessage.json", tip())
    write("Scenes/FrameworkDemo.json", demo_scene())
