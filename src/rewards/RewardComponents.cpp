/*
 * Registers the reward and lottery component types with the template factory, after
 * RegisterCubeComponents has run for the layer below.
 */
#include "rewards/RewardComponents.h"

#include "cube/CubeComponents.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/templates/Templates.h"
#include "rewards/GameDailyReWardPopup.h"
#include "rewards/GameLotteryControl.h"
#include "rewards/GameLotteryPopup.h"
#include "rewards/GameLotteryToolPopup.h"
#include "rewards/GameOnlineRewardPopup.h"

void RegisterRewardComponents() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made from inside them returns at the check above.
    done = true;
    RegisterCubeComponents();
    eng::RegisterComponents<GameDailyReWardPopup, GameDailyRewardItem, GameOnlineRewardPopup,
                            GameLotteryControl, GameLotteryItem, GameLotteryBurst, GameLotteryPopup,
                            GameLotteryToolPopup>();
}
