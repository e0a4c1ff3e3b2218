#pragma once
// A popup request record; carried for callers, no framework operation reads it.
#include <string>
#include <utility>

namespace KivFramework {

struct KivPopQue {
    std::string Path;
    int Order = 0;
    std::string Info;
    int Index = 0;
    bool IgnorePop = false;
    KivPopQue(std::string path, int order) : Path(std::move(path)), Order(order) {}
};

}  // namespace KivFramework
