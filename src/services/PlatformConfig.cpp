#include "services/PlatformConfig.h"

#include <fmt/format.h>

#include "platform/core/EnumNames.h"
#include "platform/templates/Templates.h"

namespace KivFramework {

using Json = nlohmann::ordered_json;

constexpr eng::EnumName<DeviceType> kDeviceTypeNames[] = {
    {DeviceType::iOS, "iOS"},     {DeviceType::Android, "Android"}, {DeviceType::PC_Mac, "PC_Mac"},
    {DeviceType::PS4, "PS4"},     {DeviceType::PS5, "PS5"},         {DeviceType::Xbox, "Xbox"},
    {DeviceType::WebGL, "WebGL"},
};

std::string DeviceTypeName(DeviceType d) {
    return eng::NameOf(kDeviceTypeNames, d, "");
}

constexpr eng::EnumName<SDK_Type> kSdkTypeNames[] = {
    {SDK_Type::Sdk0, "Sdk0"},     {SDK_Type::Sdk10, "Sdk10"},   {SDK_Type::Sdk20, "Sdk20"},
    {SDK_Type::Sdk100, "Sdk100"}, {SDK_Type::Sdk110, "Sdk110"}, {SDK_Type::Sdk200, "Sdk200"},
};

std::string SdkTypeName(SDK_Type t) {
    return eng::NameOf(kSdkTypeNames, t, "");
}

std::string PlatformConfig::GetFileName() const {
    std::string device = DeviceTypeName(Device);
    if (device.empty()) device = std::to_string(static_cast<int>(Device));
    return fmt::format("{}_{}_{}", device, Publisher, Chanel);
}

namespace {

// Reads one member with the templates' value reader; null or absent leaves the default, a wrong
// type is noted in problems.
struct Reader {
    const Json& j;
    std::string where;
    std::vector<std::string>* problems;

    template <class T>
    bool Get(const char* key, T& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return false;
        if (eng::TemplateContext::ReadValue(*it, out)) return true;
        if (problems) problems->push_back(where + key);
        return false;
    }
    void Get(const char* key, std::optional<std::string>& out) {
        std::string v;
        if (Get(key, v)) out = std::move(v);
    }
    void Get(const char* key, SecretText& out) {
        std::string v;
        if (Get(key, v) && !v.empty()) out = SecretText(std::move(v));
    }
};

SDK_Config ParseSdk(const Json& j, const std::string& where, std::vector<std::string>* problems) {
    SDK_Config c;
    if (!j.is_object()) {
        if (problems) problems->push_back(where);
        return c;
    }
    Reader r{j, where, problems};
    r.Get("Type", c.Type);
    r.Get("Enable", c.Enable);
    r.Get("Sandbox", c.Sandbox);
    r.Get("Version", c.Version);
    r.Get("AppId", c.AppId);
    r.Get("AppSecret", c.AppSecret);
    r.Get("Chanel", c.Chanel);
    r.Get("AppName", c.AppName);
    r.Get("AddDef", c.AddDef);
    r.Get("AdId_Rv_1", c.AdId_Rv_1);
    r.Get("AdId_Rv_2", c.AdId_Rv_2);
    r.Get("AdId_Banner", c.AdId_Banner);
    r.Get("AdId_PageStatic", c.AdId_PageStatic);
    r.Get("AdId_PageVideo", c.AdId_PageVideo);
    r.Get("AdId_Splash", c.AdId_Splash);
    r.Get("AdId_Feed", c.AdId_Feed);
    return c;
}

}  // namespace

std::optional<PlatformConfig> PlatformConfig::Parse(const std::string& text,
                                                    std::vector<std::string>* problems) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlatformConfig c;
    Reader r{j, "", problems};
    r.Get("Device", c.Device);
    r.Get("Publisher", c.Publisher);
    r.Get("Chanel", c.Chanel);
    r.Get("bundleId", c.bundleId);
    r.Get("VersionStr", c.VersionStr);
    r.Get("VersionCode", c.VersionCode);
    r.Get("iconFolder", c.iconFolder);
    r.Get("addDefs", c.addDefs);
    r.Get("CompanyName", c.CompanyName);
    r.Get("ProductName", c.ProductName);
    r.Get("targetSdk", c.targetSdk);
    r.Get("WithArmv7", c.WithArmv7);
    r.Get("WithArmv64", c.WithArmv64);
    r.Get("keystoreName", c.keystoreName);
    r.Get("keystorePass", c.keystorePass);
    r.Get("keyaliasName", c.keyaliasName);
    r.Get("keyaliasPass", c.keyaliasPass);
    r.Get("PolicyWebHost", c.PolicyWebHost);
    r.Get("AndroidStoreHost", c.AndroidStoreHost);
    r.Get("IosStoreHost", c.IosStoreHost);
    if (auto it = j.find("SdkConfigDic"); it != j.end() && !it->is_null()) {
        if (it->is_object()) {
            for (auto& [key, value] : it->items())
                c.SdkConfigDic.emplace_back(key, ParseSdk(value, "SdkConfigDic." + key + ".", problems));
        } else if (problems) {
            problems->push_back("SdkConfigDic");
        }
    }
    if (auto it = j.find("FileHandlers"); it != j.end() && !it->is_null()) {
        if (it->is_array()) {
            int i = 0;
            for (auto& fh : *it) {
                std::string where = fmt::format("FileHandlers[{}].", i++);
                FileHandler h;
                if (fh.is_object()) {
                    Reader fr{fh, where, problems};
                    fr.Get("IsDirectory", h.IsDirectory);
                    fr.Get("From", h.From);
                    fr.Get("To", h.To);
                    fr.Get("Prefab", h.Prefab);
                    fr.Get("AddDef", h.AddDef);
                } else if (problems) {
                    problems->push_back(where);
                }
                c.FileHandlers.push_back(std::move(h));
            }
        } else if (problems) {
            problems->push_back("FileHandlers");
        }
    }
    return c;
}

