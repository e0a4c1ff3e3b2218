/*
 * Keeps each slot's skin index directly in the engine prefs, under a name built from its Id,
 * without going through KivPlayerPrefs.
 */
#include "data/LotteryGLDData.h"

#include <fmt/format.h>

#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

std::string LotteryGLDData::SkinIndexKey(int id) {
    return fmt::format("LotterySkinIndex_{}", id);
}
int LotteryGLDData::SkinIndex() const {
    return eng::World::Get().prefs().GetInt(SkinIndexKey(Id), 1);
}
void LotteryGLDData::SetSkinIndex(int v) const {
    eng::World::Get().prefs().SetInt(SkinIndexKey(Id), v);
}
