// The browser has no immediate-mode GUI pass (its library is a desktop build): the on-screen debug
// log asks for a GUI context, finds none and draws nothing, as headless. These are the only GUI
// calls the game makes.
#include <imgui.h>

namespace ImGui {

ImGuiContext* GetCurrentContext() {
    return nullptr;
}
ImGuiViewport* GetMainViewport() {
    static ImGuiViewport none;
    return &none;
}
void SetNextWindowPos(const ImVec2&, ImGuiCond, const ImVec2&) {}
void SetNextWindowSize(const ImVec2&, ImGuiCond) {}
bool Begin(const char*, bool*, ImGuiWindowFlags) {
    return false;
}
void End() {}
void Dummy(const ImVec2&) {}
void SetNextWindowSizeConstraints(const ImVec2&, const ImVec2&, ImGuiSizeCallback, void*) {}
void SetNextWindowBgAlpha(float) {}
void PushStyleVar(ImGuiStyleVar, float) {}
void PushStyleVar(ImGuiStyleVar, const ImVec2&) {}
void PopStyleVar(int) {}
void PushStyleColor(ImGuiCol, ImU32) {}
void PushStyleColor(ImGuiCol, const ImVec4&) {}
void PopStyleColor(int) {}
void PushTextWrapPos(float) {}
void PopTextWrapPos() {}
void TextUnformatted(const char*, const char*) {}

}  // namespace ImGui
