/*
 * Turns the three-dictionary save record into compact JSON and back. Writing walks the
 * dictionaries in order, escaping each key and passing the value to a writer for its type. Reading
 * is event driven: the parser calls RecordReader, which tracks nesting with two counters and puts
 * each scalar into the dictionary chosen by the last root key. An entry of the wrong type costs
 * only itself, while a broken structure fails the whole load. FormatFloat and ReadFloat share the
 * strings for non-finite values, so the two must change together.
 */
#include "data/PlayerSaveData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "data/ComText.h"
#include "platform/core/CharConv.h"

namespace {

// Writes s as a quoted JSON string. Mixed text goes through UTF-16, so a character above U+FFFF
// comes out as two escapes, its surrogate pair.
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
    // One high byte sends the whole string through the UTF-16 conversion; pure ASCII text skips
    // that cost.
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
                // JSON forbids raw characters below 0x20. 0x7F would be legal, but is escaped too,
                // so no control character reaches the output.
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
            // ASCII units return to plain, so quotes, backslashes and control characters inside
            // mixed text still get their escapes.
            if (u < 0x80)
                plain(static_cast<char>(u));
            else
                unit(u);
        }
    }
    out += '"';
}

// Appends one "name":{...} member. The name is written unescaped, so it must need no escaping, and
// the callback must append exactly one JSON value. An empty dictionary gives "name":{}.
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

