#include "data/PlayerSaveData.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/ComText.h"
#include "platform/core/CharConv.h"

namespace {

void AppendEscaped(std::string& out, std::string_view s) {
    static const char* kHex = "0123456789abcdef";
    out += '"';
    auto unit = [&](char16_t u) {
        out += "\\u";
        out += kHex[(u >> 12) & 15];
        out += kHex[(u >> 8) & 15];
        out += kHex[(u >> 4) & 15];
        out += kHex[u & 15];
    };
    bool ascii = true;
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    auto plain = [&](char c) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                    unit(static_cast<char16_t>(static_cast<unsigned char>(c)));
                else
                    out += c;
        }
    };
    if (ascii) {
        for (char c : s) plain(c);
    } else {
        // Non-ASCII as \uXXXX UTF-16 units, so the scrambled file stays single-byte text.
        for (char16_t u : ComText::ToUtf16(s)) {
            if (u < 0x80)
                plain(static_cast<char>(u));
            else
                unit(u);
        }
    }
    out += '"';
}

template <class V, class F>
void AppendDict(std::string& out, const char* name, const ComOrderedMap<std::string, V>& dict, F value) {
    out += '"';
    out += name;
    out += "\":{";
    bool first = true;
    for (const auto& [k, v] : dict) {
        if (!first) out += ',';
        first = false;
        AppendEscaped(out, k);
        out += ':';
        value(out, v);
    }
    out += '}';
}

using Json = nlohmann::ordered_json;

// Member `name` of the root: absent or null is an empty dictionary, anything but an object fails.
const Json* Member(const Json& root, const char* name, bool& ok) {
    auto it = root.find(name);
    if (it == root.end() || it->is_null()) return nullptr;
    if (!it->is_object()) ok = false;
    return ok ? &*it : nullptr;
}

bool ReadInt(const Json& v, int32_t& out) {
    if (v.is_number_integer()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
            out = static_cast<int32_t>(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return false;
        out = static_cast<int32_t>(i);
        return true;
    }
    if (v.is_number_float()) {
        // A whole number written as a float ("5.0") still is that int.
        double d = v.get<double>();
        if (!(d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max()) ||
            d != std::floor(d))
            return false;
        out = static_cast<int32_t>(d);
        return true;
    }
    return false;
}

bool ReadFloat(const Json& v, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        return true;
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
        if (s == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
        if (s == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
    }
    return false;
}

}  // namespace

bool PlayerSaveData::operator==(const PlayerSaveData& o) const {
    if (!(AllIntDatas == o.AllIntDatas) || !(AllStringDatas == o.AllStringDatas)) return false;
    if (AllFloatDatas.size() != o.AllFloatDatas.size()) return false;
    // NaN compares unequal to itself; a NaN on both sides is the same stored value here.
    for (size_t i = 0; i < AllFloatDatas.size(); ++i) {
        const auto& a = AllFloatDatas.entries()[i];
        const auto& b = o.AllFloatDatas.entries()[i];
        if (a.first != b.first) return false;
        if (!(a.second == b.second || (std::isnan(a.second) && std::isnan(b.second)))) return false;
    }
    return true;
}

std::string PlayerSaveData::FormatFloat(double v) {
    if (std::isnan(v)) return "\"NaN\"";
    if (std::isinf(v)) return v > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    // Shortest round-trip digits in scientific form: "d.ddddde[+-]XX".
    std::string sci = eng::ShortestScientific(v);
    size_t e = sci.find('e');
    std::string mant = sci.substr(0, e);
    int exp = std::stoi(sci.substr(e + 1));
    bool neg = !mant.empty() && mant[0] == '-';
    if (neg) mant.erase(0, 1);
    std::string digits;
    for (char c : mant)
        if (c != '.') digits += c;
    std::string out = neg ? "-" : "";
    if (v == 0) return out + "0.0";
    if (exp >= 15 || exp < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        return out + eb;
    }
    if (exp < 0) {
        out += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        return out;
    }
    size_t intLen = static_cast<size_t>(exp) + 1;
    if (digits.size() <= intLen) {
        out += digits + std::string(intLen - digits.size(), '0') + ".0";
    } else {
        out += digits.substr(0, intLen) + "." + digits.substr(intLen);
    }
    return out;
}

std::string PlayerSaveData::ToJson() const {
    std::string out;
    out.reserve(64 + 24 * (AllIntDatas.size() + AllFloatDatas.size() + AllStringDatas.size()));
    out += '{';
    AppendDict(out, "AllIntDatas", AllIntDatas, [](std::string& o, int32_t v) { o += std::to_string(v); });
    out += ',';
    AppendDict(out, "AllFloatDatas", AllFloatDatas, [](std::string& o, double v) { o += FormatFloat(v); });
    out += ',';
    AppendDict(out, "AllStringDatas", AllStringDatas,
               [](std::string& o, const std::string& v) { AppendEscaped(o, v); });
    out += '}';
    return out;
}

std::optional<PlayerSaveData> PlayerSaveData::FromJson(std::string_view text) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    PlayerSaveData data;
    bool ok = true;
    if (const Json* ints = Member(root, "AllIntDatas", ok)) {
        for (const auto& [k, v] : ints->items()) {
            int32_t i;
            if (!ReadInt(v, i)) return std::nullopt;
            data.AllIntDatas.Set(k, i);
        }
    }
    if (const Json* floats = Member(root, "AllFloatDatas", ok)) {
        for (const auto& [k, v] : floats->items()) {
            double d;
            if (!ReadFloat(v, d)) return std::nullopt;
            data.AllFloatDatas.Set(k, d);
        }
    }
    if (const Json* strings = Member(root, "AllStringDatas", ok)) {
        for (const auto& [k, v] : strings->items()) {
            if (!v.is_string()) return std::nullopt;
            data.AllStringDatas.Set(k, v.get<std::string>());
        }
    }
    if (!ok) return std::nullopt;
    return data;
}
