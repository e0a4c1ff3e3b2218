#!/usr/bin/env python3
"""Writes the framework's UI templates (confirm popup, tip, privacy consent, policy text, demo scene)
as JSON into resources/.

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


def label(value, size, color="#ffffffff", bold=False, key=None, align="center", best_fit=True, min_size=12,
          raycast=False, outline=None):
    """A text with the finer settings the consent, the policy text and the bars need."""
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold, "alignment": align,
         "bestFit": best_fit, "minFontSize": min_size, "raycastTarget": raycast, "wrap": True}
    if outline:
        c["outline"] = outline
    return [c] + ([{"type": "GameUILocalizeView", "key": key}] if key else [])


def image(sprite=None, color="#ffffffff", raycast=None, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    c.update(extra)
    return c


def fill_rect(inset=(18, 10, -18, -6)):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": list(inset[:2]), "offsetMax": list(inset[2:])}


def wide_button(name, key, value, rect, tint="#2a8158ff", comp=None):
    return node(name, rect, [image("UI/button", tint), comp or {"type": "KivCommButtonView", "buttonName": name}],
                [node("Label", fill_rect(), label(value, 34, bold=True, key=key, outline="#00000030"))])


def policy_popup():
    """The first start's privacy consent: its own canvas above everything; Block takes every pointer."""
    def link(name, key, value, y):
        return node(name, {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-120, 64],
                           "anchoredPosition": [0, y]},
                    [image("UI/pill", "#efeaffff"), {"type": "KivCommButtonView", "buttonName": name}],
                    [node("Label", fill_rect((16, 4, -16, -4)), label(value, 28, color="#5b4fd6ff", bold=True, key=key))])

    return node("GamePolicyPopup", {"stretch": True},
                [{"type": "Canvas", "overrideSorting": True, "sortOrder": 30000},
                 {"type": "GamePolicyPopup", "SelfCanvas": {"ref": "."}}],
                [node("Block", {"stretch": True}, [image(None, "#15122fd8")]),
                 node("Panel", {"anchor": [0.5, 0.5], "size": [660, 860], "anchoredPosition": [0, 0]},
                      [image("UI/popup_frame", raycast=True)],
                      [node("Title", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-80, 84],
                                      "anchoredPosition": [0, -30]},
                            label("Privacy & Terms", 42, bold=True, key="txt_policy_title", min_size=18,
                                  outline="#3c3fa860")),
                       node("Desc", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-100, 300],
                                     "anchoredPosition": [0, -140]},
                            label("Before you play, please read our Privacy Policy and Terms of Service.", 30,
                                  color="#4a4766ff", key="txt_policy_desc")),
                       link("PolicyBtn", "txt_policy_privacy", "Privacy Policy", 340),
                       link("ServiceBtn", "txt_policy_service", "Terms of Service", 262),
                       wide_button("CancelBtn", "txt_policy_cancel", "Decline",
                                   {"anchor": [0, 0], "pivot": [0, 0], "size": [260, 104], "anchoredPosition": [50, 50]},
                                   tint="#716aa7ff"),
                       wide_button("AgreeBtn", "txt_policy_agree", "Agree",
                                   {"anchor": [1, 0], "pivot": [1, 0], "size": [260, 104], "anchoredPosition": [-50, 50]})])])


def policy_text_popup():
    """The policy or the terms shipped with the game, scrolling."""
    close = [{"method": "ClosePopup"}]
    return node("GamePolicyTextPopup", {"stretch": True},
                [{"type": "Canvas", "overrideSorting": True, "sortOrder": 20},
                 {"type": "GamePolicyTextPopup", "TitleText": {"ref": "Panel/Title"},
                  "BodyText": {"ref": "Panel/Viewport/Content"}, "Scroll": {"ref": "Panel/Viewport"},
                  "SelfCanvas": {"ref": "."}, "bgCanvas": {"ref": "Mask"}, "scaleParent": {"ref": "Panel"}}],
                [node("Mask", {"stretch": True}, [{"type": "CanvasGroup"}, image(None, "#15122fb4")]),
                 node("Panel", {"anchor": [0.5, 0.5], "size": [700, 1160], "anchoredPosition": [0, 0]},
                      [{"type": "CanvasGroup", "blocksRaycasts": False}, image("UI/popup_frame")],
                      [node("Title", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-170, 84],
                                      "anchoredPosition": [0, -26]},
                            label("Privacy Policy", 40, bold=True, min_size=16, outline="#3c3fa860")),
                       node("Viewport", {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [40, 160],
                                         "offsetMax": [-40, -130]},
                            [image(None, "#f4f1ffff"), {"type": "RectMask"},
                             {"type": "ScrollRect", "content": {"ref": "Panel/Viewport/Content"}, "vertical": True,
                              "horizontal": False}],
                            [node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                              "size": [-36, 600], "anchoredPosition": [0, -12]},
                                  label("", 27, color="#3b3856ff", align="topLeft", best_fit=False, raycast=True))]),
                       wide_button("OkBtn", "txt_com_ok", "OK",
                                   {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [300, 104], "anchoredPosition": [0, 36]},
                                   comp={"type": "KivCommButtonView", "buttonName": "PolicyTextOkBtn", "handleEvent": True,
                                         "targetEvent": close}),
                       node("CloseBtn", {"anchor": [1, 1], "size": [84, 84], "anchoredPosition": [-14, -14],
                                         "pivot": [1, 1]},
                            [image("UI/close"), {"type": "KivCommButtonView", "buttonName": "CloseBtn",
                                                 "handleEvent": True, "targetEvent": close}])])])


