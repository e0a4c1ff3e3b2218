#pragma once
// The SDL backend's class, shared by its two files: SdlBackend.cpp (window, GL context, frame pacing,
// presenting, the GUI font) and SdlEvents.cpp (SDL events into the engine's input).
#include <SDL.h>
#include <imgui.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/Backend.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/backends/sdl/TextEngine.h"

namespace eng::sdl {

using Clock = std::chrono::steady_clock;

class SdlBackend : public Backend {
public:
    ~SdlBackend() override;
    bool Init(const BackendConfig& cfg, System& sys) override;
    bool PumpEvents(Input& input, System& sys, World& world) override;
    float WaitNextFrame() override;
    void Present(World& world) override;
    Renderer* renderer() override { return renderer_.get(); }
    AudioDevice* audio() override { return audio_.get(); }
    TextMeasurer* textMeasurer() override { return measurer_.get(); }
    bool headless() const override { return false; }
    void SetIdle(bool idle) override { idle_ = idle; }
    bool suspended() const override { return pausedByUs_; }
    void WaitWhileSuspended() override;
    long framesDrawn() const override { return framesDrawn_; }
    std::string PrefPath() override;
    void ShowFatal(const std::string& text) override;

private:
    void UpdateScreen(System& sys);
    void Suspend(World& world, bool on);
    void BuildGuiFont();
    void SetIcon(const std::string& resourcesRoot);
    void LoadRequestedGlyphs();
    Vec2 WindowToScreen(float x, float y) const;
    int FingerId(SDL_FingerID f, bool create);

    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<gl::GlRenderer> renderer_;
    std::unique_ptr<sdl::TextEngine> text_;
    std::unique_ptr<sdl::SdlTextMeasurer> measurer_;
    std::unique_ptr<AudioDevice> audio_;
    System* sys_ = nullptr;
    bool imgui_ = false;
    std::string guiLatin_, guiCjk_;
    ImFontGlyphRangesBuilder guiGlyphs_;  // every code point the GUI font must have
    ImVector<ImWchar> guiRanges_;         // built from it; the atlas reads them while it builds
    bool vsync_ = false;
    bool idle_ = false;
    bool pausedByUs_ = false;
    int drawW_ = 0, drawH_ = 0, winW_ = 0, winH_ = 0;
    Clock::time_point last_ = Clock::now();
    int fastFrames_ = 0;
    std::vector<SDL_FingerID> fingers_;  // index = our touch id; 0 marks a free slot
    std::vector<bool> fingerUsed_;
    bool sdlInited_ = false;
    int dumpId_ = -1;
    long framesDrawn_ = 0;
    bool swapped_ = true;     // the last Present drew and swapped (else the loop paces itself)
    bool mustRedraw_ = true;  // the window lost its picture (exposed, resized)
    uint64_t guiFingerprint_ = 0;
    bool guiDrawn_ = false;  // the GUI overlay is in the frame target
};

}  // namespace eng::sdl
