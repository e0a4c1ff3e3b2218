/*
 * Registers a listener with the engine log on construction and stores each line it is handed until
 * destruction. One mutex guards the stored lines, and the counting overloads all go through
 * CountIf.
 */
#include "LogCapture.h"

namespace testsupport {

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    id_ = eng::log::AddListener([this](eng::LogLevel l, const std::string& t) {
        std::lock_guard lock(mutex_);
        lines_.push_back({l, t});
    });
    if (quiet_) eng::log::SetConsoleLevel(eng::LogLevel::Error);
}

LogCapture::~LogCapture() {
    // The listener captured `this`, so it must be removed before the members go.
    eng::log::RemoveListener(id_);
    if (quiet_) eng::log::SetConsoleLevel(eng::LogLevel::Info);
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    // Returns a copy, which later log lines cannot change.
    std::lock_guard lock(mutex_);
    return lines_;
}

// The predicate runs with the non-recursive mutex held, so it must not call lines(), Clear() or a
// Count().
int LogCapture::CountIf(const std::function<bool(const Line&)>& pred) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += pred(l);
    return n;
}

int LogCapture::Count(eng::LogLevel level) const {
    return CountIf([&](const Line& l) { return l.level == level; });
}

int LogCapture::Count(const std::string& text) const {
    return CountIf([&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(eng::LogLevel level, const std::string& text) const {
    return CountIf([&](const Line& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

int LogCapture::CountExact(const std::string& text) const {
    return CountIf([&](const Line& l) { return l.text == text; });
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace testsupport
