#pragma once
// A bar that shows one energy: its count of slots, refilled one slot per FillTime seconds of real
// time (the refill clock starts when a full bar is spent and carries over across runs), with the
// slot being refilled filling up and pulsing. KivPowerItem is one slot.
#include <map>
#include <string>
#include <vector>

#include "framework/KivUiLayer.h"

namespace KivFramework {

// A gentle scale pulse while enabled (the slot being refilled).
class KivPulse : public eng::Component {
public:
    float amplitude = 0.08f;
    float period = 0.9f;
    ENG_COMPONENT(KivPulse, amplitude, period)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Vec3 base_{1.f};
    float t_ = 0;
};

class KivPowerItem : public eng::Component {
public:
    std::string PowerName;
    int SelfIndex = 0;
    eng::Image* FillImage = nullptr;  // the child "FillImage"'s image when unset
    KivPulse* SelfAnim = nullptr;     // the slot's own pulse when unset

    ENG_COMPONENT(KivPowerItem, FillImage, SelfAnim)
    void InitUis(const std::string& key);
    void UpdateState();
};

class KivPowerBarControl : public eng::Component {
public:
    static std::map<std::string, KivPowerBarControl*> ExistBar;

    std::string SelfName;
    std::string PowerName;
    int FillTime = 300;
    eng::Text* ValueText = nullptr;
    eng::Image* ProgressBar = nullptr;
    eng::Text* ProgressText = nullptr;
    std::vector<KivUiLayer*> AllLayers;
    std::vector<KivPowerItem*> ItemsList;
    bool UseLocalMax = false;
    int LocalMaxPower = 5;
    float Timer = 0;

    ENG_COMPONENT(KivPowerBarControl, SelfName, PowerName, FillTime, ValueText, ProgressBar, ProgressText,
                  UseLocalMax, LocalMaxPower)
    static KivPowerBarControl* GetBar(const std::string& name);
    static bool Add(const std::string& name, int value);
    void Add(int count);
    void ShowAtTopLayer(int layer);
    void HideAtLowLayer();
    void UpdateLifeState();
    void UpdateProgress(float p);
    int MaxShown() const;
    // Seconds until the next slot (0 when full or the refill time lies ahead).
    int SecondsToNextSlot() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace KivFramework
