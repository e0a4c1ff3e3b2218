/*
 * Polls the save and sync failure flags each frame and shows a tip when either begins to fail,
 * then repeats it while the trouble lasts.
 */
#include "framework/KivSaveNotice.h"

#include "framework/KivTipMessage.h"
#include "platform/system/Dump.h"
#include "platform/system/System.h"
#include "services/FrameworkSettings.h"

namespace KivFramework {

void KivSaveNotice::Awake() {
    dumpId_ = eng::DumpRegistry::Add("saveNotice", [this](eng::Json& j) {
        j = {{"shown", shown_}, {"failing", failing_}};
    });
}

void KivSaveNotice::OnDestroy() {
    // The dump callback captures this, so it must not outlive the component.
    if (dumpId_ >= 0) eng::DumpRegistry::Remove(dumpId_);
    dumpId_ = -1;
}

void KivSaveNotice::Update() {
    const bool failing = world().system().saveFailing || world().system().syncFailing;
    const double now = world().time().unscaledTime;
    if (failing && (!failing_ || now - lastShown_ >= kRepeatSeconds)) {
        KivTipMessage::Show(settings::Localize(kTextKey), "", 300.f);
        lastShown_ = now;
        ++shown_;
    }
    // Stored after the comparison, so a failure that follows a recovery is announced at once, even
    // within the minute.
    failing_ = failing;
}

}  // namespace KivFramework
