#pragma once
// The one entry point for analytics: creates the back-end objects named by LoadPrefabs under
// itself and sends every event to each back end, in the order found.
#include <string>
#include <vector>

#include "platform/system/SingleInstance.h"
#include "services/KivBasicService.h"
#include "services/analytics/KivAnalysisBase.h"

namespace KivAnalysis {

class KivAnalysisManager : public KivFramework::KivBasicService,
                           public eng::SingleInstance<KivAnalysisManager> {
public:
    std::vector<std::string> LoadPrefabs{"DefaultAnalysisPrefab", "CustomAnalysisPrefab"};
    std::vector<KivAnalysisBase*> AnalysisBases;
    std::string CurRvAdPlace = "None";
    std::string CurPagePlace = "GameStartPage";

    ENG_COMPONENT(KivAnalysisManager, LoadPrefabs, CurPagePlace)

    void InitService() override;
    void InitAnalysis();

    void SendEvent(const std::string& key);
    void SendEventByValue(const std::string& key, const std::string& value);
    void SendEventByDic(const std::string& key, const EventParams& parameters);
    void SendPageBegin(const std::string& key);
    void SendPageEnd(const std::string& key);
    void EndAnalysis();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
    bool LogFlag() const;
};

}  // namespace KivAnalysis
