#pragma once
// The platform configuration "AppPlatformConfig": which SDK objects and file-handler objects a
// build carries, its version code, publisher and channel. Most fields serve the packaging step and
// are read and ignored at run time.
//
// The two signing passwords are build secrets: they are held as SecretText, which never prints its
// value (logs, dumps and the version view see "***"), and ToJson writes them back only when asked to.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentDecl.h"

namespace KivFramework {

enum class DeviceType { iOS = 0, Android = 10, PC_Mac = 20, PS4 = 30, PS5 = 40, Xbox = 50, WebGL = 60 };

// Sdk0, Sdk10: analytics; Sdk20: ad mediation; Sdk100, Sdk110: publisher platforms; Sdk200: the
// platform's purchase service (not used by this game).
enum class SDK_Type { Sdk0 = 0, Sdk10 = 10, Sdk20 = 20, Sdk100 = 100, Sdk110 = 110, Sdk200 = 200 };

// Enumeration names, "" for a value that is not a member.
std::string DeviceTypeName(DeviceType d);
std::string SdkTypeName(SDK_Type t);

// A secret that never shows its value by accident.
class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string v) : value_(std::move(v)) {}
    const std::string& reveal() const { return value_; }  // for the packaging step only
    bool empty() const { return value_.empty(); }
    std::string masked() const { return value_.empty() ? "" : "***"; }

private:
    std::string value_;
};

struct SDK_Config {
    SDK_Type Type = SDK_Type::Sdk0;
    bool Enable = false;
    bool Sandbox = false;
    std::string Version;
    std::optional<std::string> AppId, AppSecret, Chanel, AppName;
    std::string AddDef;
    std::optional<std::string> AdId_Rv_1, AdId_Rv_2, AdId_Banner, AdId_PageStatic, AdId_PageVideo,
        AdId_Splash, AdId_Feed;
    // The file's members, in its order.
    ENG_FIELDS(Type, Enable, Sandbox, Version, AppId, AppSecret, Chanel, AppName, AddDef, AdId_Rv_1,
               AdId_Rv_2, AdId_Banner, AdId_PageStatic, AdId_PageVideo, AdId_Splash, AdId_Feed)
};

struct FileHandler {
    bool IsDirectory = true;
    std::string From;
    std::string To;
    std::string Prefab;
    std::string AddDef;
    ENG_FIELDS(IsDirectory, From, To, Prefab, AddDef)
};

struct PlatformConfig {
    DeviceType Device = DeviceType::iOS;
    std::string Publisher;
    std::string Chanel;
    std::string bundleId;
    std::string VersionStr = "0.0.1";
    int VersionCode = 1;
    std::string iconFolder;
    std::string addDefs;
    std::string CompanyName;
    std::string ProductName;
    int targetSdk = 28;
    bool WithArmv7 = false;
    bool WithArmv64 = true;
    std::string keystoreName;
    SecretText keystorePass;
    std::string keyaliasName;
    SecretText keyaliasPass;
    // Scheme and host ("https://example.org") of the policy and terms pages and of the two app
    // stores' pages; empty: none (the game then shows its own copies of the policy and terms).
    std::string PolicyWebHost;
    std::string AndroidStoreHost;
    std::string IosStoreHost;
    // In the file's order (the key is ExtensionMethods::GetKey of the type; not read at run time).
    std::vector<std::pair<std::string, SDK_Config>> SdkConfigDic;
    std::vector<FileHandler> FileHandlers;
    // The file's plain members, in its order (the two lists above are read and written on their own).
    ENG_FIELDS(Device, Publisher, Chanel, bundleId, VersionStr, VersionCode, iconFolder, addDefs, CompanyName,
               ProductName, targetSdk, WithArmv7, WithArmv64, keystoreName, keystorePass, keyaliasName,
               keyaliasPass, PolicyWebHost, AndroidStoreHost, IosStoreHost)

    // "{Device}_{Publisher}_{Chanel}", such as "Android_pub_channel".
    std::string GetFileName() const;

    // Parses the file's JSON object; absent members keep their defaults, members of a wrong type
    // keep them too and are named in `problems`. nullopt when the text is not a JSON object.
    static std::optional<PlatformConfig> Parse(const std::string& text,
                                               std::vector<std::string>* problems = nullptr);
    // Back to the file format. Secrets are written masked unless withSecrets.
    nlohmann::ordered_json ToJson(bool withSecrets = false) const;
};

class ExtensionMethods {
public:
    // "{0}_Prefab" with the type's name when it is a member of SDK_Type, else "".
    static std::string GetPrefab(SDK_Type type);
    // The type's number as decimal text.
    static std::string GetKey(SDK_Type type);
};

class PlatformConfigHandler {
public:
    // Build-time work on the SDK files; nothing to do at run time.
    static void ProcessSdkFiles(const PlatformConfig& config);
};

}  // namespace KivFramework
