// The state dump a script writes with `dump FILE`.
#include "app/Automation.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/storage/Storage.h"
#include "platform/system/Dump.h"
#include "platform/ui/UI.h"

namespace app {

namespace {

// Every visible text as laid out (the `texts` member).
eng::Json TextsDump(eng::World& w) {
    const float H = static_cast<float>(w.system().screenHeight);
    auto round2 = [](float v) { return std::round(v * 100.f) / 100.f; };
    // Window pixels, origin top-left, like the script's coordinates.
    auto box = [&](const eng::Rect& r) {
        return eng::Json::array({round2(r.x), round2(H - r.y - r.height), round2(r.width), round2(r.height)});
    };
    auto hex = [](const eng::Color& c) {
        auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
        return fmt::format("#{:02x}{:02x}{:02x}", b(c.r), b(c.g), b(c.b));
    };
    eng::Json out = eng::Json::array();
    for (const eng::TextReport& t : eng::VisibleTexts(w)) {
        eng::Json e = eng::Json::object();
        e["path"] = t.path;
        e["text"] = t.text->text;
        e["lines"] = t.lines;
        e["px"] = round2(t.pixelSize);
        e["fontSize"] = round2(t.fontSize);
        e["rect"] = box(t.rect);
        e["block"] = box(t.block);
        e["cut"] = t.cut;
        e["overflow"] = t.overflow;
        e["scrolled"] = t.scrolled;
        e["onButton"] = t.onButton;
        // The name `click` takes for the button this text is on (its label's own node name is not it).
        if (t.onButton) {
            for (const eng::Node* n = t.text->node(); n; n = n->parent()) {
                const eng::IClickable* k = nullptr;
                for (auto& c : n->components())
                    if (auto* ck = dynamic_cast<const eng::IClickable*>(c.get());
                        ck && c->isActiveAndEnabled())
                        k = ck;
                if (k) {
                    e["button"] = k->clickName();
                    break;
                }
            }
        }
        e["color"] = hex(t.color);
        if (t.hasBackground) {
            e["background"] = hex(t.background);
            e["contrast"] = round2(t.contrast);
        }
        e["bold"] = t.bold;
        if (t.underModal) e["underModal"] = true;
        if (t.dimmed) e["dimmed"] = true;
        if (!t.overlaps.empty()) e["overlaps"] = t.overlaps;
        if (t.hasContainer) {
            e["container"] = box(t.container);
            e["containerPath"] = t.containerPath;
            e["containerRadius"] = round2(t.containerRadius);
            e["outsideContainer"] = t.outsideContainer;
        }
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

eng::Json Automation::Dump(eng::World& w) {
    eng::Json j = eng::Json::object();
    j["frame"] = w.time().frameCount;
    j["time"] = w.time().time;
    // The members scripts rely on are there in every scene: an empty list, or null where the scene
    // has nothing to say (no cube, no dialog manager); the scene's own writers fill them in.
    static const struct {
        const char* name;
        bool list;
    } kMembers[] = {{"curRow", false},       {"cubies", true},          {"historyCount", false},
                    {"userOpeIndex", false}, {"canRotateCubes", false}, {"popups", true},
                    {"timeText", false},     {"recordTime", false},     {"curSkinIndex", false},
                    {"Inited", false},       {"zoom", false},           {"yaw", false},
                    {"pitch", false}};
    for (const auto& m : kMembers) j[m.name] = m.list ? eng::Json::array() : eng::Json(nullptr);
    j["texts"] = TextsDump(w);
    eng::DumpRegistry::WriteAll(j);
    return j;
}

bool Automation::WriteDump(const std::string& path, eng::World& w, std::string& why) {
    eng::Json j = Dump(w);
    std::string err;
    if (!eng::WriteWholeFile(path, j.dump(2) + "\n", err)) {
        why = fmt::format("dump: cannot write '{}': {}", path, err);
        return false;
    }
    return true;
}

}  // namespace app
