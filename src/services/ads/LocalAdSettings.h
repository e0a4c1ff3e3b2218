#pragma once
// Knobs of the embedded local ad service, for tests and the automation script. Process-wide; back
// to the defaults when the World is torn down.
namespace KivAds {

struct LocalAdSettings {
    float initLatency = 0.2f;    // seconds from Initialize to the initialized callback
    float loadLatency = 1.5f;    // seconds from a load request to its answer
    bool failLoad = false;       // every load answers "no fill"
    bool failDisplay = false;    // every show fails to display
    float videoSeconds = 6.f;    // length of a rewarded "video"
    bool splashEnabled = false;  // the local splash platform offers ads at all
    float splashSeconds = 3.f;   // a splash closes by itself after this long

    // The settings of the running world (defaults restored at its teardown).
    static LocalAdSettings& Get();
};

}  // namespace KivAds
