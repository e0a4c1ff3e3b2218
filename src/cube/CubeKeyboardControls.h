#pragma once
// Keyboard play: every key stands for a button of the play screen (or the size popup's confirm)
// and goes through that button's action, guards and analytics. The back key closes popups first
// (the back-key service) or quits a bare scene.
#include <functional>
#include <vector>

#include "platform/Engine.h"

class GameManager;

class CubeKeyboardControls : public eng::Component {
public:
    ENG_COMPONENT(CubeKeyboardControls)
    struct Binding {
        eng::Key key;
        std::function<void(GameManager&)> action;
        bool debugOnly = false;  // only in debug mode (isDebugMode)
    };

    // The keys and what they do, in the order they are checked. More can be added here.
    static const std::vector<Binding>& Bindings();

protected:
    void Update() override;
};
