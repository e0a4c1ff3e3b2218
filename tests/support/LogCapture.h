#pragma once
// Collects engine log lines while it lives, for tests that check what was logged.
#include <functional>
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
    int Count(eng::LogLevel level, const std::string& text) const;
    int Errors(const std::string& text) const { return Count(eng::LogLevel::Error, text); }
    bool Contains(const std::string& text) const { return Count(text) > 0; }
    // Lines that are exactly the text.
    int CountExact(const std::string& text) const;
    void Clear();

private:
    int CountIf(const std::function<bool(const Line&)>& pred) const;
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
    bool quiet_;
};

}  // namespace testsupport
