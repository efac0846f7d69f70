/*
 * Pins down how Event keeps and runs its handlers and how components use the shared events of
 * EventManager. Handlers are bound as object plus method or as a plain function, run in the order
 * they were added, and write to a log that the tests compare as a whole. Further tests cover
 * changes made during a raise, raises inside raises and handlers that throw. The last two follow
 * components through disabling and a scene reload. EventManager's events are static and outlive
 * each test, so whatever a test adds there it must also remove.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/EventManager.h"
#include "platform/runtime/World.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "services/network/InternetStatus.h"
#include "vehicles/VehicleType.h"

namespace {

using Log = std::vector<std::string>;

// The argument lists other code is written against.
static_assert(std::is_same_v<decltype(EventManager::SetVariable), Event<GameManager*>>);
static_assert(std::is_same_v<decltype(EventManager::CameraMoveManuelPos), Event<engine::Transform*>>);
static_assert(std::is_same_v<decltype(EventManager::CameraZoomInOut), Event<float>>);
// The list is passed by const reference, which is what lets a handler see the raiser's own vector.
static_assert(std::is_same_v<decltype(EventManager::VehicleStart),
                             Event<VehicleType, Platform*, const std::vector<VehicleType>&>>);
static_assert(std::is_same_v<decltype(EventManager::VehicleSetPlatform), Event<Platform*>>);
static_assert(std::is_same_v<decltype(EventManager::AIVehicleChange), Event<VehicleType>>);
static_assert(std::is_same_v<decltype(EventManager::InternetStatusChanged), Event<InternetStatus>>);

// Records each call as "<name>.<what>".
class Listener {
public:
    // Keeps a pointer to the log, so the log must outlive the listener. Calls to several listeners
    // land in one log, which makes their relative order visible.
    Listener(Log& log, std::string name) : log(&log), name(std::move(name)) {}
    void Hit() { log->push_back(name + ".hit"); }
    void Other() { log->push_back(name + ".other"); }
    void Kind(VehicleType type) { log->push_back(name + "." + std::string(ToString(type))); }
    void Peek() const { log->push_back(name + ".peek"); }

    Log* log;
    std::string name;
};

// Gives the tests a pointer of a derived type to an object whose methods belong to the base.
class DerivedListener : public Listener {
public:
    using Listener::Listener;
};

// Plain functions carry no object that could point to a test's own log, so they share this one. A
// test that uses it has to clear it first.
Log staticLog;
void StaticHandler() { staticLog.push_back("static"); }
void OtherStaticHandler() { staticLog.push_back("other-static"); }

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<VehicleType> event;
    event.Raise(VehicleType::Glider);
    EXPECT_FALSE(event.HasSubscribers());

    Log log;
    Listener a(log, "a");
    // Here the event has never had a subscriber, so Remove has an empty list to search.
    event.Remove(&a, &Listener::Kind);  // absent: no change, no failure
    EXPECT_FALSE(event.HasSubscribers());
    EventManager::LevelManagerWin.Raise();
    // The empty list is a temporary that lives until Raise returns, long enough for handlers to
    // use it but not to keep it.
    EventManager::VehicleStart.Raise(VehicleType::Tram, nullptr, {});
    EventManager::InternetStatusChanged.Raise(InternetStatus::NotReachable);
    // Holds only while earlier tests in the same process have taken their handlers off this static
    // event.
    EXPECT_EQ(EventManager::LevelManagerWin.Count(), 0u);
}

TEST(Event, HandlersRunInSubscriptionOrderWithTheRaisedArguments) {
    Log log;
    Listener a(log, "a"), b(log, "b"), c(log, "c");
    Event<VehicleType> event;
    // Added as b, a, c, which differs from both the alphabet and the order of declaration, so the
    // expected log can come only from the order of subscription.
    event.Add(&b, &Listener::Kind);
    event.Add(&a, &Listener::Kind);
    event.Add(&c, &Listener::Kind);
    event.Raise(VehicleType::SpeedBoat);
    EXPECT_EQ(log, (Log{"b.SpeedBoat", "a.SpeedBoat", "c.SpeedBoat"}));

    // A list argument reaches the handler as the raiser's own object, not a copy.
    struct Starter {
        // Stores the address of the list instead of its contents, since equal contents would not
        // tell a copy from the original.
        const std::vector<VehicleType>* seen = nullptr;
        Platform* platform = nullptr;
        VehicleType kind = VehicleType::Null;
        void VehicleStart(VehicleType vt, Platform* p, const std::vector<VehicleType>& ot) {
            kind = vt;
            platform = p;
            seen = &ot;
        }
    } starter;
    EventManager::VehicleStart.Add(&starter, &Starter::VehicleStart);
    int somewhere = 0;
    // A made-up address that is compared but never dereferenced, so no real Platform is needed.
    auto* platform = reinterpret_cast<Platform*>(&somewhere);
    const std::vector<VehicleType> optimal{VehicleType::Glider, VehicleType::Tram};
    EventManager::VehicleStart.Raise(VehicleType::ATV, platform, optimal);
    // The event is static and starter is a local, so the binding has to go before the test ends or
    // a later raise would call a dead object.
    EventManager::VehicleStart.Remove(&starter, &Starter::VehicleStart);
    EXPECT_EQ(starter.kind, VehicleType::ATV);
    EXPECT_EQ(starter.platform, platform);
    EXPECT_EQ(starter.seen, &optimal);
    EXPECT_FALSE(EventManager::VehicleStart.HasSubscribers());
}

TEST(Event, BindingsCompareByObjectAndMethod) {
    Log log;
    Listener a(log, "a"), b(log, "b");
    Event<> event;
    event.Add(&a, &Listener::Hit);
    event.Add(&b, &Listener::Hit);
    event.Add(&a, &Listener::Other);
    // The bindings are a.hit, b.hit, a.other at this point. Taking out a.hit must spare b.hit,
    // which shares the method, and a.other, which shares the object.
    event.Remove(&a, &Listener::Hit);
    event.Remove(&b, &Listener::Other);  // absent: nothing changes
    event.Raise();
    EXPECT_EQ(log, (Log{"b.hit", "a.other"}));

    // Added twice, it runs twice; removing once takes out the later one.
    log.clear();
    event.Add(&b, &Listener::Hit);
    event.Raise();
    EXPECT_EQ(log, (Log{"b.hit", "a.other", "b.hit"}));
    log.clear();
    // From b.hit, a.other, b.hit the last entry goes. Had the first one gone, the log would read
    // a.other, b.hit.
    event.Remove(&b, &Listener::Hit);
    event.Raise();
    EXPECT_EQ(log, (Log{"b.hit", "a.other"}));

    // The same object through a derived pointer is the same binding; const methods bind too.
    DerivedListener d(log, "d");
    event.Add(&d, &Listener::Hit);
    event.Add(static_cast<const Listener*>(&d), &Listener::Peek);
    // Added through a DerivedListener pointer and removed through a Listener pointer. If the two
    // did not compare equal, d.hit would still show up in the log below.
    event.Remove(static_cast<Listener*>(&d), &Listener::Hit);
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (Log{"b.hit", "a.other", "d.peek"}));
}

TEST(Event, PlainFunctionsBindAndCompareByFunction) {
    staticLog.clear();
    Event<> event;
    event.Add(&StaticHandler);
    event.Add(&OtherStaticHandler);
    event.Remove(&StaticHandler);
    // A second Remove of the same function must leave the other function's binding alone.
    event.Remove(&StaticHandler);  // already gone
    event.Raise();
    EXPECT_EQ(staticLog, (Log{"other-static"}));
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    Log log;
    Listener late(log, "late"), victim(log, "victim");
    Event<> event;
    // Changes the event from inside its own raise: it removes itself, removes a handler still due
    // to run and adds a new one. The first raise still works through the handlers it began with,
    // so victim runs and late does not. The second raise sees the edited list, which holds late
    // alone.
    struct Editor {
        Event<>* event;
        Listener* late;
        Listener* victim;
        Log* log;
        void Edit() {
            log->push_back("editor");
            event->Remove(this, &Editor::Edit);  // itself
            event->Remove(victim, &Listener::Hit);
            event->Add(late, &Listener::Hit);
        }
    } editor{&event, &late, &victim, &log};
    event.Add(&editor, &Editor::Edit);
    event.Add(&victim, &Listener::Hit);

    event.Raise();
    EXPECT_EQ(log, (Log{"editor", "victim.hit"}));
    log.clear();
    event.Raise();
    EXPECT_EQ(log, (Log{"late.hit"}));
}

TEST(Event, NestedRaisesRunToCompletionBeforeTheOuterRaiseContinues) {
    Log log;
    Event<int> outer;
    Event<> inner;
    Listener x(log, "x"), y(log, "y");
    inner.Add(&x, &Listener::Hit);
    // Raises two events from inside a handler. Raising outer with 0 logs outer0, runs inner (x,
    // y), then raises outer again with 1. That nested raise logs outer1, x, y and after1 in full
    // before the first one goes on to after0.
    struct Nester {
        Event<int>* outer;
        Event<>* inner;
        Log* log;
        void OnOuter(int depth) {
            log->push_back("outer" + std::to_string(depth));
            inner->Raise();
            // The depth check ends the recursion: the nested raise passes 1 and so raises outer no
            // further.
            if (depth == 0) outer->Raise(1);  // the same event, from inside its own raise
        }
        void After(int depth) { log->push_back("after" + std::to_string(depth)); }
    } nester{&outer, &inner, &log};
    outer.Add(&nester, &Nester::OnOuter);
    outer.Add(&nester, &Nester::After);
    inner.Add(&y, &Listener::Hit);

    outer.Raise(0);
    EXPECT_EQ(log, (Log{"outer0", "x.hit", "y.hit", "outer1", "x.hit", "y.hit", "after1", "after0"}));
}

TEST(Event, AFailingHandlerReachesTheRaiserAndLeavesTheEventUsable) {
    Log log;
    Listener after(log, "after");
    struct Thrower {
        void Fail() { throw std::runtime_error("handler failed"); }
    } thrower;
    Event<> event;
    // The thrower is added first, so an empty log after the raise shows that the exception kept
    // the later handler from running.
    event.Add(&thrower, &Thrower::Fail);
    event.Add(&after, &Listener::Hit);
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_TRUE(log.empty());

    // The event must still accept a removal and a normal raise after the exception has passed
    // through it.
    event.Remove(&thrower, &Thrower::Fail);
    event.Raise();
    EXPECT_EQ(log, (Log{"after.hit"}));
}

// A component that subscribes while enabled, as every listener of the bus does.
class WinListener : public engine::Behaviour {
public:
    explicit WinListener(Log& log) : log(&log) {}
    void Win() { log->push_back(GetGameObject().Name() + ".Win"); }
    void Lose() { log->push_back(GetGameObject().Name() + ".Lose"); }

protected:
    // Adds exactly what OnDisable removes. A handler left out of OnDisable would stay bound to a
    // static event after the component is gone, and one enabled again would run twice.
    void OnEnable() override {
        EventManager::LevelManagerWin.Add(this, &WinListener::Win);
        EventManager::LevelManagerLose.Add(this, &WinListener::Lose);
    }
    void OnDisable() override {
        EventManager::LevelManagerWin.Remove(this, &WinListener::Win);
        EventManager::LevelManagerLose.Remove(this, &WinListener::Lose);
    }

private:
    Log* log;
};

TEST(EventManager, AComponentDisabledAndEnabledAgainRunsOncePerRaise) {
    Log log;
    engine::World world;
    engine::GameObject* object = engine::GameObject::Create("spectator");
    auto* listener = object->AddComponent<WinListener>(log);
    // Switches off and on twice, once through the component and once through its object. If
    // disabling left the old binding in place, the raise below would log the win three times.
    listener->SetEnabled(false);
    listener->SetEnabled(true);
    object->SetActive(false);
    object->SetActive(true);
    EventManager::LevelManagerWin.Raise();
    EXPECT_EQ(log, (Log{"spectator.Win"}));
    // This time the object stays inactive, so the second raise must add nothing to the log.
    object->SetActive(false);
    EventManager::LevelManagerWin.Raise();
    EXPECT_EQ(log, (Log{"spectator.Win"}));
    EXPECT_FALSE(EventManager::LevelManagerLose.HasSubscribers());
}

TEST(EventManager, AfterASceneReloadOnlyTheNewSceneHandlersRun) {
    Log log;
    {
        // The world has its own block so that it is destroyed before the final check. The log is
        // declared outside and outlives the components that write to it.
        engine::World world;
        int built = 0;
        world.RegisterScene("A Level 1", 0, [&] {
            // Numbers the objects by build, so first1 and first2 tell in the log which build of
            // the scene a handler belongs to.
            ++built;
            engine::GameObject::Create("first" + std::to_string(built))->AddComponent<WinListener>(log);
            engine::GameObject::Create("second" + std::to_string(built))->AddComponent<WinListener>(log);
        });
        world.LoadScene("A Level 1");
        // LoadScene is followed by a Tick so that the requested scene is in place before the event
        // is raised.
        world.Tick(1.0 / 60);
        EventManager::LevelManagerWin.Raise();
        EXPECT_EQ(log, (Log{"first1.Win", "second1.Win"}));

        log.clear();
        world.LoadScene("A Level 1");
        world.Tick(1.0 / 60);
        EventManager::LevelManagerWin.Raise();
        EXPECT_EQ(log, (Log{"first2.Win", "second2.Win"}));
    }
    // Destroying the world must have unsubscribed the last scene's components too.
    EXPECT_FALSE(EventManager::LevelManagerWin.HasSubscribers());
}

}  // namespace