Json PlatformConfig::ToJson(bool withSecrets) const {
    auto secret = [&](const SecretText& s) { return withSecrets ? s.reveal() : s.masked(); };
    auto opt = [](const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); };
    Json j;
    j["Device"] = static_cast<int>(Device);
    j["Publisher"] = Publisher;
    j["Chanel"] = Chanel;
    j["bundleId"] = bundleId;
    j["VersionStr"] = VersionStr;
    j["VersionCode"] = VersionCode;
    j["iconFolder"] = iconFolder;
    j["addDefs"] = addDefs;
    j["CompanyName"] = CompanyName;
    j["ProductName"] = ProductName;
    j["targetSdk"] = targetSdk;
    j["WithArmv7"] = WithArmv7;
    j["WithArmv64"] = WithArmv64;
    j["keystoreName"] = keystoreName;
    j["keystorePass"] = secret(keystorePass);
    j["keyaliasName"] = keyaliasName;
    j["keyaliasPass"] = secret(keyaliasPass);
    j["PolicyWebHost"] = PolicyWebHost;
    j["AndroidStoreHost"] = AndroidStoreHost;
    j["IosStoreHost"] = IosStoreHost;
    Json sdks = Json::object();
    for (auto& [key, s] : SdkConfigDic) {
        Json e;
        e["Type"] = static_cast<int>(s.Type);
        e["Enable"] = s.Enable;
        e["Sandbox"] = s.Sandbox;
        e["Version"] = s.Version;
        e["AppId"] = opt(s.AppId);
        e["AppSecret"] = opt(s.AppSecret);
        e["Chanel"] = opt(s.Chanel);
        e["AppName"] = opt(s.AppName);
        e["AddDef"] = s.AddDef;
        e["AdId_Rv_1"] = opt(s.AdId_Rv_1);
        e["AdId_Rv_2"] = opt(s.AdId_Rv_2);
        e["AdId_Banner"] = opt(s.AdId_Banner);
        e["AdId_PageStatic"] = opt(s.AdId_PageStatic);
        e["AdId_PageVideo"] = opt(s.AdId_PageVideo);
        e["AdId_Splash"] = opt(s.AdId_Splash);
        e["AdId_Feed"] = opt(s.AdId_Feed);
        sdks[key] = std::move(e);
    }
    j["SdkConfigDic"] = std::move(sdks);
    Json fhs = Json::array();
    for (auto& h : FileHandlers)
        fhs.push_back({{"IsDirectory", h.IsDirectory},
                       {"From", h.From},
                       {"To", h.To},
                       {"Prefab", h.Prefab},
                       {"AddDef", h.AddDef}});
    j["FileHandlers"] = std::move(fhs);
    return j;
}

std::string ExtensionMethods::GetPrefab(SDK_Type type) {
    std::string name = SdkTypeName(type);
    return name.empty() ? "" : fmt::format("{}_Prefab", name);
}

std::string ExtensionMethods::GetKey(SDK_Type type) {
    return std::to_string(static_cast<int>(type));
}

void PlatformConfigHandler::ProcessSdkFiles(const PlatformConfig& /*config*/) {}

}  // namespace KivFramework
