/*
 * Lets the app quit or crash on purpose, capture the screen, open URLs, tell the local time and
 * draw random numbers. Work that needs a backend goes through a handler or the renderer, with a
 * fallback when none is set. The device clock and the fixed clock both end in FromEpoch, which
 * splits a count of local wall-clock seconds into date fields. The random draws share one state,
 * so the order of calls decides what each of them gets.
 */
#include "platform/system/System.h"

#include <chrono>
#include <exception>
#include <random>

#include <csignal>
#include <exception>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/render/Render.h"

namespace eng {

const char* System::CrashKindName(CrashKind kind) {
    switch (kind) {
        case CrashKind::Abort:
            return "Abort";
        case CrashKind::AccessViolation:
            return "AccessViolation";
        case CrashKind::FatalError:
            return "FatalError";
        case CrashKind::PureVirtualCall:
            return "PureVirtualFunction";
    }
    return "Abort";
}

void System::ForceCrash(CrashKind kind) {
    log::Error("System -> ForceCrash : ending the process abnormally ({})", CrashKindName(kind));
    // Raised signals with their default action, not real faults: the end is certain and no
    // handler (a test runner's, a sanitizer's) turns it into something else.
    auto end = [](int sig) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    };
    // A raised signal can return, for example when it is blocked, so those cases break out to the
    // abort below, which keeps the noreturn promise. std::terminate does not return and needs no
    // break.
    switch (kind) {
        case CrashKind::AccessViolation:
            end(SIGSEGV);
            break;
        case CrashKind::FatalError:
            end(SIGTRAP);
            break;
        case CrashKind::PureVirtualCall:
            std::set_terminate(std::abort);
            std::terminate();
        case CrashKind::Abort:
            break;
    }
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void System::FinishActivity() {
    if (finishActivityHandler) {
        finishActivityHandler();
        return;
    }
    Quit();
}

bool System::CaptureScreenshot(const std::string& pngPath) {
    if (!renderer) {
        log::Warning("System -> CaptureScreenshot : no renderer to capture {}", pngPath);
        return false;
    }
    return renderer->Capture(pngPath);
}

bool System::OpenURL(const std::string& url) {
    std::string lower;
    for (char c : url) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool scheme =
        lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0 || lower.rfind("mailto:", 0) == 0;
    bool clean = true;
    // The bytes are tested as unsigned, so UTF-8 bytes from 0x80 up pass. The lower-case copy
    // serves the comparisons only; the handler gets the URL as it was given.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) clean = false;  // spaces and controls never belong in a URL we open
    if (!scheme || !clean || lower == "http://" || lower == "https://" || lower == "mailto:") {
        log::Warning("System -> OpenURL : refused \"{}\"", url);
        return false;
    }
    if (openUrlHandler) return openUrlHandler(url);
    log::Info("System -> OpenURL : {} (no browser here)", url);
    return false;
}

// The count already includes the time zone, so gmtime_r splits it without shifting it again. 86400
// gives 1970-01-02 00:00:00 with dayOfWeek 5, a Friday.
LocalDateTime System::FromEpoch(int64_t localEpochSeconds) {
    time_t t = static_cast<time_t>(localEpochSeconds);
    struct tm tm {};
    gmtime_r(&t, &tm);
    LocalDateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.dayOfWeek = tm.tm_wday;
    d.epochSeconds = localEpochSeconds;
    return d;
}

// Restarts the elapsed time but keeps clockOffset_, so an earlier AdvanceClock still counts.
void System::FixClock(int64_t localEpochSeconds) {
    clockFixed_ = true;
    fixedStart_ = localEpochSeconds;
    fixedElapsed_ = 0;
}

void System::TickFixedClock(double seconds) {
    // One NaN or infinity added here would stay in the sum for good, and a negative step would
    // turn the clock back.
    if (clockFixed_ && std::isfinite(seconds) && seconds > 0) fixedElapsed_ += seconds;
}

LocalDateTime System::Now() const {
    // The 1e-9 makes up for rounding in the summed frame times: ten ticks of 0.1 add up to just
    // under 1 and must still read as one second.
    if (clockFixed_)
        return FromEpoch(fixedStart_ + static_cast<int64_t>(std::floor(fixedElapsed_ + 1e-9)) +
                         static_cast<int64_t>(std::llround(clockOffset_)));
    time_t t = std::time(nullptr) + static_cast<time_t>(std::llround(clockOffset_));
    struct tm tm {};
    localtime_r(&t, &tm);
    // The local wall-clock reading counted as if it were UTC: what FromEpoch takes back.
    return FromEpoch(static_cast<int64_t>(timegm(&tm)));
}

// splitmix64: small, fast, and every seed gives a good stream.
namespace {
// Steps the caller's state and mixes a copy of it. The step is added first, so a state of 0 works
// too.
uint64_t Next(uint64_t& s) {
    uint64_t z = (s += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

uint64_t System::FreshSeed() {
    uint64_t s = 0;
    try {
        std::random_device rd;
        s = (static_cast<uint64_t>(rd()) << 32) ^ rd();
    } catch (const std::exception&) {
        // no entropy source: the clocks alone
    }
    s ^= static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The multiplier spreads the steady clock's bits over the whole word, so they do not simply
    // line up with those of the system clock.
    s ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) *
         0x9e3779b97f4a7c15ull;
    return s;
}

void System::Seed(uint64_t seed) {
    rng_ = seed;
}

float System::RandomValue() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is
    // 16777215/16777216 and never rounds up to 1.
    return static_cast<float>(Next(rng_) >> 40) * (1.f / 16777216.f);
}

int System::RandomRange(int minIncl, int maxExcl) {
    if (maxExcl <= minIncl) return minIncl;
    // Widened to 64 bits before subtracting, since the distance between two ints can overflow an
    // int. For 1 to 7 the range is 6, and random bits at half scale (0x80000000) give r = 3, so
    // the result is 4.
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(maxExcl) - minIncl);
    // Multiply-shift maps 32 random bits onto the range without a modulo's bias for small ranges.
    const uint64_t r = ((Next(rng_) >> 32) * range) >> 32;
    return static_cast<int>(static_cast<int64_t>(minIncl) + static_cast<int64_t>(r));
}

float System::RandomRange(float minIncl, float maxIncl) {
    const float u = static_cast<float>(Next(rng_) >> 40) * (1.f / 16777215.f);  // [0, 1]
    const float v = minIncl + (maxIncl - minIncl) * u;
    // Rounding could carry v just past an end, so it is clamped. Taking the smaller and larger end
    // first lets the arguments come in either order.
    return std::fmin(std::fmax(v, std::fmin(minIncl, maxIncl)), std::fmax(minIncl, maxIncl));
}

}  // namespace eng
