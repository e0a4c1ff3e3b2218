#include "framework/KivOnGUIDebug.h"

#include <imgui.h>

#include "platform/core/Log.h"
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
    const ImGuiViewport* vp = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(vp->Pos);
    ImGui::SetNextWindowSize(vp->Size);
    ImGui::Begin("KivOnGUIDebug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    ImGui::Dummy(ImVec2(0.f, 100.f));
    for (auto& m : MessageList) ImGui::TextUnformatted(m.c_str());
    ImGui::End();
}

}  // namespace KivFramework
