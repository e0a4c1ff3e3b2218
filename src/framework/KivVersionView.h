#pragma once
// The version line and the two debug buttons of test builds. The version view shows the build
// details after a quick series of taps; the crash button ends the process abnormally after a
// countdown (to check crash reports); the reset button wipes the saves and freezes the buttons
// until the game is started again. Both debug buttons exist only in debug mode (--debug).
#include <string>

#include "framework/KivCommButtonView.h"
#include "platform/routine/Routine.h"
#include "platform/system/System.h"

namespace KivFramework {

// Counts taps that come within DurationCount seconds of the previous one; returns true on each
// tap past TapCount of such quick taps.
struct KivQuickTaps {
    ENG_FIELDS(TapCount, DurationCount)  // read from the owning button's own entry
    float m_TimeCount = 0;               // the latest game time the next tap still counts as quick
    int m_Count = 0;
    int TapCount = 0;
    float DurationCount = 0;
    bool Tap(float now);
};

// "v {0}" with the application version.
class KivVersionText : public eng::Component {
public:
    eng::Text* VersionText = nullptr;  // the own text when unset
    ENG_COMPONENT(KivVersionText, VersionText)

protected:
    void Start() override;
};

class KivVersionView : public KivCommButtonView {
public:
    KivQuickTaps taps{0, 0, 7, 0.6f};
    eng::Text* VersionText = nullptr;  // the details line; the own text when unset
    ENG_COMPONENT_OF(KivVersionView, KivCommButtonView, VersionText)
    void ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx);
    void OnBtnClickEvent() override;
    // "v{version} build{code} {publisher} {channel} \n{commit}"; "" without a platform configuration.
    static std::string BuildDetails();

protected:
    void Start() override;
    void ProcessDestroy() override;

private:
    int dumpId_ = -1;
};

class KivCrashButton : public KivCommButtonView {
public:
    KivQuickTaps taps{0, 0, 6, 0.8f};
    eng::Text* CountdownText = nullptr;  // the own text when unset
    ENG_COMPONENT_OF(KivCrashButton, KivCommButtonView, CountdownText)
    void ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx);
    void OnBtnClickEvent() override;
    bool counting() const { return m_Counting; }

protected:
    void Start() override;

private:
    eng::Routine CrashCountdown();
    bool m_Counting = false;
};

class KivResetButton : public KivCommButtonView {
public:
    ENG_COMPONENT_OF(KivResetButton, KivCommButtonView)
    void OnBtnClickEvent() override;

protected:
    void Start() override;
};

}  // namespace KivFramework
