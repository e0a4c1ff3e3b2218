/*
 * Keeps all typed values in one in-memory record and writes the whole record back to its file
 * after each change. The static functions go through Instance(), which picks the key and loads the
 * file before handing out the store. Getters look in the record first, then in the engine prefs,
 * and copy what they find there into the record, so even a read can cause a write. SaveDatas() is
 * the single way to the file, and it holds back when the file was unreadable at start.
 */
#include "data/KivPlayerPrefs.h"

#include <memory>

#include "data/ComText.h"
#include "data/GameSaveRanges.h"
#include "data/GlobalSettingData.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/system/System.h"

namespace {
std::unique_ptr<KivPlayerPrefs> gInstance;
// The world the instance was made for. Comparing it in Instance() stops a store from being used
// with another world, whose reference it does not hold.
eng::World* gWorld = nullptr;
}  // namespace

KivPlayerPrefs& KivPlayerPrefs::Instance() {
    eng::World& w = eng::World::Get();
    if (!gInstance || gWorld != &w) {
        GameSaveKeys::InstallEngineRule();
        gInstance = std::make_unique<KivPlayerPrefs>(w, Token{});
        // The key must be set before InitPlayerDatas() below, which decodes the file with it.
        gInstance->secretKey_ = KeyFromSettings();
        gWorld = &w;
        w.OnTeardown([] {
            gInstance.reset();
            gWorld = nullptr;
        });
        gInstance->InitPlayerDatas();
    }
    return *gInstance;
}

// The setting is taken whole or not at all: a wrong length or a single unit out of range brings
// back the build's key.
KivPlayerPrefs::Key KivPlayerPrefs::KeyFromSettings() {
    const GlobalSettingData* settings = GlobalSettingData::Instance();
    if (!settings || settings->SaveFileKey.empty()) return kBuildSecretKey;
    const auto& units = settings->SaveFileKey;
    bool ok = units.size() == kBuildSecretKey.size();
    for (int u : units) ok = ok && u >= 0 && u < 128;
    if (!ok) {
        // The value itself is not logged.
        eng::log::Error(
            "KivPlayerPrefs -> SaveFileKey of the settings must be {} numbers from 0 to 127; using the "
            "build's key",
            kBuildSecretKey.size());
        return kBuildSecretKey;
    }
    Key key{};
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<char16_t>(units[i]);
    return key;
}

// XOR with the same key undoes itself: a key unit of 5 turns 'A' (65) into 'D' (68), and 68 back
// into 65. The ASCII branch gives the same result as the UTF-16 one, because each such byte is
// exactly one unit.
std::string KivPlayerPrefs::Encrypt(std::string_view text, const Key& key) {
    bool ascii = true;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    if (ascii) {
        std::string out(text);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) ^ key[i % key.size()]);
        return out;
    }
    // Other text (never written by us, but a file may hold anything): work on UTF-16 units.
    std::u16string units = ComText::ToUtf16(text);
    // Key units below 128 change only the low seven bits, so a unit of 128 or more stays there and
    // surrogates stay surrogates. The reverse pass therefore takes this branch again.
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(units[i] ^ key[i % key.size()]);
    return ComText::FromUtf16(units);
}

std::string KivPlayerPrefs::EncodeFile(const PlayerSaveData& data, const Key& key) {
    return Encrypt(data.ToJson(), key);
}

// The mark has to go before decoding, because key positions count from the first unit and an extra
// one would shift them all.
std::optional<PlayerSaveData> KivPlayerPrefs::DecodeFile(std::string_view fileText, const Key& key) {
    // A byte-order mark is not part of the text.
    if (fileText.size() >= 3 && fileText.substr(0, 3) == "\xEF\xBB\xBF") fileText.remove_prefix(3);
    return PlayerSaveData::FromJson(Decrypt(fileText, key));
}

// Every path leaves SaveData_ set, which data() relies on. A second call does nothing, so changes
// in memory are not overwritten by the file.
void KivPlayerPrefs::InitPlayerDatas() {
    if (SaveData_) return;
    eng::ReadResult r = world_.storage().Read(_DatasSaveFile);
    if (r.status == eng::ReadResult::Status::Ok) {
        if (auto parsed = DecodeFile(r.text, secretKey_)) {
            SaveData_ = std::move(*parsed);
            return;
        }
        eng::log::Error("KivPlayerPrefs -> the local file is damaged; the save is lost");
    } else if (r.status == eng::ReadResult::Status::Error) {
        // Not bad content but an unreadable file: keep it for a later run rather than replace
        // the player's progress with an empty record.
        eng::log::Error(
            "KivPlayerPrefs -> InitPlayerDatas : cannot read {} ({}); running on an empty store, the file is "
            "left as it is",
            _DatasSaveFile, r.error);
        SaveData_.emplace();
        // Nothing clears this flag, so writing resumes only with a new instance.
        writesSuspended_ = true;
        return;
    }
    // Reached when there is no file and when its content did not parse. The empty record is
    // written at once, replacing damaged content.
    SaveData_.emplace();
    SaveDatas();
}

