#pragma once
// The on-screen log of test builds (switched by EnableGUIDebug), drawn with the immediate-mode GUI
// on every GUI pass: the last 21 messages, oldest first. Off, messages go to the engine log.
#include <deque>
#include <string>

#include <fmt/format.h>

#include "platform/scene/Scene.h"

namespace KivFramework {

class KivOnGUIDebug : public eng::Component {
public:
    static KivOnGUIDebug* Instance;
    static constexpr int kMaxMessages = 21;
    std::deque<std::string> MessageList;

    ENG_COMPONENT(KivOnGUIDebug)

    static void Log(const std::string& text);
    template <class T>
    static void Log(const T& value) {
        Log(fmt::format("{}", value));
    }
    static void HideLog();

protected:
    void OnGUI() override;
    void OnDestroy() override;
};

}  // namespace KivFramework
