#pragma once
// The file store's record: three typed dictionaries, separate name spaces, kept in insertion order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/ComOrderedMap.h"

struct PlayerSaveData {
    ComOrderedMap<std::string, int32_t> AllIntDatas;
    ComOrderedMap<std::string, double> AllFloatDatas;  // 32-bit floats widened on write
    ComOrderedMap<std::string, std::string> AllStringDatas;

    bool operator==(const PlayerSaveData& o) const;

    // Compact JSON: {"AllIntDatas":{..},"AllFloatDatas":{..},"AllStringDatas":{..}}, pure 7-bit
    // text (other characters are escaped), whole floats with ".0".
    std::string ToJson() const;
    // The record in a JSON text; a missing or null member is an empty dictionary. nullopt when the
    // text is not such a record (bad JSON, not an object, a member or value of the wrong type).
    static std::optional<PlayerSaveData> FromJson(std::string_view text);

    // A double as the save file writes it: the shortest text that reads back to the same value,
    // exponent form from 1e15 up and below 1e-4 ("1E+15", "1E-05"), ".0" added to whole values.
    // Non-finite values are written as the strings "NaN", "Infinity", "-Infinity".
    static std::string FormatFloat(double v);
};
