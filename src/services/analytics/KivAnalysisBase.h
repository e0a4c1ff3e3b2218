#pragma once
// An analytics back end. The manager fans every send out to each back end found under it;
// `log` asks the back end to write the event to the log as well.
#include <string>
#include <utility>
#include <vector>

namespace KivAnalysis {

// A dictionary from string to string that keeps the caller's insertion order.
using EventParams = std::vector<std::pair<std::string, std::string>>;

class KivAnalysisBase {
public:
    virtual ~KivAnalysisBase() = default;
    virtual void InitAnalysis() = 0;
    virtual void SendEvent(const std::string& key, bool log) = 0;
    virtual void SendEventByValue(const std::string& key, const std::string& value, bool log) = 0;
    virtual void SendEventByDic(const std::string& key, const EventParams& parameters, bool log) = 0;
    virtual void EndAnalysis() = 0;
    virtual void PageBegin(const std::string& key, bool log) = 0;
    virtual void PageEnd(const std::string& key, bool log) = 0;
};

}  // namespace KivAnalysis
