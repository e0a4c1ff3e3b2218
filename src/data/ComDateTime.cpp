/*
 * Converts between calendar fields, a count of seconds from 1970-01-01 and the fixed text pattern.
 * Every conversion from seconds ends in FromEpoch, which clamps the count and fills the fields
 * from it, so fields and epochSeconds agree. AddSeconds, AddDays and DatePart read only
 * epochSeconds, so edits made to the other fields of a value do not reach their result. Parse
 * checks its fields before it calls Make, which checks nothing itself.
 */
#include "data/ComDateTime.h"

#include <fmt/format.h>

#include "platform/scene/Scene.h"

namespace ComDateTime {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day is the last day of its year.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives year 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Rounds down where plain division rounds toward zero: second -1 belongs to day -1, which leaves
// 86399 seconds of that day instead of a negative time.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

int DaysInMonth(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

const int64_t kMinEpoch = DaysFromCivil(1, 1, 1) * 86400;
const int64_t kMaxEpoch = DaysFromCivil(9999, 12, 31) * 86400 + 86399;

}  // namespace

DateTime FromEpoch(int64_t s) {
    // Clamp to the representable range instead of wrapping into nonsense dates.
    if (s < kMinEpoch) s = kMinEpoch;
    if (s > kMaxEpoch) s = kMaxEpoch;
    DateTime t;
    int64_t days = FloorDiv(s, 86400);
    int64_t rest = s - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    // days % 7 lies in -6..6, so adding 11 keeps the sum positive: day 0 gives 4, day -1 gives 10
    // % 7 = 3, a Wednesday.
    t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
    t.epochSeconds = s;
    return t;
}

// Time fields beyond their range carry over, as second 60 becomes the next minute.
DateTime Make(int year, int month, int day, int hour, int minute, int second) {
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return FromEpoch(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime MinValue() {
    return FromEpoch(kMinEpoch);
}
DateTime MaxValue() {
    return FromEpoch(kMaxEpoch);
}
DateTime AddSeconds(const DateTime& t, int64_t seconds) {
    return FromEpoch(t.epochSeconds + seconds);
}
DateTime AddDays(const DateTime& t, int days) {
    return AddSeconds(t, int64_t{days} * 86400);
}
DateTime DatePart(const DateTime& t) {
    return FromEpoch(FloorDiv(t.epochSeconds, 86400) * 86400);
}

std::string ToText(const DateTime& t) {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

std::optional<DateTime> Parse(std::string_view s) {
    // yyyy-MM-dd HH:mm:ss, 19 characters
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    auto num = [&](size_t at, size_t len, int& out) {
        out = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, se;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
        !num(17, 2, se))
        return std::nullopt;
    // No lower bound is needed for the time fields, because num accepts digits only and so cannot
    // yield a negative number.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    return Make(y, mo, d, h, mi, se);
}

DateTime LocalNow() {
    // Without a current World there is no clock to ask, and callers get the earliest date.
    if (auto* w = eng::World::current()) return w->system().Now();
    return MinValue();
}

}  // namespace ComDateTime
