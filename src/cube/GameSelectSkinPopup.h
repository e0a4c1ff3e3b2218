#pragma once
// The skin popup: a grid of skin tiles (free, held uses, or one use per rewarded video) ending in an
// empty tile; picking a tile dresses the cube and closes the popup.
#include <functional>
#include <string>

#include "data/SkinGldData.h"
#include "framework/KivPopupBase.h"

namespace KivAds {
class KivAdsBtnRv;
}

class GameSelectSkinItem : public eng::Component {
public:
    SkinGldData SelfSkin;
    int curIndex = 0;
    eng::Image* iconImage = nullptr;
    eng::Node* selectUi = nullptr;
    eng::Node* SelectBtn = nullptr;
    KivAds::KivAdsBtnRv* RvBtn = nullptr;
    eng::Text* SkinCountText = nullptr;
    eng::Text* nameText = nullptr;  // the skin's localized name (optional)
    std::function<void()> ShouldClosePooupAc;

    static constexpr const char* kTemplate = "GameSelectSkinItem";
    static constexpr const char* kEmptyTemplate = "GameSelectSkinEmpty";

    ENG_COMPONENT(GameSelectSkinItem, iconImage, selectUi, SelectBtn, RvBtn, SkinCountText, nameText)

    void InitUis(int pIndex, const SkinGldData& pData);
    void ClickChildBtn(const std::string& pName);
    void RefreshState();
    void RefreshSelect();
    void OnRvResult(bool rewarded);

protected:
    void OnDestroy() override;

private:
    void Pick();
    bool subscribed_ = false;
};

class GameSelectSkinPopup : public KivFramework::KivPopupBase {
public:
    eng::ScrollRect* scrollRect = nullptr;
    eng::GridLayoutGroup* gridTrans = nullptr;
    // The skin picked in the popup, shared by its tiles.
    static int curSkinIndex;
    // Every living tile's mark refresh.
    static KivFramework::KivEvent<> updateSelectAction;

    ENG_COMPONENT_OF(GameSelectSkinPopup, KivPopupBase, scrollRect, gridTrans)

    void ProcessStart() override;
    void ProcessShowFinished() override;
    void ClickChildBtn(const std::string& pName) override;

protected:
    void OnDestroy() override;

private:
    int dumpId_ = -1;
};
