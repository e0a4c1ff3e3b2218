#pragma once
// The test world's helpers that need the framework layer (for its suites and those above): the
// privacy consent agreed, and a headless UI root with the dialog manager and back-event service for
// popups built inline.
#include <string>
#include <vector>

#include "framework/GamePolicyPopup.h"
#include "framework/KivBackEventService.h"
#include "framework/KivDialogManager.h"
#include "services/KivEvents.h"
#include "support/TestWorld.h"

namespace testsupport {

// The privacy consent agreed on an earlier run (the consent popup has its own tests).
inline void AgreeToPolicy(TestWorld& w) {
    w.prefs().SetInt(KivFramework::GamePolicyPopup::kAgreedKey, 1);
}

// The opened popup keys, bottom to top.
inline std::vector<std::string> OpenPopups() {
    return KivFramework::KivDialogManager::Instance->OpenPopupKeys();
}

// A press of the named button as the game's buttons report it (no pointer on screen).
inline void ClickButton(const std::string& name) {
    KivFramework::KivEvents::uiButtonClickEvent.Invoke(name);
}

class PopupWorld : public TestWorld {
public:
    static constexpr int kDefaultOrder = 10;

    explicit PopupWorld(const std::filesystem::path& res = TWISTY_RESOURCES_DIR) : TestWorld(res) {
        ui = Make(R"({"name": "UI", "components": [
              {"type": "Canvas", "sortOrder": 10},
              {"type": "KivDialogManager", "UiCamera": {"ref": "."}, "uiParent": {"ref": "Popups"}},
              {"type": "KivBackEventService"}],
            "children": [{"name": "Popups", "rect": {"stretch": true}}]})");
        dm = KivFramework::KivDialogManager::Instance;
        back = KivFramework::KivBackEventService::Instance;
        auto rec = [this](const char* what) {
            return [this, what](const std::string& key) { hub.push_back(std::string(what) + " " + key); };
        };
        using KivFramework::KivEvents;
        KivEvents::popupCreatedEvent.Add(this, rec("created"));
        KivEvents::popupShowedEvent.Add(this, rec("showed"));
        KivEvents::popupClosedEvent.Add(this, rec("closed"));
        KivEvents::popupDestroyedEvent.Add(this, rec("destroyed"));
    }

    // A popup with the given extra fields of KivPopupBase, tracked by the dialog manager.
    KivFramework::KivPopupBase* Open(const std::string& key, const std::string& fields = "") {
        std::string json = R"({"name": ")" + key + R"(", "rect": {"stretch": true}, "components": [
              {"type": "Canvas", "overrideSorting": true},
              {"type": "KivPopupBase", "popupKey": ")" +
                           key + R"(", "SelfCanvas": {"ref": "."},
               "bgCanvas": {"ref": "Mask"}, "scaleParent": {"ref": "Panel"})" +
                           (fields.empty() ? "" : ", " + fields) + R"(}],
            "children": [{"name": "Mask", "components": [{"type": "CanvasGroup"}]},
                         {"name": "Panel", "components": [{"type": "CanvasGroup"}]}]})";
        eng::Node* n = Make(json, dm->uiParent);
        dm->AddToDialogList(n);
        return n->GetComponent<KivFramework::KivPopupBase>();
    }

    void BackKey() {
        world().input().PushKey(eng::Key::Back, true);
        Step();
        world().input().PushKey(eng::Key::Back, false);
        Step();
    }

    eng::Node* ui = nullptr;
    KivFramework::KivDialogManager* dm = nullptr;
    KivFramework::KivBackEventService* back = nullptr;
    std::vector<std::string> hub;
};

// A listener below the popups (as the play screen is): counts the back keys that reach it.
struct CountingListener : KivFramework::IBackEventLister {
    int asked = 0;
    bool answer = true;
    bool ProcessBackKeyEvent() override {
        ++asked;
        return answer;
    }
};

}  // namespace testsupport
