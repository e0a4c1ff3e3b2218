#pragma once
// Engine log: every diagnostic of the game goes through here, so tests can watch it.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log {
// Writes one line to the console (spdlog) and hands it to every listener.
void Write(LogLevel level, std::string_view text);
// A listener sees each line after it is written; returns an id for RemoveListener.
int AddListener(std::function<void(LogLevel, const std::string&)> fn);
void RemoveListener(int id);
// Console output below this level is dropped (listeners still get everything).
void SetConsoleLevel(LogLevel level);

template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
}  // namespace log

}  // namespace eng
