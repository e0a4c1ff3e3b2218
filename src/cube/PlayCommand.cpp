/*
 * Holds the command table and finds a row by button name or script word, scanning from the top so
 * that the first match wins. The span and the row pointers lead into the constant table, so they
 * stay valid and need no freeing.
 */
#include "cube/PlayCommand.h"

#include <array>

namespace {

// The size must match the rows: a spare row would hold null names, which the lookups cannot
// compare.
constexpr std::array<PlayCommandInfo, 19> kCommands = {{
    {PlayCommand::Menu, "MapMenuBtn", "menu"},
    {PlayCommand::Undo, "PreStepBtn", "undo"},
    {PlayCommand::Redo, "NextStepBtn", "redo"},
    {PlayCommand::SizePopup, "MapSelectRowPopupBtn", "size-popup"},
    {PlayCommand::SkinPopup, "MapSkinBtn", "skin-popup"},
    {PlayCommand::Scramble, "RandomCubesBtn", "scramble"},
    {PlayCommand::Reset, "ResetCubesBtn", "reset"},
    {PlayCommand::Timer, "RecordTimeBtn", "timer"},
    {PlayCommand::Records, "RecordsBtn", "records"},
    {PlayCommand::ViewReset, "ResumeAngleBtn", "view-reset"},
    {PlayCommand::Settings, "SettingBtn", "settings"},
    {PlayCommand::StrangeCube, "StrangeCubeBtn", "strange-cube"},
    {PlayCommand::DailyReward, "DailyRewardBtn", "daily-reward"},
    {PlayCommand::Lottery, "LotteryBtn", "lottery"},
    {PlayCommand::OnlineReward, "OnlineRewardBtn", "online-reward"},
    {PlayCommand::Size, "", "size"},
    {PlayCommand::Bigger, "", "bigger"},
    {PlayCommand::Smaller, "", "smaller"},
    {PlayCommand::StrangeNow, "", "strange-now"},
}};

}  // namespace

std::span<const PlayCommandInfo> PlayCommands() {
    return kCommands;
}

const PlayCommandInfo* FindPlayCommandByButton(std::string_view button) {
    // Rows without a button store an empty name, so without this test an empty one would find
    // Size.
    if (button.empty()) return nullptr;
    for (const auto& c : kCommands)
        if (button == c.button) return &c;
    return nullptr;
}

const PlayCommandInfo* FindPlayCommandByScript(std::string_view word) {
    for (const auto& c : kCommands)
        if (word == c.script) return &c;
    return nullptr;
}
