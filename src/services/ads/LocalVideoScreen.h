#pragma once
// The full-screen "video" of the local ad service: a calm animated gradient with drifting cubes,
// a countdown ring, a progress bar and a close button. Built from "_Ads/LocalVideoScreen" (and the
// splash from "_Ads/LocalSplashScreen"); the service tells it how long to run and hears the end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Render.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UI.h"

namespace KivAds {

class LocalVideoScreen : public eng::Component {
public:
    // Template fields.
    eng::RawImage* Background = nullptr;  // the animated gradient
    eng::Text* CountdownText = nullptr;   // seconds left
    eng::Image* CountdownRing = nullptr;  // radial fill, empties as the video runs
    eng::Image* ProgressFill = nullptr;   // horizontal fill, grows as the video runs
    eng::Node* CountdownRoot = nullptr;   // hidden once the video is done
    eng::Node* DoneMark = nullptr;        // shown once the video is done
    eng::Node* Floaters = nullptr;        // children drift upwards across the screen
    eng::Node* Pulse = nullptr;           // scaled gently up and down
    eng::Color colorA = eng::Color::FromHex(0x3a4fb8ff);
    eng::Color colorB = eng::Color::FromHex(0x2bb3a6ff);
    eng::Color colorC = eng::Color::FromHex(0x8b5cc7ff);

    ENG_COMPONENT(LocalVideoScreen, Background, CountdownText, CountdownRing, ProgressFill, CountdownRoot,
                  DoneMark, Floaters, Pulse, colorA, colorB, colorC)

    // Runs for `seconds`; with autoClose it closes by itself at the end (splash), else it waits.
    void Begin(float seconds, bool autoClose);
    // Ends the screen once: calls onClosed, then destroys the object (end of frame).
    void Close();

    std::function<void()> onWatched;  // the countdown reached 0
    std::function<void()> onClosed;

    bool watched() const { return watched_; }
    bool closed() const { return closed_; }
    float remaining() const;
    float elapsed() const { return elapsed_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PaintGradient(float t);
    void MoveFloaters(float t);
    void ShowProgress();

    float duration_ = 6.f;
    float elapsed_ = 0.f;
    bool autoClose_ = false;
    bool watched_ = false, closed_ = false;
    float paintTimer_ = 0.f;
    eng::TexturePtr gradient_;
    std::vector<float> floaterAlpha_;
    int backKeyHandle_ = -1;
};

// The close (or skip) button of the screen: a plain click target, found by name by the script.
class LocalAdCloseButton : public eng::Component, public eng::IPointerClickHandler, public eng::IClickable {
public:
    std::string buttonName = "AdsCloseBtn";
    LocalVideoScreen* screen = nullptr;
    ENG_COMPONENT(LocalAdCloseButton, buttonName)
    void OnPointerClick(eng::PointerEventData& e) override;
    std::string clickName() const override { return buttonName; }
};

}  // namespace KivAds
