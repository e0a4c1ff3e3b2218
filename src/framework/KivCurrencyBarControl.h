#pragma once
// A bar that shows one currency's saved balance, reached by name. Adding through it saves the new
// balance at once and counts the label to it after the effect delay, in about 0.83 s whatever the
// amount. It can be lifted above the popups (nested requests need as many hides).
#include <map>
#include <string>
#include <vector>

#include "framework/KivUiLayer.h"

namespace KivFramework {

class KivCurrencyBarControl : public eng::Component {
public:
    static std::map<std::string, KivCurrencyBarControl*> ExistCurrencyBar;
    // The saved balance stays within 0 .. 2147483647, compared as a float (so 2147483648 is the top).
    static constexpr float kMaxSavedBalance = 2147483647.f;

    std::string SelfName;
    std::string CurrencyName;
    bool m_RecordInDic = false;
    bool UseTextKMStyle = true;
    eng::Node* IconTrans = nullptr;
    eng::Text* ValueText = nullptr;
    // Counted in doubles: a float's step is below its precision from 2^24 on, and the count would
    // never land (the label stuck, the game never idle).
    double m_CurValue = 0;
    double m_ToValue = 0;
    double m_AddSpeed = 200;
    float m_TimeCount = 0;
    std::vector<KivUiLayer*> AllLayers;
    int LayerChangeCount = 0;

    ENG_COMPONENT(KivCurrencyBarControl, SelfName, CurrencyName, UseTextKMStyle, IconTrans, ValueText)
    static KivCurrencyBarControl* GetCurrencyBar(const std::string& name);
    static bool AddCurrency(const std::string& name, float value, bool save, float effectDelay);
    void AddValue(float value, bool save, float effectDelay);
    void UpdateText(double value);
    // -999: just above the topmost popup.
    void ShowAtTopLayer(int layer);
    void HideAtLowLayer();
    void SetTouchEnable(bool enable);
    void InitValue();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

// Collects the active KivUiLayer components of a node and its subtree (shared by the bars).
std::vector<KivUiLayer*> CollectUiLayers(eng::Node* n);
// The dump's "bars" member, registered while the world lives.
void EnsureBarsDump(eng::World& w);

}  // namespace KivFramework
