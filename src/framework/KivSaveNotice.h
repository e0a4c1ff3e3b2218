#pragma once
// Tells the player when the game cannot save (a full disk, a browser that refuses its database):
// a short tip at the first failure and again at most once a minute while it lasts. The game goes on;
// the stores keep every change and the saving is retried (the last saved state stays whole).
#include "platform/scene/Scene.h"

namespace KivFramework {

class KivSaveNotice : public eng::Component {
public:
    static constexpr double kRepeatSeconds = 60.0;
    static constexpr const char* kTextKey = "txt_save_failed";

    ENG_COMPONENT(KivSaveNotice)

    // Notices shown this run (the dump's "saveNotice").
    int shown() const { return shown_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool failing_ = false;
    double lastShown_ = -1e9;
    int shown_ = 0;
    int dumpId_ = -1;
};

}  // namespace KivFramework
