#pragma once
// Keyboard play until the play screen's buttons exist: view reset, scramble, undo, redo, sizes,
// a solved cube, the strange cube preview, and the back key to quit.
#include "platform/Engine.h"

class CubeKeyboardControls : public eng::Component {
public:
    ENG_COMPONENT(CubeKeyboardControls)

protected:
    void Update() override;
};
