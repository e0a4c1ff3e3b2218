#pragma once
// System services: screen, safe area, language, platform, quit, crash, capture, URL, clock, random.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace eng {

class Renderer;

struct LocalDateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int dayOfWeek = 0;         // 0 = Sunday
    int64_t epochSeconds = 0;  // seconds since 1970 in local wall-clock terms
};

class System {
public:
    virtual ~System() = default;

    // Window size in pixels and the safe area inside it (origin bottom-left).
    int screenWidth = 540, screenHeight = 960;
    Rect safeArea{0, 0, 540, 960};
    std::string language = "en";  // lower-case code: "en", "zh-cn", "zh-tw", "ja", "ko", "ru", ...
    // The player's languages, best first (the window backend's, from the environment); the game
    // plays the first it has. Empty: `language` alone.
    std::vector<std::string> languages;
    std::string platform = "linux";
    bool isEditor = false;
    bool debug = false;
    // Set by the window and browser backends when the renderer runs its light profile (software
    // rasterisers): built-in rounded meshes are made with fewer segments, and the cubies of a big
    // cube get plain boxes for bodies.
    bool lowDetail = false;
    std::string version = "1.0.0";
    // The last write of the player's data failed and is retried (set by the file store), or, in the
    // browser, the page's database sync failed and is retried; the game tells the player, plays on.
    bool saveFailing = false;
    bool syncFailing = false;

    // The app quits after the current frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Ends the process abnormally (for crash reporting checks), by the given kind; on the desktop
    // abort (SIGABRT), an access violation (SIGSEGV), a fatal error (SIGTRAP) and a terminate call.
    enum class CrashKind { Abort = 0, AccessViolation = 1, FatalError = 2, PureVirtualCall = 3 };
    static const char* CrashKindName(CrashKind kind);
    [[noreturn]] void ForceCrash(CrashKind kind = CrashKind::Abort);
    bool isAndroid() const { return platform == "android"; }
    bool isIPhone() const { return platform == "ios"; }
    // Ends the app the way the platform's own back navigation does (a phone backend finishes its
    // activity through finishActivityHandler); on the desktop it quits.
    void FinishActivity();
    std::function<void()> finishActivityHandler;
    // Runtime permissions. A phone backend asks the system; elsewhere the hooks answer (tests set
    // them); without a hook a request is denied and nothing counts as granted.
    enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };
    std::function<void(const std::string&, std::function<void(PermissionAnswer)>)> requestPermissionHandler;
    std::function<bool(const std::string&)> permissionGrantedHandler;
    // Captured after the frame renders; false when the backend cannot capture.
    virtual bool CaptureScreenshot(const std::string& pngPath);
    // Opens the URL in the system browser without a shell; only http(s) and mailto, no spaces or
    // control characters. Goes through openUrlHandler (set by the window backend); without one it
    // logs the URL and returns false, since nothing was opened.
    virtual bool OpenURL(const std::string& url);
    // Local date-time (the device clock and time zone), moved on by AdvanceClock (for daily matters).
    virtual LocalDateTime Now() const;
    void AdvanceClock(double seconds) { clockOffset_ += seconds; }
    double clockOffset() const { return clockOffset_; }
    // A fixed clock, for runs that must repeat exactly (screenshots, tests): Now() starts at this
    // local date-time and moves only by TickFixedClock (the app loop ticks it by each frame's time)
    // and AdvanceClock, never by the device clock.
    void FixClock(int64_t localEpochSeconds);
    void TickFixedClock(double seconds);
    bool clockFixed() const { return clockFixed_; }
    static LocalDateTime FromEpoch(int64_t localEpochSeconds);

    // Uniform random numbers, seedable for tests and scripts (the same seed gives the same stream).
    void Seed(uint64_t seed);
    // A seed of its own for every start (the OS's entropy mixed with the clocks), for runs without
    // a seed given.
    static uint64_t FreshSeed();
    float RandomValue();                        // [0, 1)
    int RandomRange(int minIncl, int maxExcl);  // [min, max); min when max <= min
    float RandomRange(float minIncl, float maxIncl);

    Renderer* renderer = nullptr;                            // set by the backend
    std::function<bool(const std::string&)> openUrlHandler;  // tests may intercept OpenURL
    // Hands a text file to the user as a download (the browser); without one, files the game exports
    // are written to the data folder.
    std::function<bool(const std::string& name, const std::string& text)> downloadHandler;

private:
    bool quitRequested_ = false;
    double clockOffset_ = 0;
    bool clockFixed_ = false;
    int64_t fixedStart_ = 0;
    double fixedElapsed_ = 0;
    uint64_t rng_ = 0x9e3779b97f4a7c15ull;
};

}  // namespace eng
