/*
 * Checks that LocalNetworkStatus takes its answer from the settings, or from Application when they
 * say "auto", and that it records an answer only when it differs from the one before. Settings are
 * edited between calls on the same object, so each call has to read them afresh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Application.h"
#include "platform/sdk/LocalNetworkStatus.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"

namespace {

using engine::NetworkReachability;

TEST(LocalNetworkStatus, TheSettingsPinTheAnswerAndAutoFollowsTheMachine) {
    engine::ServiceContext context{std::make_shared<engine::ServiceRecorder>(),
                                   std::make_shared<engine::ServiceSettingsStore>()};
    context.recorder->SetKeepCalls(true);
    engine::LocalNetworkStatus network(context);
    // Fixes what Application reports, so the "auto" case does not depend on the network of the
    // machine running the test.
    engine::Application::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    const struct {
        const char* setting;
        NetworkReachability expected;
    } cases[] = {
        {"auto", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"none", NetworkReachability::NotReachable},
        {"local", NetworkReachability::ReachableViaLocalAreaNetwork},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    for (const auto& c : cases) {
        context.settings->Edit().network.reachability = c.setting;
        EXPECT_EQ(network.Reachability(), c.expected) << c.setting;
    }
    // With "auto" set again, a second value shows that the answer follows Application at each call
    // and is not the first one kept.
    engine::Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    context.settings->Edit().network.reachability = "auto";
    EXPECT_EQ(network.Reachability(), NetworkReachability::NotReachable);
    // The override is static and would reach later tests if it stayed.
    engine::Application::SetReachabilityOverride(std::nullopt);
}

TEST(LocalNetworkStatus, OnlyAChangedAnswerIsRecorded) {
    engine::ServiceContext context{std::make_shared<engine::ServiceRecorder>(),
                                   std::make_shared<engine::ServiceSettingsStore>()};
    context.recorder->SetKeepCalls(true);
    engine::LocalNetworkStatus network(context);
    context.settings->Edit().network.reachability = "local";
    for (int i = 0; i < 5; ++i) network.Reachability();
    context.settings->Edit().network.reachability = "none";
    for (int i = 0; i < 5; ++i) network.Reachability();
    const auto calls = context.recorder->CallsOf("network");
    // Ten calls gave two answers, five times each, so two records remain: the first answer and the
    // change.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]->ArgText("answer"), "local");
    EXPECT_EQ(calls[1]->ArgText("answer"), "none");
}

}  // namespace
