#include "framework/KivOnGUIDebug.h"

#include <imgui.h>

#include "platform/core/Log.h"
#include "platform/ui/UI.h"
#include "services/FrameworkSettings.h"

namespace KivFramework {

KivOnGUIDebug* KivOnGUIDebug::Instance = nullptr;

void KivOnGUIDebug::Log(const std::string& text) {
    if (!settings::GuiDebug()) {
        eng::log::Error("{}", text);
        return;
    }
    auto* w = eng::World::current();
    if (!w) return;
    if (!Instance) {
        eng::Node* n = w->CreateNode("KivOnGUIDebug");
        Instance = n->AddComponent<KivOnGUIDebug>();
        w->OnTeardown([] { Instance = nullptr; });
    }
    eng::RequestGuiGlyphs(text);  // the GUI font loads what it lacks (any language)
    auto& list = Instance->MessageList;
    if (static_cast<int>(list.size()) > kMaxMessages - 1) list.pop_front();
    list.push_back(text);
}

void KivOnGUIDebug::HideLog() {
    if (!Instance) return;
    KivOnGUIDebug* old = Instance;
    Instance = nullptr;  // the next Log starts a new, empty log even within this frame
    if (!old->node()->IsDestroying()) old->world().Destroy(old->node());
}

void KivOnGUIDebug::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void KivOnGUIDebug::OnGUI() {
    if (!ImGui::GetCurrentContext()) return;  // headless: no GUI
    if (MessageList.empty()) return;
    // White text on a dark, slightly see-through panel: readable over the light play screen and
    // over the cube alike. Sized to the messages, wrapped at the screen's width.
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    const float margin = 8.f;
    ImGui::SetNextWindowPos(ImVec2(vp->Pos.x + margin, vp->Pos.y + 100.f));
    ImGui::SetNextWindowSizeConstraints(ImVec2(0.f, 0.f),
                                        ImVec2(vp->Size.x - 2 * margin, vp->Size.y - 100.f - margin));
    ImGui::SetNextWindowBgAlpha(0.78f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(18, 16, 36, 255));
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6.f);
    ImGui::Begin("KivOnGUIDebug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::PushTextWrapPos(vp->Size.x - 4 * margin);
    for (auto& m : MessageList) ImGui::TextUnformatted(m.c_str());
    ImGui::PopTextWrapPos();
    ImGui::End();
    ImGui::PopStyleVar();
    ImGui::PopStyleColor(2);
}

}  // namespace KivFramework
