/*
 * Registers the engine's components and then the two of this layer, with a static flag turning
 * repeated calls into no-ops.
 */
#include "data/DataComponents.h"

#include "data/GameActiveByLocalization.h"
#include "data/GameUILocalizeView.h"
#include "platform/templates/Templates.h"

void RegisterDataComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterEngineComponents();
    eng::RegisterComponents<GameUILocalizeView, GameActiveByLocalization>();
}
