#pragma once
// Local date-times as the game stores them: text in one fixed pattern, "yyyy-MM-dd HH:mm:ss",
// independent of the device's locale, so a value written today reads back to the same second after
// a language or region change.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/System.h"

namespace ComDateTime {

using DateTime = eng::LocalDateTime;

// Years 1..9999, like the date range the stored texts can hold.
DateTime Make(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
DateTime FromEpoch(int64_t localEpochSeconds);
// The earliest representable date-time, 0001-01-01 00:00:00.
DateTime MinValue();
DateTime MaxValue();
DateTime AddSeconds(const DateTime& t, int64_t seconds);
DateTime AddDays(const DateTime& t, int days);
// Midnight of the same day.
DateTime DatePart(const DateTime& t);

std::string ToText(const DateTime& t);
// Strict: exactly the stored pattern with a real calendar date; nullopt otherwise.
std::optional<DateTime> Parse(std::string_view text);

// The device's local date-time (moved on by the engine's AdvanceClock), without the debug offset.
DateTime LocalNow();

}  // namespace ComDateTime
