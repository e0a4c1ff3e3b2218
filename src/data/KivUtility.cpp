/*
 * Empties the stores first, then deletes files by pattern; the save file matches none of the
 * patterns, so the emptied record stays on disk.
 */
#include "data/KivUtility.h"

#include "data/KivPlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"

void KivUtility::ClearSavedRecord() {
    KivPlayerPrefs::DeleteAll();
    KivPlayerPrefs::Save();
    auto& storage = eng::World::Get().storage();
    for (const char* pattern : {"*.rec", "*.gif", "*.set", "*.png"}) {
        // Names are collected before any delete, which also gives the count to log.
        std::vector<std::string> files;
        for (auto& name : storage.List(pattern))
            if (name.find('/') == std::string::npos) files.push_back(name);  // top level only
        eng::log::Error("File [{}] count {}", pattern, files.size());
        for (auto& name : files)
            if (storage.Exists(name)) storage.Delete(name);
    }
}
