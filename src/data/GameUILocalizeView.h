#pragma once
// Localizes the UI object it sits on once, on its first enable: a Text gets the text of `key`, an
// Image gets the sprite the text names (at its native size). With PosStrs, one suffix chosen at
// random is appended to the key; with no key, the Text's own text is the key.
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

class GameUILocalizeView : public eng::Component {
public:
    std::string key;
    std::vector<std::string> PosStrs;
    bool mStarted = false;

    ENG_COMPONENT(GameUILocalizeView, key, PosStrs)
    // Shows a localized value on the object (empty: nothing).
    void SetValue(const std::string& value);
    void Localize();

protected:
    void OnEnable() override;
    void Start() override;
};
