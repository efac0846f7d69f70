/*
 * Runs an ad loading bar on simulated time, first to a random share and then to full, including
 * when the second fill interrupts the first.
 */
#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "platform/math/Random.h"
#include "platform/ui/Image.h"
#include "services/network/AdsLoadCanvas.h"

namespace {

using AdsLoadCanvasTest = test::PublisherFixture;

TEST_F(AdsLoadCanvasTest, TheLoadingBarRunsToARandomPointAndCompletingFillsTheRestWithinOneSecond) {
    engine::Random::Seed(3);
    auto* canvas = Add<Munveth::AdsLoadCanvas>("AdsLoadCanvas");
    auto* bar = canvas->GetGameObject().AddComponent<engine::Image>();
    bar->SetFillAmount(0);
    canvas->loadBar = bar;
    canvas->Loading();
    // The value is both the target and the time allowed: with 0.6 the bar must stand at 0.6 after
    // 0.6 s plus two frames.
    const float v = canvas->percent;
    EXPECT_GE(v, 0.5f);
    EXPECT_LE(v, 0.75f);
    Seconds(v + 2 * kFrame);
    EXPECT_FLOAT_EQ(bar->FillAmount(), v);

    canvas->CompleteBar();
    EXPECT_FLOAT_EQ(canvas->percent, 1 - v);
    Seconds(1 - v + 2 * kFrame);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
}

TEST_F(AdsLoadCanvasTest, CompletingMidwayStopsTheRunningFill) {
    auto* canvas = Add<Munveth::AdsLoadCanvas>("AdsLoadCanvas");
    auto* bar = canvas->GetGameObject().AddComponent<engine::Image>();
    bar->SetFillAmount(0);
    canvas->loadBar = bar;
    canvas->Loading();
    // The first fill targets at least 0.5, so after a quarter second it is still under way
    // whatever the random value.
    Seconds(0.25);
    canvas->CompleteBar();  // the first tween, had it kept running, would pull the bar back to v
    Seconds(1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
}

}  // namespace
