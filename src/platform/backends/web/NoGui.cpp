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
void TextUnformatted(const char*, const char*) {}

}  // namespace ImGui
