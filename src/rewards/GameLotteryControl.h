#pragma once
// The lottery on the play screen: resets the day's counters and slot skins when it starts, and
// shows the lottery button's red point while video draws are left today.
#include <vector>

#include "platform/Engine.h"

class GameLotteryControl : public eng::Component {
public:
    static GameLotteryControl* Instance;  // set on its first frame
    // Degrees between two wheel slots; the popup sets 360 / slots when it opens.
    static float SingleAngle;

    eng::Node* LotteryBtn = nullptr;
    eng::Node* RedPoint = nullptr;
    eng::Text* LotteryNum = nullptr;  // template data; nothing writes it

    static constexpr int GameLotteryMaxCount = 1;
    static constexpr int GameLotteryRVCount = 8;

    static int GameLotteryCount();
    static void SetGameLotteryCount(int v);
    static int GameLotteryDailyRVCount();
    static void SetGameLotteryDailyRVCount(int v);

    void LotteryBtnState();
    // Opens the lottery popup through the dialog manager.
    void ShowLotteryPopup();

    ENG_COMPONENT(GameLotteryControl, LotteryBtn, RedPoint, LotteryNum)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    std::vector<int> m_DumpIds;
};
