#include "services/PlatformConfig.h"

#include <fmt/format.h>

namespace KivFramework {

using Json = nlohmann::ordered_json;

std::string DeviceTypeName(DeviceType d) {
    switch (d) {
        case DeviceType::iOS:
            return "iOS";
        case DeviceType::Android:
            return "Android";
        case DeviceType::PC_Mac:
            return "PC_Mac";
        case DeviceType::PS4:
            return "PS4";
        case DeviceType::PS5:
            return "PS5";
        case DeviceType::Xbox:
            return "Xbox";
        case DeviceType::WebGL:
            return "WebGL";
    }
    return "";
}

std::string SdkTypeName(SDK_Type t) {
    switch (t) {
        case SDK_Type::Sdk0:
            return "Sdk0";
        case SDK_Type::Sdk10:
            return "Sdk10";
        case SDK_Type::Sdk20:
            return "Sdk20";
        case SDK_Type::Sdk100:
            return "Sdk100";
        case SDK_Type::Sdk110:
            return "Sdk110";
        case SDK_Type::Sdk200:
            return "Sdk200";
    }
    return "";
}

std::string PlatformConfig::GetFileName() const {
    std::string device = DeviceTypeName(Device);
    if (device.empty()) device = std::to_string(static_cast<int>(Device));
    return fmt::format("{}_{}_{}", device, Publisher, Chanel);
}

namespace {

struct Reader {
    const Json& j;
    std::string where;
    std::vector<std::string>* problems;

    void Bad(const char* key) {
        if (problems) problems->push_back(where + key);
    }
    void Str(const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Bad(key);
    }
    void OptStr(const char* key, std::optional<std::string>& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Bad(key);
    }
    void Secret(const char* key, SecretText& out) {
        std::string v;
        Str(key, v);
        if (!v.empty()) out = SecretText(std::move(v));
    }
    void Bool(const char* key, bool& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        if (it->is_boolean())
            out = it->get<bool>();
        else
            Bad(key);
    }
    void Int(const char* key, int& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        if (it->is_number_integer())
            out = it->get<int>();
        else
            Bad(key);
    }
    template <class E>
    void Enum(const char* key, E& out) {
        int v = static_cast<int>(out);
        Int(key, v);
        out = static_cast<E>(v);
    }
};

SDK_Config ParseSdk(const Json& j, const std::string& where, std::vector<std::string>* problems) {
    SDK_Config c;
    if (!j.is_object()) {
        if (problems) problems->push_back(where);
        return c;
    }
    Reader r{j, where, problems};
    r.Enum("Type", c.Type);
    r.Bool("Enable", c.Enable);
    r.Bool("Sandbox", c.Sandbox);
    r.Str("Version", c.Version);
    r.OptStr("AppId", c.AppId);
    r.OptStr("AppSecret", c.AppSecret);
    r.OptStr("Chanel", c.Chanel);
    r.OptStr("AppName", c.AppName);
    r.Str("AddDef", c.AddDef);
    r.OptStr("AdId_Rv_1", c.AdId_Rv_1);
    r.OptStr("AdId_Rv_2", c.AdId_Rv_2);
    r.OptStr("AdId_Banner", c.AdId_Banner);
    r.OptStr("AdId_PageStatic", c.AdId_PageStatic);
    r.OptStr("AdId_PageVideo", c.AdId_PageVideo);
    r.OptStr("AdId_Splash", c.AdId_Splash);
    r.OptStr("AdId_Feed", c.AdId_Feed);
    return c;
}

}  // namespace

std::optional<PlatformConfig> PlatformConfig::Parse(const std::string& text,
                                                    std::vector<std::string>* problems) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlatformConfig c;
    Reader r{j, "", problems};
    r.Enum("Device", c.Device);
    r.Str("Publisher", c.Publisher);
    r.Str("Chanel", c.Chanel);
    r.Str("bundleId", c.bundleId);
    r.Str("VersionStr", c.VersionStr);
    r.Int("VersionCode", c.VersionCode);
    r.Str("iconFolder", c.iconFolder);
    r.Str("addDefs", c.addDefs);
    r.Str("CompanyName", c.CompanyName);
    r.Str("ProductName", c.ProductName);
    r.Int("targetSdk", c.targetSdk);
    r.Bool("WithArmv7", c.WithArmv7);
    r.Bool("WithArmv64", c.WithArmv64);
    r.Str("keystoreName", c.keystoreName);
    r.Secret("keystorePass", c.keystorePass);
    r.Str("keyaliasName", c.keyaliasName);
    r.Secret("keyaliasPass", c.keyaliasPass);
    r.Str("PolicyWebHost", c.PolicyWebHost);
    r.Str("AndroidStoreHost", c.AndroidStoreHost);
    r.Str("IosStoreHost", c.IosStoreHost);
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
                    fr.Bool("IsDirectory", h.IsDirectory);
                    fr.Str("From", h.From);
                    fr.Str("To", h.To);
                    fr.Str("Prefab", h.Prefab);
                    fr.Str("AddDef", h.AddDef);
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
