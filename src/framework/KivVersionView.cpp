/*
 * Shows version information and drives the debug buttons. The details view and the crash button
 * pass each click's game time to a KivQuickTaps counter and act only once a long enough run of
 * quick taps has come; the reset button acts on its first click. The crash button then runs a
 * routine that shows a countdown before it forces the crash. The details view also publishes its
 * text to the dump registry for as long as it lives.
 */
#include "framework/KivVersionView.h"

#include <fmt/format.h>

#include "data/GameLocalization.h"
#include "data/GlobalSettingData.h"
#include "data/KivUtility.h"
#include "framework/KivMainController.h"
#include "platform/core/Log.h"
#include "platform/system/Dump.h"
#include "platform/templates/Templates.h"
#include "services/FrameworkSettings.h"
#include "services/KivEvents.h"

namespace KivFramework {

namespace {
// A text bound in the template wins over the component on the same node; the result is null when
// there is neither.
eng::Text* OwnText(eng::Component& c, eng::Text* set) {
    return set ? set : c.GetComponent<eng::Text>();
}
}  // namespace

// The first tap of a run counts as 0, so the result turns true on tap TapCount + 2. With TapCount
// 7 the ninth quick tap leaves m_Count at 8 and returns true, as does each quick tap after it. A
// tap exactly at the deadline is already late and starts a new run.
bool KivQuickTaps::Tap(float now) {
    const float previous = m_TimeCount;
    // Every tap moves the deadline, so the limit applies to the gap between two taps, not to the
    // whole run.
    m_TimeCount = now + DurationCount;
    if (previous > now) {
        ++m_Count;
        return m_Count > TapCount;
    }
    m_Count = 0;
    return false;
}

void KivVersionText::Start() {
    if (auto* t = OwnText(*this, VersionText)) t->text = fmt::format("v {}", world().system().version);
}

// ---------------------------------------------------------------------------------------------------

std::string KivVersionView::BuildDetails() {
    const auto& cfg = KivMainController::PlatformConfig;
    auto* w = eng::World::current();
    // The empty string tells the click handler to leave the shown text alone.
    if (!cfg || !w) return "";
    return fmt::format("v{} build{} {} {} \n{}", w->system().version, cfg->VersionCode, cfg->Publisher,
                       cfg->Chanel, GlobalSettingData::Current().CommitId);
}

void KivVersionView::Start() {
    if (!VersionText) VersionText = GetComponent<eng::Text>();
    if (VersionText) VersionText->text.clear();
    dumpId_ = eng::DumpRegistry::Add("versionDetails",
                                     [this](eng::Json& j) { j = VersionText ? VersionText->text : ""; });
}

void KivVersionView::ProcessDestroy() {
    // The registered callback captures this, so it has to be released before the view goes away.
    eng::DumpRegistry::Release(dumpId_);
    KivCommButtonView::ProcessDestroy();
}

void KivVersionView::OnBtnClickEvent() {
    eng::log::Error("KivVersionView {}", taps.m_Count);
    if (!taps.Tap(static_cast<float>(world().time().time))) return;
    const std::string details = BuildDetails();
    if (VersionText && !details.empty()) VersionText->text = details;
}

// ---------------------------------------------------------------------------------------------------

void KivCrashButton::Start() {
    if (!CountdownText) CountdownText = GetComponent<eng::Text>();
    if (CountdownText) CountdownText->text.clear();
    node()->SetActive(settings::DebugMode());
}

void KivCrashButton::OnBtnClickEvent() {
    eng::log::Error("KivCrashView {}", taps.m_Count);
    if (!taps.Tap(static_cast<float>(world().time().time))) return;
    if (m_Counting) return;  // one countdown is enough
    StartRoutine(CrashCountdown());
}

eng::Routine KivCrashButton::CrashCountdown() {
    m_Counting = true;
    world().events().enabled = false;  // no UI input from now on
    auto& sys = world().system();
    // Chosen once before the loop, so the kind named in the countdown is the one that is forced.
    const auto kind = static_cast<eng::System::CrashKind>(sys.RandomRange(0, 4));
    // Five steps of one second each, showing 5 down to 1; the crash follows a second after the 1
    // appears.
    for (int i = 5; i >= 1; --i) {
        if (CountdownText)
            CountdownText->text = GameLocalization::GetFormat(
                "txt_debug_crash_countdown", {eng::System::CrashKindName(kind), std::to_string(i)});
        co_await eng::WaitSeconds{1.f};
    }
    // In the editor no crash is forced; the routine just ends and counting() reads false again.
    if (!sys.isEditor) sys.ForceCrash(kind);
    m_Counting = false;
}

// ---------------------------------------------------------------------------------------------------

void KivResetButton::Start() {
    node()->SetActive(settings::DebugMode());
}

void KivResetButton::OnBtnClickEvent() {
    // There is no tap count or confirmation before this: a single click clears the record.
    KivUtility::ClearSavedRecord();
    KivEvents::enableUiTouch = false;  // every button stays dead until the game starts again
}

// The quick-tap counts sit in the button's own entry.
void KivVersionView::ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx) {
    KivCommButtonView::ReadTemplate(j, ctx);
    eng::ReadFieldsOf(taps, j, ctx);
}

void KivCrashButton::ReadTemplate(const eng::Json& j, eng::TemplateContext& ctx) {
    KivCommButtonView::ReadTemplate(j, ctx);
    eng::ReadFieldsOf(taps, j, ctx);
}

}  // namespace KivFramework
