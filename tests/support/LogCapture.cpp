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
    eng::log::RemoveListener(id_);
    if (quiet_) eng::log::SetConsoleLevel(eng::LogLevel::Info);
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

int LogCapture::Count(eng::LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_) n += l.text.find(text) != std::string::npos;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace testsupport
