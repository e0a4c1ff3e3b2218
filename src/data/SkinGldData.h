#pragma once
// One skin of the skin table "_GLD/skinConfig": id, a name key (column 1, for screens that name
// skins) and the lock type.
#include <string>
#include <vector>

struct SkinGldData {
    std::string uniqId;
    int order = 0;        // the table row; the skin's number everywhere (icons, textures, counts)
    int LockType = 0;     // 0, 1: usable without a video; 2: a rewarded video per use while none held
    std::string nameKey;  // column 1: the localization key of the skin's name ("" when absent)

    SkinGldData() = default;
    explicit SkinGldData(const std::vector<std::string>& pArray);
};
