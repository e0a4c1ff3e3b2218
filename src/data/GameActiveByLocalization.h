#pragma once
// Shows or hides its object by the game language, on its first frame: with ActiveByList the
// object is shown exactly when LangList holds the language, otherwise exactly when it does not.
#include <vector>

#include "data/GameLanguage.h"
#include "platform/scene/Scene.h"

class GameActiveByLocalization : public eng::Component {
public:
    bool ActiveByList = true;
    std::vector<GameLanguage> LangList;

    ENG_COMPONENT(GameActiveByLocalization, ActiveByList, LangList)

protected:
    void Start() override;
};

// A language in a template: its number or its name ("ChineseTraditional").
bool ReadTemplateValue(const eng::Json& v, GameLanguage& out);
