/*
 * Checks what EventTrace passes to its observer when events are raised: the event's name and its
 * arguments as JSON texts. The TraceHook fixture installs Observe, which collects the calls in
 * seen, and NameOf, which supplies names for objects. The tests then raise events and compare the
 * entries in the order they came. Both hooks are static and are cleared after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Event.h"
#include "core/EventManager.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "track/Platform.h"
#include "vehicles/VehicleType.h"

namespace {

enum class Mood : int { Calm = 0, Angry = 7 };  // no ToString: shown by number

// Owns its strings, because the name arrives as a view that need not last beyond the call.
struct Seen {
    std::string name;
    std::vector<std::string> args;
};
std::vector<Seen> seen;
void Observe(std::string_view name, const std::vector<std::string>& args) { seen.push_back({std::string(name), args}); }

const void* knownPlatform = nullptr;
// Compares addresses and never looks into the object, whose type is lost in the void pointer.
std::string NameOf(const void* object) { return object == knownPlatform ? "Platform P3 water" : "someone else"; }

struct TraceHook : ::testing::Test {
    void SetUp() override {
        seen.clear();
        EventTrace::observer = &Observe;
        EventTrace::objectName = &NameOf;
    }
    // Without this, raises in later tests of the same process would still reach these functions.
    void TearDown() override {
        EventTrace::observer = nullptr;
        EventTrace::objectName = nullptr;
    }
};

int handled = 0;
void Handle(VehicleType) { ++handled; }

TEST_F(TraceHook, EveryRaiseOfANamedEventIsSeenFirstWithHandlersOrWithout) {
    handled = 0;
    EventManager::Ads_GameStart.Raise();  // no handler at all
    EventManager::VehicleChange.Add(&Handle);
    EventManager::VehicleChange.Raise(VehicleType::SpeedBoat);
    EventManager::VehicleChange.Remove(&Handle);
    // Two raises give two entries; adding and removing a handler leaves none.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].name, "Ads_GameStart");
    EXPECT_TRUE(seen[0].args.empty());
    EXPECT_EQ(seen[1].name, "VehicleChange");
    EXPECT_EQ(seen[1].args, std::vector<std::string>{"\"SpeedBoat\""});
    EXPECT_EQ(handled, 1);

    Event<int> unnamed;
    unnamed.Raise(3);
    EXPECT_EQ(seen.size(), 2u) << "an unnamed event stays out of the trace";

    EventTrace::observer = nullptr;
    EventManager::Ads_GameStart.Raise();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TraceHook, ArgumentsAreJsonEnumsByNameObjectsByTheNameFoundForThem) {
    engine::World world;
    auto* platform = engine::GameObject::Create("Platform P3 water")->AddComponent<Platform>();
    // Must be set before the raise, as the name is looked up while the arguments are turned into
    // text.
    knownPlatform = platform;
    const std::vector<VehicleType> kinds{VehicleType::Motorcycle, VehicleType::Zamboni};
    EventManager::VehicleStart.Raise(VehicleType::Tram, platform, kinds);
    EventManager::AIVehicleSetPlatform.Raise(nullptr);
    EventManager::VehicleSetSpeedMultiple.Raise(1.1f);

    Event<float, bool, Mood, std::string, double> mixed("Mixed");
    mixed.Raise(0.0f / 0.0f, true, Mood::Angry, "say \"hi\"\n", 2.5);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].args, (std::vector<std::string>{"\"Tram\"", "\"Platform P3 water\"", "[\"Motorcycle\",\"Zamboni\"]"}));
    EXPECT_EQ(seen[1].args, std::vector<std::string>{"null"});
    EXPECT_EQ(seen[2].args, std::vector<std::string>{"1.1"}) << "the shortest text that reads back to the float";
    EXPECT_EQ(seen[3].name, "Mixed");
    EXPECT_EQ(seen[3].args, (std::vector<std::string>{"null", "true", "7", "\"say \\\"hi\\\"\\u000a\"", "2.5"}));

    EventTrace::objectName = nullptr;
    // The same platform as before, now without a name lookup, so its name must not appear.
    EventManager::VehicleSetPlatform.Raise(platform);
    EXPECT_EQ(seen.back().args, std::vector<std::string>{"\"object\""}) << "without a finder objects stay anonymous";
}

}  // namespace
