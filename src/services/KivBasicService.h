#pragma once
// The base of a framework service: the start-up controller calls InitService once on each service
// of its object, in component order.
#include "platform/scene/Scene.h"

namespace KivFramework {

class KivBasicService : public eng::Component {
public:
    virtual void InitService() {}
};

}  // namespace KivFramework
