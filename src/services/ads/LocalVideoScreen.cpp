#include "services/ads/LocalVideoScreen.h"

#include <algorithm>
#include <cmath>

#include "services/ads/KivAdsUi.h"

namespace KivAds {

namespace {
constexpr int kGradW = 4, kGradH = 96;

eng::Color Lerp(const eng::Color& a, const eng::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Deterministic per-child drift parameters (no random state, so screenshots repeat).
float Hash01(int i, int salt) {
    uint32_t x = static_cast<uint32_t>(i) * 747796405u + static_cast<uint32_t>(salt) * 2891336453u;
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    return static_cast<float>(x & 0xffff) / 65535.f;
}
}  // namespace

void LocalVideoScreen::Awake() {
    gradient_ = std::make_shared<eng::Texture>();
    gradient_->name = "LocalVideoGradient";
    gradient_->width = kGradW;
    gradient_->height = kGradH;
    gradient_->rgba.assign(kGradW * kGradH * 4, 255);
    gradient_->filterLinear = true;
    PaintGradient(0.f);
    if (Background) Background->texture = gradient_;
    // The fills are set here rather than in the template: they are what the screen is about.
    if (ProgressFill) {
        ProgressFill->type = eng::Image::Type::Filled;
        ProgressFill->fillMethod = eng::Image::FillMethod::Horizontal;
    }
    if (CountdownRing) {
        CountdownRing->type = eng::Image::Type::Filled;
        CountdownRing->fillMethod = eng::Image::FillMethod::Radial360;
    }
    if (DoneMark) DoneMark->SetActive(false);
    MoveFloaters(0.f);
    ShowProgress();
}

void LocalVideoScreen::Start() {
    // The back key closes the ad (as its close button does) instead of reaching the game below.
    if (KivAdsUi::PushBackKeyOwner) backKeyHandle_ = KivAdsUi::PushBackKeyOwner([this] { Close(); });
}

void LocalVideoScreen::OnDestroy() {
    // Taken away without a close (scene teardown): the service still hears that it is gone.
    if (!closed_) {
        closed_ = true;
        if (auto fn = onClosed) fn();
    }
    if (backKeyHandle_ >= 0 && KivAdsUi::PopBackKeyOwner) KivAdsUi::PopBackKeyOwner(backKeyHandle_);
    backKeyHandle_ = -1;
}

void LocalVideoScreen::Begin(float seconds, bool autoClose) {
    duration_ = std::max(0.f, seconds);
    autoClose_ = autoClose;
    elapsed_ = 0.f;
    watched_ = false;
    ShowProgress();
}

float LocalVideoScreen::remaining() const {
    return std::max(0.f, duration_ - elapsed_);
}

void LocalVideoScreen::Close() {
    if (closed_) return;
    closed_ = true;
    auto fn = onClosed;  // the handler may drop this screen's callbacks
    if (fn) fn();
    world().Destroy(node());
}

void LocalVideoScreen::Update() {
    if (closed_) return;
    // A video runs in real time, whatever the game's time scale.
    const float dt = world().time().unscaledDeltaTime;
    elapsed_ += dt;
    paintTimer_ -= dt;
    if (paintTimer_ <= 0.f) {  // ~30 repaints a second are plenty for a slow gradient
        paintTimer_ = 1.f / 30.f;
        PaintGradient(elapsed_);
    }
    MoveFloaters(elapsed_);
    if (!watched_ && elapsed_ >= duration_) {
        watched_ = true;
        if (CountdownRoot) CountdownRoot->SetActive(false);
        if (DoneMark) DoneMark->SetActive(true);
        if (onWatched) onWatched();
        if (autoClose_) {
            ShowProgress();
            Close();
            return;
        }
    }
    ShowProgress();
}

void LocalVideoScreen::ShowProgress() {
    const float f = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f;
    if (ProgressFill) ProgressFill->fillAmount = f;
    if (CountdownRing) CountdownRing->fillAmount = 1.f - f;
    if (CountdownText) CountdownText->text = std::to_string(static_cast<int>(std::ceil(remaining() - 1e-4f)));
}

void LocalVideoScreen::PaintGradient(float t) {
    // Three colours slide slowly along the screen's height: calm, never flashing.
    const float phase = t * 0.09f;
    auto& px = gradient_->rgba;
    for (int y = 0; y < kGradH; ++y) {
        const float v = static_cast<float>(y) / (kGradH - 1);
        float s = std::fmod(v * 0.8f + phase, 3.f);
        if (s < 0) s += 3.f;
        eng::Color c;
        if (s < 1.f)
            c = Lerp(colorA, colorB, s * s * (3 - 2 * s));
        else if (s < 2.f) {
            const float u = s - 1.f;
            c = Lerp(colorB, colorC, u * u * (3 - 2 * u));
        } else {
            const float u = s - 2.f;
            c = Lerp(colorC, colorA, u * u * (3 - 2 * u));
        }
        // A little darker towards the bottom, where the progress bar sits.
        const float shade = 0.78f + 0.22f * v;
        for (int x = 0; x < kGradW; ++x) {
            uint8_t* p = &px[(y * kGradW + x) * 4];
            p[0] = Byte(c.r * shade);
            p[1] = Byte(c.g * shade);
            p[2] = Byte(c.b * shade);
            p[3] = 255;
        }
    }
    ++gradient_->version;
}

void LocalVideoScreen::MoveFloaters(float t) {
    if (Pulse) {  // the hero breathes gently
        const float k = 1.f + 0.035f * std::sin(t * 2.2f);
        Pulse->localScale = {k, k, 1.f};
    }
    if (!Floaters) return;
    const eng::Rect area = eng::UiLocalRect(Floaters);
    const int n = Floaters->childCount();
    if (static_cast<int>(floaterAlpha_.size()) != n) {
        floaterAlpha_.assign(n, 1.f);
        for (int i = 0; i < n; ++i)
            if (auto* im = Floaters->GetChild(i)->GetComponent<eng::Image>()) floaterAlpha_[i] = im->color.a;
    }
    const float half = area.height * 0.5f;
    for (int i = 0; i < n; ++i) {
        eng::Node* c = Floaters->GetChild(i);
        const float speed = 28.f + 40.f * Hash01(i, 1);
        const float span = area.height + 360.f;
        const float y = std::fmod(Hash01(i, 2) * span + t * speed, span) - span * 0.5f;
        // Two side lanes keep the middle (the brand) and its text clear.
        const float side = (i % 2 == 0) ? -1.f : 1.f;
        const float lane = area.width * (0.30f + 0.14f * Hash01(i, 3));
        const float x = side * lane + std::sin(t * 0.6f + i * 1.7f) * 18.f;
        c->localPosition = {x, y, 0.f};
        c->SetLocalEulerAngles({0.f, 0.f, std::sin(t * 0.4f + i) * 18.f});
        // Fade out towards the top and bottom bars, so they stay readable.
        const float edge = std::clamp((half - std::fabs(y) - 120.f) / 220.f, 0.f, 1.f);
        if (auto* im = c->GetComponent<eng::Image>()) im->color.a = floaterAlpha_[i] * edge;
    }
}

void LocalAdCloseButton::OnPointerClick(eng::PointerEventData&) {
    if (!screen) screen = node()->GetComponentInParent<LocalVideoScreen>();
    if (screen) screen->Close();
}

}  // namespace KivAds
