#pragma once
// A currency asset: its id and the resource path of its icon sprite.
#include <string>

struct ComAsset {
    std::string Id;
    std::string IconPath;
    // The localization key of the "not enough" text: "txt_shortage_{Id}".
    std::string ShortageStr() const { return "txt_shortage_" + Id; }
};
