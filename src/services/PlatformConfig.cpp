/*
 * Turns the platform configuration's JSON text into a PlatformConfig and back. Parse and ToJson
 * both walk the plain members through VisitFields, with a Reader or a Writer choosing by overload
 * how each type of field is handled. The SDK dictionary and the file-handler list are handled
 * apart, entry by entry, with the same two helpers. The remaining functions derive file, prefab
 * and key names from the enumerations.
 */
#include "services/PlatformConfig.h"

#include <fmt/format.h>

#include "platform/core/EnumNames.h"
#include "platform/templates/Templates.h"

namespace KivFramework {

using Json = nlohmann::ordered_json;

// A device without a row here gets the empty name, and GetFileName then falls back to its number.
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
    // A number outside the enumeration still gives a distinct name: Device 15 with publisher pub
    // and channel ch gives 15_pub_ch.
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

    // Returns true only when a value was stored. A value that ReadValue refuses is recorded by its
    // full path, such as SdkConfigDic.10.Version.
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
    // An empty text is not stored, so the field keeps what it had.
    void Get(const char* key, SecretText& out) {
        std::string v;
        if (Get(key, v) && !v.empty()) out = SecretText(std::move(v));
    }
};

// Writes one member as the file has it: enums as numbers, an absent optional as null, a secret masked
// unless asked for in the clear.
struct Writer {
    Json& j;
    bool withSecrets;

    template <class T>
    void Put(const char* key, const T& v) {
        if constexpr (std::is_enum_v<T>)
            j[key] = static_cast<int>(v);
        else
            j[key] = v;
    }
    void Put(const char* key, const std::optional<std::string>& v) { j[key] = v ? Json(*v) : Json(nullptr); }
    // Masked output does not round-trip: parsing it again would make the three asterisks the
    // password itself.
    void Put(const char* key, const SecretText& s) { j[key] = withSecrets ? s.reveal() : s.masked(); }
};

auto ReadInto(Reader& r) {
    return [&r](const char* key, auto& field) { r.Get(key, field); };
}
// The members' visit of a config being written; it only reads them.
template <class Config>
void WriteAll(const Config& c, Writer& w) {
    const_cast<Config&>(c).VisitFields([&w](const char* key, const auto& field) { w.Put(key, field); });
}

// A value that is not an object, null included, is noted and yields a config of defaults, so the
// entry keeps its key and place.
SDK_Config ParseSdk(const Json& j, const std::string& where, std::vector<std::string>* problems) {
    SDK_Config c;
    if (!j.is_object()) {
        if (problems) problems->push_back(where);
        return c;
    }
    Reader r{j, where, problems};
    c.VisitFields(ReadInto(r));
    return c;
}

}  // namespace

std::optional<PlatformConfig> PlatformConfig::Parse(const std::string& text,
                                                    std::vector<std::string>* problems) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of
    // throwing.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PlatformConfig c;
    Reader r{j, "", problems};
    c.VisitFields(ReadInto(r));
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
                    h.VisitFields(ReadInto(fr));
                } else if (problems) {
                    problems->push_back(where);
                }
                // Appended even when the element was not an object, so an index in FileHandlers
                // equals the index in the file and in the paths noted in problems.
                c.FileHandlers.push_back(std::move(h));
            }
        } else if (problems) {
            problems->push_back("FileHandlers");
        }
    }
    return c;
}

Json PlatformConfig::ToJson(bool withSecrets) const {
    Json j;
    Writer w{j, withSecrets};
    WriteAll(*this, w);
    // Starts as an object because a default Json is null; with no SDK entries the member is then
    // written as an empty object.
    Json sdks = Json::object();
    for (auto& [key, s] : SdkConfigDic) {
        Json e;
        Writer ew{e, withSecrets};
        WriteAll(s, ew);
        // Entries that share a key collapse here: the later one replaces the earlier.
        sdks[key] = std::move(e);
    }
    j["SdkConfigDic"] = std::move(sdks);
    Json fhs = Json::array();
    for (auto& h : FileHandlers) {
        Json e;
        Writer hw{e, withSecrets};
        WriteAll(h, hw);
        fhs.push_back(std::move(e));
    }
    j["FileHandlers"] = std::move(fhs);
    return j;
}

std::string ExtensionMethods::GetPrefab(SDK_Type type) {
    std::string name = SdkTypeName(type);
    return name.empty() ? "" : fmt::format("{}_Prefab", name);
}

// Uses no name table, so Sdk10 gives 10 and a number outside the enumeration is still written out.
std::string ExtensionMethods::GetKey(SDK_Type type) {
    return std::to_string(static_cast<int>(type));
}

void PlatformConfigHandler::ProcessSdkFiles(const PlatformConfig& /*config*/) {}

}  // namespace KivFramework
