#pragma once
// Collects engine log lines while it lives, for tests that check what was logged.
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace testsupport {

class LogCapture {
public:
    // Quiet keeps the console below errors silent while captured (the lines are still collected).
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        eng::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines() const;
    // Lines at this level (or any level with Count(text)) that contain the text.
    int Count(eng::LogLevel level) const;
    int Count(const std::string& text) const;
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
    bool quiet_;
};

}  // namespace testsupport
