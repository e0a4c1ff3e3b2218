/*
 * Opens popups from templates and keeps a list of those still open, along with the sort order the
 * next one builds on. CreateNewDialog builds and parents the node, then AddToDialogList raises
 * CurSortOrder by one step, hands it to the popup and subscribes to its popupCloseEvent. That
 * event leads back to OnPopupCloseEvent, which drops the popup from the list and lowers
 * CurSortOrder by the same step.
 */
#include "framework/KivDialogManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/system/Dump.h"
#include "platform/templates/Templates.h"
#include "platform/ui/UI.h"

namespace KivFramework {

void KivDialogManager::Awake() {
    if (!ClaimInstance()) return;
    eng::Canvas* c = UiCamera ? UiCamera->GetComponentInChildren<eng::Canvas>(true) : nullptr;
    DefaultSortOrder = CurSortOrder = c ? c->sortOrder : 0;
    existPopupList.clear();
    dumpId_ = eng::DumpRegistry::Add("popups", [this](eng::Json& j) {
        eng::Json arr = eng::Json::array();
        for (auto& k : OpenPopupKeys()) arr.push_back(k);
        j = std::move(arr);
    });
}

void KivDialogManager::OnDestroy() {
    // A copy that did not claim the instance must leave the real one registered.
    if (Instance != this) return;
    Instance = nullptr;
    eng::DumpRegistry::Release(dumpId_);
    // Popups still open keep their events, so the handler is taken off each one; otherwise a later
    // close would call into a destroyed manager.
    for (auto* p : existPopupList) p->popupCloseEvent.Remove(this, &KivDialogManager::OnPopupCloseEvent);
    existPopupList.clear();
}

eng::Node* KivDialogManager::CreateNewDialog(const std::string& pPath, bool pNoParent) {
    if (pPath.empty()) return world().CreateNode("path is null");
    if (!eng::LoadTemplateJson(world(), pPath)) return world().CreateNode("prefab is null");
    eng::Node* n = eng::InstantiateTemplate(world(), pPath, nullptr);
    if (!n) return world().CreateNode("prefab is null");
    if (!pNoParent && uiParent) {
        n->SetParent(uiParent, false);
        ZeroRectOffsets(n->GetComponent<eng::RectTransform>(), false);
    }
    AddToDialogList(n);
    // A template without its own key is known by its resource name without folders.
    if (auto* p = n->GetComponentInChildren<KivPopupBase>(true); p && p->popupKey.empty()) {
        auto slash = pPath.find_last_of('/');
        // "UI/Popups/Shop" gives the key "Shop"; a path without a slash is used whole.
        p->popupKey = slash == std::string::npos ? pPath : pPath.substr(slash + 1);
    }
    return n;
}

void KivDialogManager::AddToDialogList(eng::Node* pPopup) {
    if (!pPopup) return;
    auto* popup = pPopup->GetComponentInChildren<KivPopupBase>(true);
    if (!popup) return;
    // A second add would take another sort step and put the same pointer in the list twice.
    if (std::find(existPopupList.begin(), existPopupList.end(), popup) != existPopupList.end()) return;
    CurSortOrder += OrderDuration;
    popup->SortOrder = CurSortOrder;
    popup->popupCloseEvent.Add(this, &KivDialogManager::OnPopupCloseEvent);
    existPopupList.push_back(popup);
}

void KivDialogManager::OnPopupCloseEvent(KivPopupBase* popup) {
    popup->popupCloseEvent.Remove(this, &KivDialogManager::OnPopupCloseEvent);
    auto it = std::find(existPopupList.begin(), existPopupList.end(), popup);
    if (it == existPopupList.end()) return;
    existPopupList.erase(it);
    CurSortOrder -= OrderDuration;
}

std::vector<std::string> KivDialogManager::OpenPopupKeys() const {
    std::vector<std::string> keys;
    for (auto* p : existPopupList) keys.push_back(p->popupKey);
    return keys;
}

}  // namespace KivFramework
