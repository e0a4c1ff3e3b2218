// SDL events into the engine's input: keys, mouse, touch, the wheel, and the window's comings and
// goings (hidden is paused).
#include <backends/imgui_impl_sdl.h>

#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace eng::sdl {

namespace {

bool MapKey(const SDL_Keysym& k, Key& out) {
    switch (k.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            out = Key::Back;
            return true;
        case SDL_SCANCODE_SPACE:
            out = Key::Space;
            return true;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            out = Key::Enter;
            return true;
        case SDL_SCANCODE_LEFT:
            out = Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            out = Key::Right;
            return true;
        case SDL_SCANCODE_UP:
            out = Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            out = Key::Down;
            return true;
        case SDL_SCANCODE_TAB:
            out = Key::Tab;
            return true;
        case SDL_SCANCODE_F1:
            out = Key::F1;
            return true;
        case SDL_SCANCODE_F2:
            out = Key::F2;
            return true;
        case SDL_SCANCODE_F12:
            out = Key::F12;
            return true;
        case SDL_SCANCODE_KP_PLUS:
            out = Key::Plus;
            return true;
        case SDL_SCANCODE_KP_MINUS:
            out = Key::Minus;
            return true;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            out = Key::Shift;
            return true;
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            out = Key::Ctrl;
            return true;
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            out = Key::Alt;
            return true;
        default:
            break;
    }
    // Letters, digits and +/- by the character they type, so other keyboard layouts work too.
    switch (k.sym) {
        case SDLK_z:
            out = Key::Z;
            return true;
        case SDLK_y:
            out = Key::Y;
            return true;
        case SDLK_r:
            out = Key::R;
            return true;
        case SDLK_s:
            out = Key::S;
            return true;
        case SDLK_n:
            out = Key::N;
            return true;
        case SDLK_u:
            out = Key::U;
            return true;
        case SDLK_d:
            out = Key::D;
            return true;
        case SDLK_l:
            out = Key::L;
            return true;
        case SDLK_f:
            out = Key::F;
            return true;
        case SDLK_b:
            out = Key::B;
            return true;
        case SDLK_m:
            out = Key::M;
            return true;
        case SDLK_e:
            out = Key::E;
            return true;
        case SDLK_x:
            out = Key::X;
            return true;
        case SDLK_PLUS:
        case SDLK_EQUALS:
            out = Key::Plus;
            return true;
        case SDLK_MINUS:
            out = Key::Minus;
            return true;
        default:
            break;
    }
    if (k.sym >= SDLK_0 && k.sym <= SDLK_9) {
        out = static_cast<Key>(static_cast<int>(Key::Num0) + (k.sym - SDLK_0));
        return true;
    }
    if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_0) {
        int d = k.scancode == SDL_SCANCODE_KP_0 ? 0 : k.scancode - SDL_SCANCODE_KP_1 + 1;
        out = static_cast<Key>(static_cast<int>(Key::Num0) + d);
        return true;
    }
    return false;
}

}  // namespace

Vec2 SdlBackend::WindowToScreen(float x, float y) const {
    float sx = winW_ > 0 ? static_cast<float>(drawW_) / winW_ : 1.f;
    float sy = winH_ > 0 ? static_cast<float>(drawH_) / winH_ : 1.f;
    return {x * sx, drawH_ - y * sy};
}

int SdlBackend::FingerId(SDL_FingerID f, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == f) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (!fingerUsed_[i]) {
            fingers_[i] = f, fingerUsed_[i] = true;
            return static_cast<int>(i);
        }
    fingers_.push_back(f);
    fingerUsed_.push_back(true);
    return static_cast<int>(fingers_.size() - 1);
}

// The window out of sight is the application paused, through the same calls as the script's
// pause/resume; a pause someone else asked for is left to them.
void SdlBackend::Suspend(World& world, bool on) {
    if (on) {
        if (pausedByUs_ || world.applicationPaused()) return;
        pausedByUs_ = true;
        world.SetApplicationPaused(true);
        return;
    }
    if (!pausedByUs_) return;
    pausedByUs_ = false;
    world.SetApplicationPaused(false);
    last_ = Clock::now();  // the time away is no frame time
}

void SdlBackend::WaitWhileSuspended() {
    SDL_WaitEventTimeout(nullptr, 250);
    last_ = Clock::now();
}

bool SdlBackend::PumpEvents(Input& input, System& sys, World& world) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (imgui_) ImGui_ImplSDL2_ProcessEvent(&e);
        const bool guiMouse = imgui_ && ImGui::GetIO().WantCaptureMouse;
        switch (e.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateScreen(sys);
                        mustRedraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        mustRedraw_ = true;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        Suspend(world, true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        Suspend(world, false);
                        mustRedraw_ = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                Suspend(world, true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                Suspend(world, false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself comes as a finger
                if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) break;
                if (guiMouse && e.type == SDL_MOUSEBUTTONDOWN) break;
                int id = e.button.button == SDL_BUTTON_LEFT ? -1 : -2;
                input.PushPointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? RawPointerEvent::Type::Down : RawPointerEvent::Type::Up,
                    id, WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vec2 p = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                bool any = false;
                if (e.motion.state & SDL_BUTTON_LMASK)
                    input.PushPointer(RawPointerEvent::Type::Move, -1, p), any = true;
                if (e.motion.state & SDL_BUTTON_RMASK)
                    input.PushPointer(RawPointerEvent::Type::Move, -2, p), any = true;
                if (!any) input.PushMouseMove(p);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID || guiMouse) break;
                float dy = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                if (dy != 0) input.PushWheel(dy);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                Vec2 p(e.tfinger.x * drawW_, drawH_ - e.tfinger.y * drawH_);
                auto type = e.type == SDL_FINGERDOWN ? RawPointerEvent::Type::Down
                            : e.type == SDL_FINGERUP ? RawPointerEvent::Type::Up
                                                     : RawPointerEvent::Type::Move;
                input.PushPointer(type, id, p);
                if (e.type == SDL_FINGERUP) fingerUsed_[id] = false;
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                if (imgui_ && ImGui::GetIO().WantCaptureKeyboard) break;
                Key k;
                if (MapKey(e.key.keysym, k)) input.PushKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            default:
                break;
        }
    }
    return open;
}

}  // namespace eng::sdl
