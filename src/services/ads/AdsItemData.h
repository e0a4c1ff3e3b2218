#pragma once
// One rewarded-video request: what the video is for (the asking button's key) and the amount.
#include <memory>
#include <string>

namespace KivAds {

struct AdsItemData {
    std::string rvItemId = "None";
    int rewardAmount = 1;

    // Built only with both values; results are matched to buttons by rvItemId alone.
    AdsItemData(std::string id, int amount) : rvItemId(std::move(id)), rewardAmount(amount) {}
};

// How a request travels with RvResultEvent: shared, and none when an attempt has no request.
using AdsItemPtr = std::shared_ptr<const AdsItemData>;

}  // namespace KivAds
