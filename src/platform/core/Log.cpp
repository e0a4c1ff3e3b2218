/*
 * Sends each log line to a stderr console and to a list of registered listeners. All calls share
 * one State, whose mutex guards the listener list, the console level and the logger's creation.
 * Write filters the console by level but hands every line to the listeners, working from a copy
 * taken under the mutex.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace eng::log {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::pair<int, std::function<void(LogLevel, const std::string&)>>> listeners;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> console;
    LogLevel consoleLevel = LogLevel::Info;
};

State& state() {
    static State s;
    return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

// The console logger goes to stderr so that stdout stays free for tools that print results.
spdlog::logger& Console(State& s) {
    // Made on first use, with the mutex held by Write. An existing logger of this name is reused,
    // because spdlog throws when a name is registered twice.
    if (!s.console) {
        s.console = spdlog::get("twisty");
        if (!s.console) s.console = spdlog::stderr_color_mt("twisty");
        s.console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets every level through, so consoleLevel in Write is the one filter.
        s.console->set_level(spdlog::level::trace);
    }
    return *s.console;
}

}  // namespace

void Write(LogLevel level, std::string_view text) {
    State& s = state();
    std::string line(text);
    std::vector<std::function<void(LogLevel, const std::string&)>> copy;
    {
        std::lock_guard lock(s.mutex);
        // The line goes in as an argument, so braces in it are not read as format fields.
        if (level >= s.consoleLevel) Console(s).log(ToSpd(level), "{}", line);
        copy.reserve(s.listeners.size());
        for (auto& [id, fn] : s.listeners) copy.push_back(fn);
    }
    // Listeners run outside the lock so that a listener may log or remove itself.
    for (auto& fn : copy) fn(level, line);
}

int AddListener(std::function<void(LogLevel, const std::string&)> fn) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(fn));
    return id;
}

void RemoveListener(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // An unknown id removes nothing. A Write that has already copied the list may still call the
    // listener once.
    std::erase_if(s.listeners, [id](auto& e) { return e.first == id; });
}

void SetConsoleLevel(LogLevel level) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.consoleLevel = level;
}

}  // namespace eng::log
