/*
 * Turns each analytics event into one line of JSON and collects the lines in buffer_ until they
 * can be appended to the file. All send and page calls meet in Write, while Update, pausing,
 * EndAnalysis and destruction lead to Flush. A failed flush leaves the buffer as it was, and
 * DropOldest limits its growth.
 */
#include "services/analytics/KivFileAnalysis.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"
#include "platform/system/System.h"

namespace KivAnalysis {

void KivFileAnalysis::InitAnalysis() {
    // Starts the flush interval now instead of at time zero.
    lastFlush_ = world().time().unscaledTime;
}

void KivFileAnalysis::SendEvent(const std::string& key, bool log) {
    Write(key, {}, log);
}

void KivFileAnalysis::SendEventByValue(const std::string& key, const std::string& value, bool log) {
    Write(key, {{"value", value}}, log);
}

void KivFileAnalysis::SendEventByDic(const std::string& key, const EventParams& parameters, bool log) {
    Write(key, parameters, log);
}

void KivFileAnalysis::EndAnalysis() {
    Flush();
}

void KivFileAnalysis::PageBegin(const std::string& key, bool log) {
    Write(key, {{"page", "begin"}}, log);
}

void KivFileAnalysis::PageEnd(const std::string& key, bool log) {
    Write(key, {{"page", "end"}}, log);
}

void KivFileAnalysis::Write(const std::string& key, const EventParams& params, bool log) {
    eng::LocalDateTime now = world().system().Now();
    nlohmann::ordered_json line;
    line["time"] = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", now.year, now.month, now.day, now.hour,
                               now.minute, now.second);
    line["event"] = key;
    // Made an object explicitly, so an event without parameters is written with {} and not null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A repeated key keeps its first position but takes the last value.
    for (auto& [k, v] : params) p[k] = v;
    line["params"] = std::move(p);
    // Invalid UTF-8 in a parameter is replaced rather than dropping the whole event.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (log) eng::log::Info("KivFileAnalysis -> {}", text);
    buffer_ += text;
    // The dump escapes line breaks inside strings, so this character only ever ends an event and
    // DropOldest can cut on it.
    buffer_ += '\n';
    if (buffer_.size() > maxPendingBytes) DropOldest();
}

void KivFileAnalysis::DropOldest() {
    // While the file cannot be written the lines wait here; past the cap the oldest go (whole lines,
    // down to three quarters of the cap so that this is not done for every new event).
    const size_t keep = maxPendingBytes / 4 * 3;
    // With the default cap keep is 196608; a buffer of 262200 bytes is searched from 65592, and
    // the cut falls after the next line break. The subtraction cannot wrap, since Write calls this
    // only above the cap. If the newest line alone is longer than keep, it goes too.
    size_t cut = buffer_.find('\n', buffer_.size() - keep);
    cut = cut == std::string::npos ? buffer_.size() : cut + 1;
    size_t lines = 0;
    for (size_t i = 0; i < cut; ++i) lines += buffer_[i] == '\n';
    buffer_.erase(0, cut);
    dropped_ += lines;
    if (!droppedLogged_)
        eng::log::Error(
            "KivFileAnalysis -> {} cannot be written; the oldest events are dropped to bound memory",
            fileName);
    droppedLogged_ = true;
}

bool KivFileAnalysis::Flush() {
    // Set before the attempt, so after a failure Update waits a full interval before retrying
    // instead of trying every frame.
    lastFlush_ = world().time().unscaledTime;
    if (buffer_.empty()) return true;
    auto& storage = world().storage();
    if (!storage.Append(fileName, buffer_)) {
        if (!failedOnce_)
            eng::log::Error("KivFileAnalysis -> Flush : cannot append to {} ({})", fileName,
                            storage.lastError());
        failedOnce_ = true;
        return false;
    }
    // Both flags are reset on success, so a later outage is logged again.
    failedOnce_ = false;
    droppedLogged_ = false;
    buffer_.clear();
    return true;
}

void KivFileAnalysis::Update() {
    if (world().time().unscaledTime - lastFlush_ >= flushInterval) Flush();
}

void KivFileAnalysis::OnApplicationPause(bool paused) {
    if (paused) Flush();
}

void KivFileAnalysis::OnDestroy() {
    Flush();
}

}  // namespace KivAnalysis