// Reads the record straight from the parser's events into the three dictionaries, so a load costs
// one lookup per key (a JSON document object of a big file would look each key up linearly).
class RecordReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit RecordReader(PlayerSaveData& d) : data_(d) {}

    bool null() override {
        if (depth_ == 1 && skip_ == 0) return true;  // a null member is an empty dictionary
        // A null inside a dictionary has no usable kind, so that entry is dropped; a null as the
        // whole document fails the parse.
        return Scalar(Value{});
    }
    bool boolean(bool) override { return Scalar(Value{}); }
    bool number_integer(number_integer_t v) override {
        Value x;
        x.kind = Value::Int;
        x.i = v;
        return Scalar(x);
    }
    bool number_unsigned(number_unsigned_t v) override {
        Value x;
        x.kind = Value::Unsigned;
        x.u = v;
        return Scalar(x);
    }
    bool number_float(number_float_t v, const string_t&) override {
        Value x;
        x.kind = Value::Float;
        x.d = v;
        return Scalar(x);
    }
    bool string(string_t& v) override {
        Value x;
        x.kind = Value::String;
        // Borrows the parser's string without a copy; Scalar reads it before this callback
        // returns.
        x.s = &v;
        return Scalar(x);
    }
    bool binary(binary_t&) override { return false; }

    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }

    bool key(string_t& k) override {
        // Keys inside a skipped value must not overwrite member_ or key_, which describe the place
        // the reader comes back to.
        if (skip_ > 0) return true;
        if (depth_ == 1) {
            member_ = k == "AllIntDatas"      ? Member::Ints
                      : k == "AllFloatDatas"  ? Member::Floats
                      : k == "AllStringDatas" ? Member::Strings
                                              : Member::Other;
            // A repeated member replaces the earlier one, as a JSON reader keeps the last value.
            if (member_ == Member::Ints) data_.AllIntDatas.Clear();
            if (member_ == Member::Floats) data_.AllFloatDatas.Clear();
            if (member_ == Member::Strings) data_.AllStringDatas.Clear();
            return true;
        }
        // Kept for the scalar event that follows. The parser passes a mutable string, which a SAX
        // handler may move from.
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
    bool rootWasObject() const { return rootObject_; }

private:
    // One carrier for the scalar kinds, so the nesting rules live in Scalar alone. Only the field
    // that matches kind is meaningful; nulls and booleans stay Other.
    struct Value {
        enum Kind { Other, Int, Unsigned, Float, String } kind = Other;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
        const std::string* s = nullptr;
    };
    enum class Member { Ints, Floats, Strings, Other };

    // depth_: 0 outside, 1 inside the root object, 2 inside one of its members. skip_ counts the
    // levels of a member we do not know (read and ignored).
    bool Open(bool object) {
        // Inside a skipped value only the level is counted. For an unknown member holding
        // {"a":[1]}, skip_ goes 1, 2, 1, 0 while depth_ stays 1.
        if (skip_ > 0) return ++skip_, true;
        if (depth_ == 0) {
            if (!object) return false;
            rootObject_ = true;
            depth_ = 1;
            return true;
        }
        if (depth_ == 1) {
            if (member_ == Member::Other) return skip_ = 1, true;
            if (!object) return false;  // a dictionary must be an object
            depth_ = 2;
            return true;
        }
        // An object or array in place of a dictionary's value: that entry is skipped alone.
        skip_ = 1;
        return true;
    }
    bool Close() {
        // Skipped levels unwind before depth_, mirroring Open. Objects and arrays share the
        // counters because the parser has already matched their brackets.
        if (skip_ > 0) return --skip_, true;
        --depth_;
        return true;
    }
    // The result steers the parser: true goes on, even when the value was dropped, and false
    // aborts the whole load.
    bool Scalar(const Value& v) {
        if (skip_ > 0) return true;
        if (depth_ == 0) return false;                     // the root must be an object
        if (depth_ == 1) return member_ == Member::Other;  // a known member that is not an object
        // One entry of the wrong type (or a number beyond its type) is dropped or saturated alone:
        // the rest of the player's record is kept.
        switch (member_) {
            case Member::Ints: {
                int32_t out;
                // out is uninitialised until ReadInt returns true, so a refused value must not
                // reach Set.
                if (ReadInt(v, out)) data_.AllIntDatas.Set(key_, out);
                return true;
            }
            case Member::Floats: {
                double out;
                if (ReadFloat(v, out)) data_.AllFloatDatas.Set(key_, out);
                return true;
            }
            case Member::Strings:
                if (v.kind == Value::String) data_.AllStringDatas.Set(key_, *v.s);
                return true;
            case Member::Other:
                return true;
        }
        return false;
    }

    // Integers beyond 32 bits saturate: 3000000000 becomes 2147483647. Floats outside the range,
    // or with a fraction such as 5.5, are refused instead.
    static bool ReadInt(const Value& v, int32_t& out) {
        constexpr auto lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
        switch (v.kind) {
            case Value::Int:
                // The clamp runs in 64 bits before the narrowing, so -3000000000 becomes
                // -2147483648 and does not wrap.
                out = static_cast<int32_t>(std::clamp<int64_t>(v.i, lo, hi));
                return true;
            case Value::Unsigned:
                out = static_cast<int32_t>(std::min<uint64_t>(v.u, static_cast<uint64_t>(hi)));
                return true;
            // The range test comes before the cast because converting an out-of-range double to
            // int is undefined. Its negated form also rejects NaN, for which both comparisons are
            // false.
            case Value::Float:
                // A whole number written as a float ("5.0") still is that int.
                if (!(v.d >= lo && v.d <= hi) || v.d != std::floor(v.d)) return false;
                out = static_cast<int32_t>(v.d);
                return true;
            default:
                return false;
        }
    }
    // Integers are accepted because a whole float may be written without a fraction; above 2^53
    // they round to a nearby double.
    static bool ReadFloat(const Value& v, double& out) {
        switch (v.kind) {
            case Value::Int:
                out = static_cast<double>(v.i);
                return true;
            case Value::Unsigned:
                out = static_cast<double>(v.u);
                return true;
            case Value::Float:
                out = v.d;
                return true;
            case Value::String:
                // These are the texts FormatFloat writes for values JSON has no number for. Other
                // strings are refused and their entry is dropped.
                if (*v.s == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
                if (*v.s == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
                if (*v.s == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
                return false;
            default:
                return false;
        }
    }

    // Filled in place, so a parse that fails midway leaves part of a record here. The object must
    // outlive the reader.
    PlayerSaveData& data_;
    int depth_ = 0;
    int skip_ = 0;
    bool rootObject_ = false;
    Member member_ = Member::Other;
    std::string key_;
};

}  // namespace

bool PlayerSaveData::operator==(const PlayerSaveData& o) const {
    if (!(AllIntDatas == o.AllIntDatas) || !(AllStringDatas == o.AllStringDatas)) return false;
    if (AllFloatDatas.size() != o.AllFloatDatas.size()) return false;
    // NaN compares unequal to itself; a NaN on both sides is the same stored value here.
    for (size_t i = 0; i < AllFloatDatas.size(); ++i) {
        // Floats are compared position by position, so the same entries in another order make the
        // records unequal.
        const auto& a = AllFloatDatas.entries()[i];
        const auto& b = o.AllFloatDatas.entries()[i];
        if (a.first != b.first) return false;
        if (!(a.second == b.second || (std::isnan(a.second) && std::isnan(b.second)))) return false;
    }
    return true;
}

// Rebuilds the text from the digits and the exponent. 1234.5 arrives as "1.2345e+03", giving
// digits "12345" and exp 3; four digits go before the point, hence "1234.5".
std::string PlayerSaveData::FormatFloat(double v) {
    // The quotes belong to the result, as ToJson appends it unchanged and JSON has no literal for
    // these values.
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
    // Returns after the sign has been placed, so a minus on zero is kept as "-0.0".
    if (v == 0) return out + "0.0";
    // At least two exponent digits are written: 1.5e15 gives "1.5E+15" and 0.00001 gives "1E-05".
    // A single digit gets no decimal point.
    if (exp >= 15 || exp < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        char eb[16];
        std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
        return out + eb;
    }
    if (exp < 0) {
        // Zeros fill the gap after the point: 0.00012 has exp -4 and digits "12", so three zeros
        // give "0.00012".
        out += "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
        return out;
    }
    size_t intLen = static_cast<size_t>(exp) + 1;
    // Too few digits for the integer part are padded: 100 has digits "1" and intLen 3, giving
    // "100.0".
    if (digits.size() <= intLen) {
        out += digits + std::string(intLen - digits.size(), '0') + ".0";
    } else {
        out += digits.substr(0, intLen) + "." + digits.substr(intLen);
    }
    return out;
}

std::string PlayerSaveData::ToJson() const {
    std::string out;
    // An estimate that saves reallocations: an empty record takes 57 characters, and longer
    // entries simply make the string grow.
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
    PlayerSaveData data;
    RecordReader reader(data);
    // sax_parse returns false for bad syntax, for trailing text and when a reader callback refuses
    // an event. The partly filled data is then discarded.
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &reader) || !reader.rootWasObject())
        return std::nullopt;
    return data;
}
