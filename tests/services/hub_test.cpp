// The event hub: subscription semantics, initial values, SetCanvasAlpha, reset with the world.
#include <gtest/gtest.h>

#include "services/KivEvents.h"
#include "support/TestWorld.h"

using KivFramework::KivEvent;
using KivFramework::KivEvents;

namespace {

// Two methods with the same signature let a test subscribe one object in two ways, so that entries
// differ by method alone. Listeners share the log, which shows the order of calls across objects.
struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void OnEvent(const std::string& s) { log->push_back(tag + ":" + s); }
    void OnOther(const std::string& s) { log->push_back(tag + "/other:" + s); }
};

// Subscribing does not filter duplicates: two Adds need two Removes before the handler is silent.
TEST(Hub, SameHandlerTwiceRunsTwiceAndOneRemoveLeavesOne) {
    testsupport::TestWorld fw;
    std::vector<std::string> log;
    Listener a{&log, "a"};
    KivEvent<const std::string&> ev;
    ev.Add(&a, &Listener::OnEvent);
    ev.Add(&a, &Listener::OnEvent);
    ev.Invoke("x");
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "a:x"}));
    EXPECT_TRUE(ev.Remove(&a, &Listener::OnEvent));
    log.clear();
    ev.Invoke("y");
    EXPECT_EQ(log, (std::vector<std::string>{"a:y"}));
}

TEST(Hub, UnsubscribeRemovesTheLastEqualEntryOnly) {
    testsupport::TestWorld fw;
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    KivEvent<const std::string&> ev;
    ev.Add(&a, &Listener::OnEvent);
    ev.Add(&b, &Listener::OnEvent);
    ev.Add(&a, &Listener::OnEvent);
    ev.Add(&a, &Listener::OnOther);
    EXPECT_TRUE(ev.Remove(&a, &Listener::OnEvent));   // the third entry
    EXPECT_FALSE(ev.Remove(&b, &Listener::OnOther));  // never subscribed: nothing changes
    // The list was a, b, a, a/other. Removing the last match leaves a, b, a/other; removing the
    // first would have given "b:z" before "a:z".
    ev.Invoke("z");
    EXPECT_EQ(log, (std::vector<std::string>{"a:z", "b:z", "a/other:z"}));
}

// Lambdas cannot be compared with each other, so Remove finds them by the owner pointer and the
// number given to Add. The steps of 1 and 10 tell which one ran: 10 means that only tag 2 was
// left.
TEST(Hub, LambdaEntriesAreIdentifiedByOwnerAndTag) {
    testsupport::TestWorld fw;
    int x = 0, owner = 0;
    KivEvent<> ev;
    ev.Add(
        &owner, [&] { x += 1; }, 1);
    ev.Add(
        &owner, [&] { x += 10; }, 2);
    EXPECT_TRUE(ev.Remove(&owner, 1));
    ev.Invoke();
    EXPECT_EQ(x, 10);
}

TEST(Hub, RaisingAnEmptyEventOrChangingTheListWhileRaisingIsSafe) {
    testsupport::TestWorld fw;
    KivEvent<int> ev;
    ev.Invoke(1);  // nothing, no failure
    int calls = 0, owner = 0;
    // A handler that subscribes another and unsubscribes itself: the running raise sees neither.
    ev.Add(&owner, [&](int) {
        ++calls;
        // The new entry uses &calls as its owner, so the Remove(&owner) that follows takes out the
        // running handler and not this one.
        ev.Add(&calls, [&](int) { calls += 100; });
        ev.Remove(&owner);
    });
    ev.Invoke(1);
    EXPECT_EQ(calls, 1);
    ev.Invoke(2);
    // Only the added handler runs in the second raise: 1 + 100 = 101. Had the first one stayed
    // subscribed, the sum would be higher.
    EXPECT_EQ(calls, 101);
}

