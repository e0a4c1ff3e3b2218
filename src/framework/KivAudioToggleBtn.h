#pragma once
// A sound switch: flips the saved music or effects switch, mutes the layer to match and shows the
// on or off look (All flips both and follows the music switch).
#include "framework/KivCommButtonView.h"
#include "services/KivEvents.h"

namespace KivFramework {

class KivAudioToggleBtn : public KivCommButtonView {
public:
    SoundLayer selfLayer = SoundLayer::Main;
    eng::Node* enableUi = nullptr;
    eng::Node* disableUi = nullptr;

    ENG_COMPONENT_OF(KivAudioToggleBtn, KivCommButtonView, selfLayer, enableUi, disableUi)
    void OnBtnClickEvent() override;
    void RefreshView();

protected:
    void Start() override { RefreshView(); }
};

}  // namespace KivFramework
