#pragma once
// Desktop keyboard play. Every shortcut but the turns is a play-screen command (PlayCommand), run by
// GameManager::Run with the same guards and analytics as its button; the back key closes popups
// first (the back-key service) or quits a bare scene.
// Plain letters turn the cube in notation, relative to the view (the face nearest the viewer is F,
// the left one when two are as near, and the one above it U): U D L R F B, M E S, and x y z (keys
// X Y Z) for the whole cube; Shift turns counter-clockwise, Alt makes a face turn wide, and a digit
// 2–9 pressed just before a face picks that layer ("3 then R" is 3R). The other shortcuts hold Ctrl:
// Ctrl+R view reset, Ctrl+S scramble, Ctrl+Z undo, Ctrl+Y redo, Ctrl+N reset, Ctrl+2…9 and Ctrl+0 a
// cube of that size; + and − a bigger or smaller cube; F2 the strange cube (through its video; F12
// shows it at once in debug mode).
#include <string>
#include <vector>

#include "cube/PlayCommand.h"
#include "platform/Engine.h"

class GameManager;

class CubeKeyboardControls : public eng::Component {
public:
    ENG_COMPONENT(CubeKeyboardControls)
    struct Binding {
        eng::Key key;
        PlayCommand command;
        int arg = 0;             // the size, for PlayCommand::Size
        bool debugOnly = false;  // only in debug mode (isDebugMode)
        bool ctrl = false;       // only with Ctrl held
    };

    // The shortcut keys and what they do, in the order they are checked. More can be added here.
    static const std::vector<Binding>& Bindings();

    // The notation a key press stands for ("3Rw'"), or "" for a key that is no turn.
    static std::string NotationFor(eng::Key key, bool shift, bool alt, int layer);

protected:
    void Update() override;

private:
    int m_Layer = 0;  // a digit typed before a face letter; 0 for none
};
