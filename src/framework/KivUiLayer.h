#pragma once
// Lifts a canvas above the popups and puts it back: by the layer itself, by its id or by its
// group. Group requests are counted (one counter shared by every group): the group goes back
// only when as many lows as tops have come.
#include <map>
#include <string>
#include <vector>

#include "platform/ui/UI.h"

namespace KivFramework {

class KivUiLayer : public eng::Component {
public:
    static std::map<std::string, KivUiLayer*> UiLayerDic;
    static std::map<std::string, std::vector<KivUiLayer*>> UiLayerGroupDic;
    static int AsTopCount;

    std::string UnqueId;
    std::string GroupId;
    int OldLayer = 0;
    int OffsetLayer = 0;

    ENG_COMPONENT(KivUiLayer, UnqueId, GroupId, OffsetLayer)
    eng::Canvas* SelfCanvas();
    void SetLayer(int layer);
    void SetDefaultLayer();

    static void SetAsTopLayerById(const std::string& id, int layer);
    static void SetAsLowLayerById(const std::string& id);
    static void SetAsTopLayerByGroup(const std::string& group, int layer);
    static void SetAsLowLayerByGroup(const std::string& group);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    eng::Canvas* canvas_ = nullptr;
    bool canvasLooked_ = false;
};

}  // namespace KivFramework
