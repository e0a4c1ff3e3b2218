/*
 * Polls for the back key on each update and offers it to the registered listeners, newest first,
 * until one consumes it. The list holds plain pointers, so a listener must be removed before it is
 * destroyed.
 */
#include "framework/KivBackEventService.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace KivFramework {

void KivBackEventService::Awake() {
    ClaimInstance();
}

void KivBackEventService::OnDestroy() {
    ReleaseInstance();
}

void KivBackEventService::Update() {
    // Only the claimed instance polls, so a second service does not answer the same key press
    // again.
    if (Instance != this) return;
    if (world().input().GetKeyDown(eng::Key::Back)) ProcessBackEvent();
}

void KivBackEventService::AddListener(IBackEventLister* l) {
    if (l) allBackEventListeners.push_back(l);
}

// Drops one entry per call, the oldest match; a listener added twice needs two removals.
void KivBackEventService::RemoveListener(IBackEventLister* l) {
    auto it = std::find(allBackEventListeners.begin(), allBackEventListeners.end(), l);
    if (it != allBackEventListeners.end()) allBackEventListeners.erase(it);
}

void KivBackEventService::ProcessBackEvent() {
    // A listener may add or remove listeners while it answers: walk a copy, skipping any that left.
    auto copy = allBackEventListeners;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        if (std::find(allBackEventListeners.begin(), allBackEventListeners.end(), *it) ==
            allBackEventListeners.end())
            continue;
        if ((*it)->ProcessBackKeyEvent()) return;
    }
}

}  // namespace KivFramework
