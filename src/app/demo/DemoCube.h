#pragma once
// The demo scene's cube: an N x N x N block of cubies (a rounded dark body and six coloured stickers
// each), built in code so any size can be shown or benchmarked.
#include "platform/Engine.h"

namespace demo {

class DemoCube : public eng::Component {
public:
    int size = 3;
    float spacing = 1.f;
    bool hideInnerFaces = true;  // stickers facing into the cube are left inactive
    bool shadow = true;          // a soft blob on the floor below the cube
    ENG_COMPONENT(DemoCube, size, spacing, hideInnerFaces, shadow)

    // Builds the cubies under `parent` (centred on it); returns the number of cubies made.
    static int Build(eng::Node* parent, int n, float spacing, bool hideInnerFaces);
    // A rounded-square sticker on the body colour, white so materials tint it (generated once).
    static eng::TexturePtr FaceTexture();
    static eng::TexturePtr ShadowTexture();

protected:
    void Awake() override;
};

// DemoCube and DemoOrbit in the template factory.
void RegisterDemoComponents();

}  // namespace demo
