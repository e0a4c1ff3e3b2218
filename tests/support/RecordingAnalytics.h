#pragma once
// An analytics back end for tests: records every event as "key", "key value" or "key k=v k=v".
#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "services/analytics/KivAnalysisBase.h"
#include "services/analytics/KivAnalysisManager.h"

namespace testsupport {

class RecordingAnalytics : public eng::Component, public KivAnalysis::KivAnalysisBase {
public:
    std::vector<std::string> events;
    void InitAnalysis() override {}
    void SendEvent(const std::string& key, bool) override { events.push_back(key); }
    void SendEventByValue(const std::string& key, const std::string& v, bool) override {
        events.push_back(key + " " + v);
    }
    void SendEventByDic(const std::string& key, const KivAnalysis::EventParams& p, bool) override {
        std::string s = key;
        for (auto& [k, v] : p) s += " " + k + "=" + v;
        events.push_back(s);
    }
    void EndAnalysis() override {}
    void PageBegin(const std::string&, bool) override {}
    void PageEnd(const std::string&, bool) override {}
    int Count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

// A recorder added to the running analytics manager's back ends (null without a manager).
inline RecordingAnalytics* RecordAnalytics() {
    auto* am = KivAnalysis::KivAnalysisManager::Instance;
    if (!am) return nullptr;
    auto* r = am->node()->AddComponent<RecordingAnalytics>();
    am->AnalysisBases.push_back(r);
    return r;
}

}  // namespace testsupport
