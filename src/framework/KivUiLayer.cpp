/*
 * Raises canvases above others by changing their sort order, and restores them. Each layer enters
 * itself in the static id and group maps on Awake and records its resting order in Start; the
 * static functions find layers through those maps. Group calls also move a shared counter, which
 * decides when a group may go back down.
 */
#include "framework/KivUiLayer.h"

#include <algorithm>

namespace KivFramework {

std::map<std::string, KivUiLayer*> KivUiLayer::UiLayerDic;
std::map<std::string, std::vector<KivUiLayer*>> KivUiLayer::UiLayerGroupDic;
int KivUiLayer::AsTopCount = 0;

void KivUiLayer::Awake() {
    world().OnTeardown([] {
        UiLayerDic.clear();
        UiLayerGroupDic.clear();
        AsTopCount = 0;
    });
    if (!UnqueId.empty()) UiLayerDic[UnqueId] = this;
    if (!GroupId.empty()) UiLayerGroupDic[GroupId].push_back(this);
}

void KivUiLayer::Start() {
    if (auto* c = SelfCanvas()) {
        c->overrideSorting = true;
        // The offset is taken out here because both setters add it again: order 12 with offset 2
        // stores 10, SetLayer(100) gives 102, and SetDefaultLayer returns to 12.
        OldLayer = c->sortOrder - OffsetLayer;
    }
}

void KivUiLayer::OnDestroy() {
    if (!UnqueId.empty()) UiLayerDic.erase(UnqueId);
    if (auto it = UiLayerGroupDic.find(GroupId); it != UiLayerGroupDic.end()) {
        auto& v = it->second;
        // The group's entry stays even when its list is empty, so a later low for that group is
        // still counted.
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

eng::Canvas* KivUiLayer::SelfCanvas() {
    // The flag remembers a failed lookup too, so a node without a canvas is searched only once.
    if (!canvasLooked_) {
        canvasLooked_ = true;
        canvas_ = GetComponent<eng::Canvas>();
    }
    return canvas_;
}

void KivUiLayer::SetLayer(int layer) {
    if (auto* c = SelfCanvas()) c->sortOrder = layer + OffsetLayer;
}

void KivUiLayer::SetDefaultLayer() {
    if (auto* c = SelfCanvas()) c->sortOrder = OldLayer + OffsetLayer;
}

void KivUiLayer::SetAsTopLayerById(const std::string& id, int layer) {
    if (auto it = UiLayerDic.find(id); it != UiLayerDic.end()) it->second->SetLayer(layer);
}

void KivUiLayer::SetAsLowLayerById(const std::string& id) {
    if (auto it = UiLayerDic.find(id); it != UiLayerDic.end()) it->second->SetDefaultLayer();
}

void KivUiLayer::SetAsTopLayerByGroup(const std::string& group, int layer) {
    auto it = UiLayerGroupDic.find(group);
    if (it == UiLayerGroupDic.end()) return;
    ++AsTopCount;
    for (auto* l : it->second) l->SetLayer(layer);
}

void KivUiLayer::SetAsLowLayerByGroup(const std::string& group) {
    auto it = UiLayerGroupDic.find(group);
    if (it == UiLayerGroupDic.end()) return;
    --AsTopCount;
    // After two tops of one group the count is 2: the first low leaves 1 and changes nothing, the
    // second reaches 0 and restores the layers.
    if (AsTopCount > 0) return;
    for (auto* l : it->second) l->SetDefaultLayer();
}

}  // namespace KivFramework
