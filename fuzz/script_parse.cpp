// The automation script parser over any bytes. Whatever it accepts is runnable: every number is a
// finite float in its command's range, words hold no line break. Whatever it refuses is explained in
// one line that holds no control character (it is shown on a terminal).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzQuiet.h"
#include "app/Automation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzQuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptCommand> cmds;
    std::string error;
    if (!app::Automation::Parse(text, cmds, error)) {
        if (error.rfind("script:", 0) != 0 || !cmds.empty()) std::abort();
        for (unsigned char c : error)
            if (c < 0x20 || c == 0x7F) std::abort();
        return 0;
    }
    using Kind = app::ScriptCommand::Kind;
    for (const auto& c : cmds) {
        if (c.line < 1) std::abort();
        for (float v : c.numbers)
            if (!std::isfinite(v)) std::abort();
        if (c.text.find('\n') != std::string::npos) std::abort();
        const bool seconds = c.kind == Kind::Wait || (c.kind == Kind::Drag && c.numbers.size() == 5) ||
                             (c.kind == Kind::Pinch && c.numbers.size() == 2);
        if (seconds && c.numbers.back() < 0) std::abort();
        if (c.kind == Kind::Pinch && !(c.numbers.at(0) > 0)) std::abort();
        if (c.kind == Kind::Frames && (c.numbers.at(0) < 0 || c.numbers[0] != std::floor(c.numbers[0])))
            std::abort();
    }
    return 0;
}
