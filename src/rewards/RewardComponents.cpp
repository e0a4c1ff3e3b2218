#include "rewards/RewardComponents.h"

#include "cube/CubeComponents.h"
#include "framework/ads/KivAdsBtnRv.h"
#include "platform/templates/Templates.h"
#include "rewards/DailyRewardPopup.h"
#include "rewards/LotteryControl.h"
#include "rewards/LotteryPopup.h"
#include "rewards/OnlineRewardPopup.h"

void RegisterRewardComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCubeComponents();
    eng::RegisterComponents<GameDailyReWardPopup, GameDailyRewardItem, GameOnlineRewardPopup, GameLotteryControl,
                            GameLotteryItem, GameLotteryBurst, GameLotteryPopup, GameLotteryToolPopup>();
}
