#pragma once
// Sits in the first scene: makes formatting culture-neutral and creates the service object once
// per run. A second copy of the start root destroys its own object.
#include <string>

#include "platform/scene/Scene.h"

namespace KivFramework {

class KivGameStartRoot : public eng::Component {
public:
    static bool Inited;
    std::string serviceTemplate = "KivServiceObject";  // the object carrying KivMainController

    ENG_COMPONENT(KivGameStartRoot, serviceTemplate)

protected:
    void Awake() override;
};

}  // namespace KivFramework
