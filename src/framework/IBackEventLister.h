#pragma once

namespace KivFramework {

// Something that answers the back key. True: consumed, no listener below sees it.
class IBackEventLister {
public:
    virtual ~IBackEventLister() = default;
    virtual bool ProcessBackKeyEvent() = 0;
};

}  // namespace KivFramework
