/*
 * Runs the base close first, then the optional close callback, which is emptied beforehand so a
 * nested close cannot repeat it.
 */
#include "rewards/GameLotteryToolPopup.h"

#include <utility>

void GameLotteryToolPopup::ClosePopup() {
    KivPopupBase::ClosePopup();
    if (OnPopupClose) {
        auto fn = std::move(OnPopupClose);
        OnPopupClose = nullptr;
        fn();
    }
}
