#pragma once
// Creates popups from templates by resource path, gives each a canvas sort order 20 above the last
// and tracks the open ones (oldest first) until their objects are destroyed.
#include <string>
#include <vector>

#include "framework/KivPopupBase.h"
#include "platform/scene/Scene.h"
#include "platform/system/SingleInstance.h"

namespace KivFramework {

class KivDialogManager : public eng::Component, public eng::SingleInstance<KivDialogManager> {
public:
    eng::Node* UiCamera = nullptr;  // the node whose first canvas gives the default sort order
    eng::Node* uiParent = nullptr;  // popups, tips and fly icons are placed under it
    int DefaultSortOrder = 0;
    int CurSortOrder = 0;
    static constexpr int OrderDuration = 20;
    std::vector<KivPopupBase*> existPopupList;

    bool hasPopup() const { return !existPopupList.empty(); }

    ENG_COMPONENT(KivDialogManager, UiCamera, uiParent)

    // A popup from the template at pPath: under uiParent, or at the scene root with pNoParent.
    // An empty path gives a new empty object "path is null", a missing template "prefab is null";
    // neither is tracked.
    eng::Node* CreateNewDialog(const std::string& pPath, bool pNoParent = false);
    template <class T>
    T* CreatePopup(const std::string& pPath, bool pNoParent = false) {
        eng::Node* n = CreateNewDialog(pPath, pNoParent);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // Tracks a created popup: its sort order and its removal when destroyed.
    void AddToDialogList(eng::Node* pPopup);

    // The popupKey of each open popup, oldest first.
    std::vector<std::string> OpenPopupKeys() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPopupCloseEvent(KivPopupBase* popup);
    int dumpId_ = -1;
};

}  // namespace KivFramework
