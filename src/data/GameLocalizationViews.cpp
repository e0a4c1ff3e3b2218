// The two localization components and their template registrations.
#include <algorithm>

#include "data/GameActiveByLocalization.h"
#include "data/GameLocalization.h"
#include "data/GameUILocalizeView.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/system/System.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UI.h"

void GameUILocalizeView::OnEnable() {
    if (!mStarted) Localize();
}

void GameUILocalizeView::Start() {
    mStarted = true;
}

void GameUILocalizeView::Localize() {
    if (!PosStrs.empty()) {
        int pick = world().system().RandomRange(0, static_cast<int>(PosStrs.size()));
        key += PosStrs[static_cast<size_t>(pick)];
    }
    if (key.empty())
        if (auto* text = GetComponent<eng::Text>()) key = text->text;
    if (!key.empty()) SetValue(GameLocalization::Get(key));
}

void GameUILocalizeView::SetValue(const std::string& value) {
    if (value.empty()) return;
    if (auto* text = GetComponent<eng::Text>()) text->text = value;
    if (auto* image = GetComponent<eng::Image>()) {
        // A missing sprite keeps the template's one (the resource layer logs the miss).
        if (auto sprite = world().resources().LoadSprite(value)) {
            image->sprite = sprite;
            image->SetNativeSize();
        }
    }
}

void GameActiveByLocalization::Start() {
    bool listed =
        std::find(LangList.begin(), LangList.end(), GameLocalization::gameLanguage) != LangList.end();
    node()->SetActive(ActiveByList ? listed : !listed);
}

namespace {

// "PosStrs": ["_a", "_b"]
void ReadStrings(const eng::Json& j, const char* name, std::vector<std::string>& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array()) {
        eng::log::Warning("GameUILocalizeView -> field {} is not a list of texts", name);
        return;
    }
    out.clear();
    for (const auto& v : *it)
        if (v.is_string()) out.push_back(v.get<std::string>());
}

// "LangList": [1, "ChineseTraditional"] (values or names)
void ReadLanguages(const eng::Json& j, const char* name, std::vector<GameLanguage>& out) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_array()) {
        eng::log::Warning("GameActiveByLocalization -> field {} is not a list of languages", name);
        return;
    }
    out.clear();
    for (const auto& v : *it) {
        if (v.is_number_integer()) {
            int i = v.get<int>();
            if (i >= 0 && i < kGameLanguageCount) out.push_back(static_cast<GameLanguage>(i));
        } else if (v.is_string()) {
            if (auto l = GameLanguageFromName(v.get<std::string>()))
                out.push_back(*l);
            else
                eng::log::Warning("GameActiveByLocalization -> unknown language {}", v.get<std::string>());
        }
    }
}

const bool kRegistered = [] {
    eng::RegisterComponent<GameUILocalizeView>(
        "GameUILocalizeView", [](GameUILocalizeView& c, const eng::Json& j, eng::TemplateContext& ctx) {
            ctx.Field(j, "key", c.key);
            ReadStrings(j, "PosStrs", c.PosStrs);
        });
    eng::RegisterComponent<GameActiveByLocalization>(
        "GameActiveByLocalization",
        [](GameActiveByLocalization& c, const eng::Json& j, eng::TemplateContext& ctx) {
            ctx.Field(j, "ActiveByList", c.ActiveByList);
            ReadLanguages(j, "LangList", c.LangList);
        });
    return true;
}();

}  // namespace