void KivPlayerPrefs::SaveDatas() {
    if (!SaveData_) return;
    if (writesSuspended_) {
        if (!warnedSuspended_)
            eng::log::Warning(
                "KivPlayerPrefs -> SaveDatas : {} was unreadable at start; changes of this run are kept in "
                "memory only",
                _DatasSaveFile);
        warnedSuspended_ = true;
        return;
    }
    auto& storage = world_.storage();
    // On failure the record in memory keeps the change, so the next successful write includes it.
    if (storage.Write(_DatasSaveFile, EncodeFile(*SaveData_, secretKey_))) {
        // Clearing the flag lets a later run of failures be logged again.
        writeFailed_ = false;
        world_.system().saveFailing = false;
        return;
    }
    world_.system().saveFailing = true;  // the player is told; the next change writes again
    // Once per run of failures (an unwritable folder fails every change the same way).
    if (!writeFailed_)
        eng::log::Error("KivPlayerPrefs -> SaveDatas : writing {} failed ({}); the previous file is kept",
                        _DatasSaveFile, storage.lastError());
    writeFailed_ = true;
}

PlayerSaveData& KivPlayerPrefs::data() {
    if (!SaveData_) InitPlayerDatas();
    return *SaveData_;
}

bool KivPlayerPrefs::HasData(const std::string& key) const {
    if (!SaveData_) return false;
    return SaveData_->AllIntDatas.Contains(key) || SaveData_->AllFloatDatas.Contains(key) ||
           SaveData_->AllStringDatas.Contains(key);
}

// The same name may exist under several types, so all three tables are cleared. The engine's copy
// must go too, or the next read would bring the value back.
void KivPlayerPrefs::DeleteData(const std::string& key) {
    auto& d = data();
    d.AllIntDatas.Erase(key);
    d.AllFloatDatas.Erase(key);
    d.AllStringDatas.Erase(key);
    auto& prefs = world_.prefs();
    if (prefs.HasKey(key)) prefs.DeleteKey(key);
    SaveDatas();
}

void KivPlayerPrefs::DeleteDatas() {
    auto& d = data();
    d.AllIntDatas.Clear();
    d.AllFloatDatas.Clear();
    d.AllStringDatas.Clear();
    // Without this, old engine values would return to the emptied record as soon as they were
    // read.
    world_.prefs().DeleteAll();
    SaveDatas();
}

namespace {
// A value the save file lacks is taken once from the engine's prefs (`fromPrefs`) and kept in the save
// file (`keep`); the default when neither has it.
template <class T, class FromPrefs, class Keep>
T SavedOrFromPrefs(eng::Prefs& prefs, const std::string& key, const T& def, FromPrefs fromPrefs, Keep keep) {
    // The default is not stored, so a later call with a different default gets that one.
    if (!prefs.HasKey(key)) return def;
    T v = fromPrefs();
    keep(v);
    return v;
}
}  // namespace

// Only the int table is searched: a value saved under the same name as a float or string is not
// seen here.
int KivPlayerPrefs::GetIntData(const std::string& key, int def) {
    // Every stored number is read within its key's range (GameSaveRanges.h), and written so.
    if (const int32_t* v = data().AllIntDatas.Find(key)) return GameSaveKeys::ClampInt(key, *v);
    return SavedOrFromPrefs(
        world_.prefs(), key, def, [&] { return world_.prefs().GetInt(key, 0); },
        [&](int v) { SetIntData(key, v); });
}

void KivPlayerPrefs::SetIntData(const std::string& key, int value) {
    data().AllIntDatas.Set(key, GameSaveKeys::ClampInt(key, value));
    SaveDatas();
}

// The record holds doubles; ClampFloat brings the value into the key's range as a float.
float KivPlayerPrefs::GetFloatData(const std::string& key, float def) {
    if (const double* v = data().AllFloatDatas.Find(key)) return GameSaveKeys::ClampFloat(key, *v);
    return SavedOrFromPrefs(
        world_.prefs(), key, def, [&] { return world_.prefs().GetFloat(key, 0); },
        [&](float v) { SetFloatData(key, v); });
}

void KivPlayerPrefs::SetFloatData(const std::string& key, float value) {
    data().AllFloatDatas.Set(key, static_cast<double>(GameSaveKeys::ClampFloat(key, value)));
    SaveDatas();
}

// Strings have no range, so they are returned and stored unchanged.
std::string KivPlayerPrefs::GetStringData(const std::string& key, const std::string& def) {
    if (const std::string* v = data().AllStringDatas.Find(key)) return *v;
    return SavedOrFromPrefs(
        world_.prefs(), key, def, [&] { return world_.prefs().GetString(key, ""); },
        [&](const std::string& v) { SetStringData(key, v); });
}

void KivPlayerPrefs::SetStringData(const std::string& key, const std::string& value) {
    data().AllStringDatas.Set(key, value);
    SaveDatas();
}

// The static functions from here on only forward; the first call in a world also loads the file.
int KivPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Instance().GetIntData(key, defaultValue);
}
void KivPlayerPrefs::SetInt(const std::string& key, int value) {
    Instance().SetIntData(key, value);
}
float KivPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Instance().GetFloatData(key, defaultValue);
}
void KivPlayerPrefs::SetFloat(const std::string& key, float value) {
    Instance().SetFloatData(key, value);
}
std::string KivPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Instance().GetStringData(key, defaultValue);
}
void KivPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Instance().SetStringData(key, value);
}
bool KivPlayerPrefs::HasKey(const std::string& key) {
    return Instance().HasData(key);
}
void KivPlayerPrefs::DeleteKey(const std::string& key) {
    Instance().DeleteData(key);
}
void KivPlayerPrefs::DeleteAll() {
    Instance().DeleteDatas();
}
// Setters and deletes save by themselves, so this mainly serves to retry after a failed write.
void KivPlayerPrefs::Save() {
    Instance().SaveDatas();
}
