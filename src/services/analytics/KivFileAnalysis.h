#pragma once
// The game's own analytics back end: one JSON line per event appended to "analytics.jsonl" in the
// data folder, {"time": local ISO-8601, "event": key, "params": {...}} with parameters in the order
// sent. Lines are buffered and written at least once a second of real time, when the application is
// paused, at EndAnalysis and when the back end goes away (the game quitting), so no accepted event
// is lost on a normal quit. While the file cannot be written, at most maxPendingBytes of lines wait
// (the oldest are dropped past that), and the failure is logged once.
#include <string>

#include "platform/scene/Scene.h"
#include "services/analytics/KivAnalysisBase.h"

namespace KivAnalysis {

class KivFileAnalysis : public eng::Component, public KivAnalysisBase {
public:
    std::string fileName = "analytics.jsonl";
    float flushInterval = 1.f;  // seconds of real time
    // Lines kept while the file cannot be written; past this the oldest are dropped.
    size_t maxPendingBytes = 256 * 1024;

    ENG_COMPONENT(KivFileAnalysis, fileName, flushInterval)

    void InitAnalysis() override;
    void SendEvent(const std::string& key, bool log) override;
    void SendEventByValue(const std::string& key, const std::string& value, bool log) override;
    void SendEventByDic(const std::string& key, const EventParams& parameters, bool log) override;
    void EndAnalysis() override;
    void PageBegin(const std::string& key, bool log) override;
    void PageEnd(const std::string& key, bool log) override;

    // Writes the buffered lines now; false when the write failed (the lines stay buffered).
    bool Flush();
    const std::string& pending() const { return buffer_; }
    size_t droppedEvents() const { return dropped_; }

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void Write(const std::string& key, const EventParams& params, bool log);
    std::string buffer_;
    double lastFlush_ = 0;
    bool failedOnce_ = false;
    bool droppedLogged_ = false;
    size_t dropped_ = 0;
    void DropOldest();
};

}  // namespace KivAnalysis
