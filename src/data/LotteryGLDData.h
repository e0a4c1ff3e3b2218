#pragma once
// One prize slot of the lottery wheel. The table is built in code by GameData::InitLotteryGld.
#include <string>

enum class ReWardType { Gem = 0, Coin = 1, Skin = 100 };

struct LotteryGLDData {
    int Id = 0;           // slot 0..7, also its place on the wheel
    int Probability = 0;  // weight in the pick
    ReWardType Type = ReWardType::Skin;
    float count = 0;  // uses of the slot's skin
    std::string IconPath, Description_001, Description_002, Description;

    // The skin shown on the slot: engine int "LotterySkinIndex_{Id}", default 1.
    int SkinIndex() const;
    void SetSkinIndex(int v) const;
    static std::string SkinIndexKey(int id);
};