def demo_bars():
    """A gold bar (a tap adds 100) and an energy bar of seven slots (a tap spends one)."""
    def tap(name, method, arg):
        return {"type": "KivCommButtonView", "buttonName": name, "handleScale": False, "handleEvent": True,
                "targetEvent": [{"method": method, "arg": arg}]}

    gold = node("DemoGoldBar", {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [280, 66], "anchoredPosition": [-160, -250]},
                [{"type": "Canvas", "overrideSorting": True, "sortOrder": 1}, {"type": "CanvasGroup"},
                 {"type": "KivUiLayer", "UnqueId": "DemoGoldBar", "GroupId": "DemoBars"},
                 image("UI/pill", "#3b3470e6"),
                 {"type": "KivCurrencyBarControl", "SelfName": "Gold", "CurrencyName": "Gold",
                  "IconTrans": {"ref": "Canvas/DemoGoldBar/Icon"}, "ValueText": {"ref": "Canvas/DemoGoldBar/Value"}},
                 tap("DemoGoldBar", "AddCurrency", "100")],
                [node("Icon", {"anchor": [0, 0.5], "size": [64, 64], "anchoredPosition": [32, 0]}, [image("UI/coin")]),
                 node("Value", fill_rect((72, 4, -18, -4)),
                      label("0", 34, bold=True, align="right", outline="#00000040"))])
    slots = [node(f"Slot{i}", {"anchor": [0, 0.5], "size": [30, 30], "anchoredPosition": [22 + i * 36, 0]},
                  [image("UI/circle", "#ffffff40"), {"type": "KivPowerItem"}, {"type": "KivPulse"}],
                  [node("FillImage", {"stretch": True},
                        [{"type": "Image", "sprite": "UI/circle", "color": "#ffd24aff", "imageType": "filled",
                          "fillMethod": "vertical", "fillAmount": 0}])])
             for i in range(7)]
    energy = node("DemoEnergyBar", {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [300, 96],
                                    "anchoredPosition": [160, -240]},
                  [{"type": "Canvas", "overrideSorting": True, "sortOrder": 1},
                   {"type": "KivUiLayer", "UnqueId": "DemoEnergyBar", "GroupId": "DemoBars"},
                   image("UI/pill", "#3b3470e6"),
                   {"type": "KivPowerBarControl", "SelfName": "Power", "PowerName": "Power",
                    "ValueText": {"ref": "Canvas/DemoEnergyBar/Value"},
                    "ProgressBar": {"ref": "Canvas/DemoEnergyBar/Progress/Fill"},
                    "ProgressText": {"ref": "Canvas/DemoEnergyBar/Progress/Pct"}},
                   tap("DemoEnergyBar", "AddPower", "-1")],
                  [node("Slots", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "size": [-20, 44],
                                  "anchoredPosition": [0, -4]}, [], slots),
                   node("Value", {"anchor": [1, 1], "pivot": [1, 1], "size": [60, 44], "anchoredPosition": [-10, -4]},
                        label("4/7", 24, bold=True, align="right", min_size=10)),
                   node("Progress", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-30, 28],
                                     "anchoredPosition": [0, 12]},
                        [image("UI/progress_back", "#ffffffff", imageType="sliced")],
                        [node("Fill", {"stretch": True},
                              [{"type": "Image", "sprite": "UI/progress_fill", "color": "#ffd24aff", "imageType": "filled",
                                "fillMethod": "horizontal", "fillAmount": 1}]),
                         node("Pct", {"stretch": True}, label("100%", 20, bold=True, min_size=8, outline="#00000060"))])])
    return [gold, energy]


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
                *demo_bars(),
                node("Subtitle", {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [640, 60], "anchoredPosition": [0, 110]},
                     text("Framework check", 34, color="#6e68a0ff")),
                demo_btn("DemoConfirmBtn", 120, PURPLE, "Confirm popup", "KivCommShowPopupBtn", "UI/icon_check",
                         PopupName="KivConfirmPopup"),
                demo_btn("DemoTipBtn", -40, "#ff8a5cff", "Show a tip", "KivCommShowTipBtn", "UI/icon_video",
                         tipKey="txt_rv_tip_not_ready"),
                toggle("MusicToggle", -90, 0, "UI/icon_music_on", "UI/icon_music_off"),
                toggle("SoundToggle", 90, 1, "UI/icon_sound_on", "UI/icon_sound_off"),
                node("VersionText", {"anchor": [0.5, 0], "pivot": [0.5, 0], "size": [400, 40], "anchoredPosition": [0, 60]},
                     label("v", 22, color="#8a87a6ff", min_size=10) + [{"type": "KivVersionText"}]),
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
    write("GamePolicyPopup.json", policy_popup())
    write("GamePolicyTextPopup.json", policy_text_popup())
    write("Scenes/FrameworkDemo.json", demo_scene())
