// SDL events into the engine's input: keys, mouse, touch, the wheel, and the window's comings and
// goings (hidden is paused).
#include <backends/imgui_impl_sdl.h>

#include <cstddef>
#include <utility>

#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace eng::sdl {

namespace {

// Keys by where they sit on the keyboard.
constexpr std::pair<SDL_Scancode, Key> kByScancode[] = {
    {SDL_SCANCODE_ESCAPE, Key::Back},    {SDL_SCANCODE_AC_BACK, Key::Back},
    {SDL_SCANCODE_SPACE, Key::Space},    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter}, {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},    {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},      {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_F1, Key::F1},          {SDL_SCANCODE_F2, Key::F2},
    {SDL_SCANCODE_F12, Key::F12},        {SDL_SCANCODE_KP_PLUS, Key::Plus},
    {SDL_SCANCODE_KP_MINUS, Key::Minus}, {SDL_SCANCODE_LSHIFT, Key::Shift},
    {SDL_SCANCODE_RSHIFT, Key::Shift},   {SDL_SCANCODE_LCTRL, Key::Ctrl},
    {SDL_SCANCODE_RCTRL, Key::Ctrl},     {SDL_SCANCODE_LALT, Key::Alt},
    {SDL_SCANCODE_RALT, Key::Alt},
};
// Letters and +/- by the character they type, so other keyboard layouts work too.
constexpr std::pair<SDL_Keycode, Key> kBySymbol[] = {
    {SDLK_z, Key::Z}, {SDLK_y, Key::Y},       {SDLK_r, Key::R},         {SDLK_s, Key::S},
    {SDLK_n, Key::N}, {SDLK_u, Key::U},       {SDLK_d, Key::D},         {SDLK_l, Key::L},
    {SDLK_f, Key::F}, {SDLK_b, Key::B},       {SDLK_m, Key::M},         {SDLK_e, Key::E},
    {SDLK_x, Key::X}, {SDLK_PLUS, Key::Plus}, {SDLK_EQUALS, Key::Plus}, {SDLK_MINUS, Key::Minus},
};

// Linear search where the first match wins; out is left untouched on a miss, which lets MapKey try
// one table after another with the same variable.
template <class Code, std::size_t N>
bool Lookup(const std::pair<Code, Key> (&table)[N], Code code, Key& out) {
    for (const auto& [c, key] : table)
        if (c == code) {
            out = key;
            return true;
        }
    return false;
}

// Position is tried before symbol, so a key listed in kByScancode keeps its meaning whatever
// character the layout gives it. Returns false, with out unset, for keys the engine has no use
// for.
bool MapKey(const SDL_Keysym& k, Key& out) {
    if (Lookup(kByScancode, k.scancode, out) || Lookup(kBySymbol, k.sym, out)) return true;
    // Digits by the character they type, or on the keypad.
    if (k.sym >= SDLK_0 && k.sym <= SDLK_9) {
        // Relies on Num0 to Num9 being consecutive in Key: the character 7 becomes Num0 + 7.
        out = static_cast<Key>(static_cast<int>(Key::Num0) + (k.sym - SDLK_0));
        return true;
    }
    if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_0) {
        // SDL orders the keypad 1 to 9 and then 0, so zero needs its own case: KP_1 gives 1, KP_9
        // gives 9, KP_0 gives 0.
        int d = k.scancode == SDL_SCANCODE_KP_0 ? 0 : k.scancode - SDL_SCANCODE_KP_1 + 1;
        out = static_cast<Key>(static_cast<int>(Key::Num0) + d);
        return true;
    }
    return false;
}

}  // namespace

// Window units become drawable pixels, and y is flipped to count up from the bottom. With an
// 800x600 window and a 1600x1200 drawable, (100, 50) becomes (200, 1100). A window size of zero
// falls back to a scale of 1 instead of dividing by it.
Vec2 SdlBackend::WindowToScreen(float x, float y) const {
    float sx = winW_ > 0 ? static_cast<float>(drawW_) / winW_ : 1.f;
    float sy = winH_ > 0 ? static_cast<float>(drawH_) / winH_ : 1.f;
    return {x * sx, drawH_ - y * sy};
}

// Maps SDL's finger id to a small slot index, which is the touch id the input sees. Indexes start
// at 0, so they cannot collide with the mouse's -1 and -2. Returns -1 for an unknown finger unless
// create is set.
int SdlBackend::FingerId(SDL_FingerID f, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingerUsed_[i] && fingers_[i] == f) return static_cast<int>(i);
    if (!create) return -1;
    // Released slots are reused before the list grows, so its length stays at the largest number
    // of fingers held at once. fingerUsed_ alone tells whether a slot is free; the old finger id
    // stays in it.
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
        // Minimized and hidden can both arrive for one disappearance; the second is ignored. If
        // the application was already paused, pausedByUs_ stays false, and showing the window
        // again will not lift that pause.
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
    // With a null event SDL leaves what arrived in the queue, so PumpEvents still gets it.
    // Resetting last_ afterwards keeps the wait out of the next frame time.
    SDL_WaitEventTimeout(nullptr, 250);
    last_ = Clock::now();
}

// Drains the whole queue and returns false once a quit was seen; events queued behind the quit are
// still handled.
bool SdlBackend::PumpEvents(Input& input, System& sys, World& world) {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The GUI is shown every event, including those dropped below, so its own picture of
        // buttons and keys stays complete.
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
                        // Refreshes the sizes that WindowToScreen and the finger case use, so
                        // later events in this same loop are already mapped to the new size.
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
                        // Present skips frames that look unchanged, so without this flag a window
                        // coming back could stay without its picture.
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
                // Only the press is withheld from the game. A release always passes, so a drag
                // that began in the game and ends over a GUI window still gets its Up.
                if (guiMouse && e.type == SDL_MOUSEBUTTONDOWN) break;
                // Each button acts as a pointer of its own: -1 for left, -2 for right.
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
                // With both buttons held, one motion sends two Move events, one for each pointer
                // that is down.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    input.PushPointer(RawPointerEvent::Type::Move, -1, p), any = true;
                if (e.motion.state & SDL_BUTTON_RMASK)
                    input.PushPointer(RawPointerEvent::Type::Move, -2, p), any = true;
                // Plain hovering; a motion with only the middle button held also counts as this.
                if (!any) input.PushMouseMove(p);
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID || guiMouse) break;
                float dy = e.wheel.preciseY;
                // Flipped scrolling reports the opposite sign, so negating it gives the same
                // direction on all systems.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                if (dy != 0) input.PushWheel(dy);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only a finger going down may claim a slot; a motion or release without a known
                // press gets -1 and is dropped.
                int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                // SDL gives finger positions as fractions of the window, so they scale straight to
                // the drawable without WindowToScreen. On 1600x1200, (0.25, 0.25) becomes (400,
                // 900).
                Vec2 p(e.tfinger.x * drawW_, drawH_ - e.tfinger.y * drawH_);
                auto type = e.type == SDL_FINGERDOWN ? RawPointerEvent::Type::Down
                            : e.type == SDL_FINGERUP ? RawPointerEvent::Type::Up
                                                     : RawPointerEvent::Type::Move;
                input.PushPointer(type, id, p);
                // Freed only after the Up is pushed, so the release carries the same id as its
                // press.
                if (e.type == SDL_FINGERUP) fingerUsed_[id] = false;
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so holding a key sends a single down.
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