TEST(Hub, InitialValues) {
    testsupport::TestWorld fw;
    // Puts the hub into its initial state directly, so the values below do not depend on what
    // starting a world may have changed.
    KivEvents::ResetAll();
    EXPECT_FLOAT_EQ(KivEvents::RvFailedTimeLimit, 15.f);
    EXPECT_FLOAT_EQ(KivEvents::SplashAdsFailedTime, 15.f);
    EXPECT_FLOAT_EQ(KivEvents::FeedAdsFailedTimeLimit, 15.f);
    EXPECT_TRUE(KivEvents::SplashAdsEnable);
    EXPECT_TRUE(KivEvents::FeedAdsEnable);
    EXPECT_TRUE(KivEvents::enableUiTouch);
    EXPECT_STREQ(KivEvents::AdsNotInit, "NotInit");
    EXPECT_STREQ(KivEvents::AdsLoadFailed, "LoadFailed");
    // The four no-op events start with one subscriber; the rest start empty.
    EXPECT_EQ(KivEvents::handleUiButtonEvent.Count(), 1);
    EXPECT_EQ(KivEvents::uiButtonClickEvent.Count(), 1);
    EXPECT_EQ(KivEvents::refreshStoreItemEvent.Count(), 1);
    EXPECT_EQ(KivEvents::changeStepEvents.Count(), 1);
    EXPECT_EQ(KivEvents::uiButtonPressEvent.Count(), 0);
    EXPECT_EQ(KivEvents::popupClosedEvent.Count(), 0);
    EXPECT_EQ(KivEvents::RvResultEvent.Count(), 0);
    KivEvents::uiButtonClickEvent.Invoke("AnyBtn");  // the no-op runs without effect
    KivEvents::changeStepEvents.Invoke(KivFramework::GameStep::Play);
}

TEST(Hub, RewardedVideoEventsWithNoButtonDoNothing) {
    testsupport::TestWorld fw;
    KivEvents::refreshRvStatusEvent.Invoke();
    KivEvents::RvResultEvent.Invoke(std::make_shared<KivAds::AdsItemData>("SkinItem_3", 1), true);
    // A null item is a valid argument to the raise itself, so a handler of this event has to be
    // ready for one.
    KivEvents::RvResultEvent.Invoke(nullptr, false);
    SUCCEED();
}

TEST(Hub, SetCanvasAlphaPassesItsArgumentsUnchanged) {
    testsupport::TestWorld fw;
    KivEvents::SetCanvasAlpha("AllCanvas", true, 0.5f, 0.2f);  // no group alive: nothing
    std::string name;
    bool raycast = false;
    float alpha = 0, time = 0;
    int owner = 0;
    // The hub is static and the lambda holds references to locals of this test. The Remove at the
    // end takes it out before those locals are gone.
    KivEvents::SetCanvasAlphaAc.Add(&owner, [&](const std::string& n, bool r, float a, float t) {
        name = n, raycast = r, alpha = a, time = t;
    });
    // The name, both numbers and the flag differ from the starting values of the locals, and 0.25
    // differs from 0.3, so a lost or swapped argument would show.
    KivEvents::SetCanvasAlpha("TopLeft_1", true, 0.25f, 0.3f);
    EXPECT_EQ(name, "TopLeft_1");
    EXPECT_TRUE(raycast);
    EXPECT_FLOAT_EQ(alpha, 0.25f);
    EXPECT_FLOAT_EQ(time, 0.3f);
    KivEvents::SetCanvasAlphaAc.Remove(&owner);
}

TEST(Hub, TearingDownTheWorldRestoresTheHub) {
    // Declared outside the inner block so that the owner outlives the first world. The
    // subscription is deliberately not removed by hand, since the end of that world has to clear
    // it.
    int owner = 0;
    {
        testsupport::TestWorld fw;
        KivEvents::enableUiTouch = false;
        KivEvents::RvFailedTimeLimit = 3.f;
        KivEvents::popupClosedEvent.Add(&owner, [](const std::string&) {});
    }
    // The checks run once a second world is up, so they cover what a following test would find.
    testsupport::TestWorld fw;
    EXPECT_TRUE(KivEvents::enableUiTouch);
    EXPECT_FLOAT_EQ(KivEvents::RvFailedTimeLimit, 15.f);
    EXPECT_EQ(KivEvents::popupClosedEvent.Count(), 0);
}

}  // namespace
