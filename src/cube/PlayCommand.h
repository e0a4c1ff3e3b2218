#pragma once
// What the player can ask of the play screen, in one typed table shared by its buttons, the
// keyboard and the automation script. A button's name (the template's `buttonName`, also the
// analytics position) and the script's word are looked up here; GameManager::Run does the command
// with its guard and analytics, whoever asked. A new cube command goes here and into Run.
#include <span>
#include <string_view>

enum class PlayCommand {
    Menu,          // open or close the fold-out menu
    Undo,          // one turn back
    Redo,          // one turn forward again
    SizePopup,     // the size popup (guarded)
    SkinPopup,     // the skin popup (guarded)
    Scramble,      // scramble, asking first when there is progress (guarded)
    Reset,         // back to solved, asking first when there is progress (guarded)
    Timer,         // the solve timer on or off
    Records,       // the records popup
    ViewReset,     // angle and zoom back to the start
    Settings,      // the settings popup
    StrangeCube,   // the strange cube's popup (the cube comes with its video)
    DailyReward,   // the daily reward popup
    Lottery,       // the lucky spin
    OnlineReward,  // the online gift, or a tip while it is not due
    Size,          // a cube of the size given with the command (guarded)
    Bigger,        // a cube one bigger (guarded)
    Smaller,       // a cube one smaller (guarded)
    StrangeNow,    // the strange cube at once, without the video (debug mode only)
};

struct PlayCommandInfo {
    PlayCommand command;
    const char* button;  // the button that stands for it ("" for none)
    const char* script;  // the automation script's word for it
};

// Every command, in the order above.
std::span<const PlayCommandInfo> PlayCommands();
// The command of a button name or a script word; nullptr for none.
const PlayCommandInfo* FindPlayCommandByButton(std::string_view button);
const PlayCommandInfo* FindPlayCommandByScript(std::string_view word);
