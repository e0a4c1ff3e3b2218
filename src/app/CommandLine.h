#pragma once
// The game's command line (see Usage()).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string dataDir;  // "" = the backend's per-user folder
    std::string lang;     // "" = the system's language
    int width = 540, height = 960;
    std::optional<uint64_t> seed;
    // --clock: the local date-time the game starts at, in local epoch seconds (System::FixClock);
    // with it every frame lasts exactly 1/60 s of game and clock time, whatever the real time.
    std::optional<int64_t> clock;
    bool debug = false;
    bool policyAgreed = false;  // count the privacy consent as given (test and screenshot runs)
    bool headless = false;
    std::string script;
    long frames = 0;  // 0 = until quit
    std::string screenshot;
    std::string scene = "Scenes/Start";
    std::string quality = "auto";  // auto, low or high
    bool help = false;
    bool version = false;
};

// Parses argv[1..]; on a bad command line returns false with a one-line reason in `error`.
bool ParseCommandLine(const std::vector<std::string>& args, Options& out, std::string& error);
// GNU-style texts: the --help text (with the bug-report address), --version (with the licence), and
// the two lines a bad command line prints to stderr.
const char* Usage();
std::string VersionText(const std::string& version);
std::string CommandLineError(const std::string& error);

#define TWISTY_HOME_URL "https://twistygame.org/"
#define TWISTY_BUG_URL "https://twistygame.org/issues"

}  // namespace app
