// The two localization components.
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
    // Start sets mStarted, so enabling the view again later neither draws a new suffix nor
    // overwrites a text changed since.
    if (!mStarted) Localize();
}

void GameUILocalizeView::Start() {
    mStarted = true;
}

// With PosStrs filled, a random entry is appended to key, so key "tip" and entry "_2" look up
// "tip_2". If key is still empty, the text already in the component serves as the key.
void GameUILocalizeView::Localize() {
    if (!PosStrs.empty()) {
        int pick = world().system().RandomRange(0, static_cast<int>(PosStrs.size()));
        key += PosStrs[static_cast<size_t>(pick)];
    }
    if (key.empty())
        if (auto* text = GetComponent<eng::Text>()) key = text->text;
    if (!key.empty()) SetValue(GameLocalization::Get(key));
}

// The same value is used as text and as a sprite name, so an image's dictionary entry holds the
// sprite to load.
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
    // Reads gameLanguage directly, without the lazy load that Get triggers; until InitLanguage has
    // run, it is English.
    bool listed =
        std::find(LangList.begin(), LangList.end(), GameLocalization::gameLanguage) != LangList.end();
    node()->SetActive(ActiveByList ? listed : !listed);
}

// Accepts a language as its number or its name; on failure out keeps its previous value.
bool ReadTemplateValue(const eng::Json& v, GameLanguage& out) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        if (i < 0 || i >= kGameLanguageCount) return false;
        out = static_cast<GameLanguage>(i);
        return true;
    }
    if (!v.is_string()) return false;
    auto l = GameLanguageFromName(v.get<std::string>());
    if (l) out = *l;
    return l.has_value();
}
