#pragma once
// The file store: typed values (int, float, string) in one record, written as the scrambled JSON
// file "PlayerDatas.data" in the data folder after every change. Keys it does not hold yet are
// taken over from the engine preference store on their first read.
//
// The file is replaced atomically (temp file, flush, rename), so a crash during a write leaves
// the previous file whole. A file that cannot be read at all (an I/O error, not bad content) is
// left in place: the game runs on an empty store for this run and does not write over it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/PlayerSaveData.h"

namespace eng {
class World;
}

class KivPlayerPrefs {
public:
    static constexpr const char* _DatasSaveFile = "PlayerDatas.data";
    using Key = std::array<char16_t, 15>;
    // The scrambling key is a setting ("SaveFileKey" of GlobalSettingData); this is its value in
    // the shipped settings, used when the setting is absent. Every unit is below 32, so scrambled
    // 7-bit text stays printable 7-bit text and the file is valid single-byte UTF-8. A setting
    // must hold 15 units below 128 (so every scrambled unit stays below 128 too).
    static constexpr Key kBuildSecretKey = {0x13, 0x07, 0x1C, 0x0B, 0x19, 0x02, 0x1E, 0x0D,
                                            0x15, 0x08, 0x1A, 0x04, 0x11, 0x0F, 0x17};

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // Whether the file store holds the key as any type; the engine store is not consulted.
    static bool HasKey(const std::string& key);
    // Removes the key from the file store and from the engine store.
    static void DeleteKey(const std::string& key);
    // Empties the file store and the whole engine store.
    static void DeleteAll();
    static void Save();

    // The singleton of the current world, created and loaded on first use (reset at teardown).
    static KivPlayerPrefs& Instance();
    void InitPlayerDatas();
    const std::optional<PlayerSaveData>& SaveData() const { return SaveData_; }
    // True when the file could not be read this run and is being left alone.
    bool writesSuspended() const { return writesSuspended_; }

    // The key in use: the settings' one, or the build's.
    const Key& _SecretKey() const { return secretKey_; }
    // The key the settings give (checked), else the build's key.
    static Key KeyFromSettings();

    // The scrambling: unit i of the UTF-16 text XOR key[i % 15]. Encrypt and Decrypt are the same.
    static std::string Encrypt(std::string_view text, const Key& key = kBuildSecretKey);
    static std::string Decrypt(std::string_view text, const Key& key = kBuildSecretKey) {
        return Encrypt(text, key);
    }
    // The file's text as written, and the record in a file's text (nullopt when it does not parse).
    static std::string EncodeFile(const PlayerSaveData& data, const Key& key = kBuildSecretKey);
    static std::optional<PlayerSaveData> DecodeFile(std::string_view fileText,
                                                    const Key& key = kBuildSecretKey);

private:
    struct Token {};

public:
    // Made only by Instance() (the token is private).
    KivPlayerPrefs(eng::World& world, Token) : world_(world) {}

private:
    void SaveDatas();
    bool HasData(const std::string& key) const;
    void DeleteData(const std::string& key);
    void DeleteDatas();
    int GetIntData(const std::string& key, int def);
    void SetIntData(const std::string& key, int value);
    float GetFloatData(const std::string& key, float def);
    void SetFloatData(const std::string& key, float value);
    std::string GetStringData(const std::string& key, const std::string& def);
    void SetStringData(const std::string& key, const std::string& value);
    PlayerSaveData& data();

    eng::World& world_;
    Key secretKey_ = kBuildSecretKey;
    std::optional<PlayerSaveData> SaveData_;
    bool writesSuspended_ = false;
    bool warnedSuspended_ = false;
    bool writeFailed_ = false;  // logged once until a write succeeds again
};
