/*
 * Puts the publisher layer into a known state for a test and drives it frame by frame. SetUp
 * installs in-memory preferences, local services and a world; the test then adds components, ticks
 * the world, and reads back what the services recorded. Nothing advances by itself: time passes
 * when Frames, Seconds or RunUntil tick the world. The recorder is the shared evidence, read as an
 * ordered trace or by service and call. PublisherScene builds the managers together inside that
 * world, for tests that need them to work on each other.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"
#include "services/attribution/AdRevenueTracker.h"
#include "services/consent/GdprConsentManager.h"

namespace test {

/// A world with in-memory preferences and the local stand-ins (network pinned reachable, so
/// the machine's own network never decides a test), with the publisher layer's static state
/// back to a fresh start. Frames are 1/64 s so that times add up exactly.
struct PublisherFixture : ::testing::Test {
    static constexpr double kFrame = 1.0 / 64;

    // Set from InstallLocal in SetUp and not cleared in TearDown, so it may be used only between
    // the two.
    engine::LocalServices* services = nullptr;
    std::unique_ptr<engine::World> world;
    std::filesystem::path resources;

    // The world comes last, so preferences, services, consent state and the resources folder are
    // in place before any component can be created. A derived fixture with its own SetUp has to
    // call this one first.
    void SetUp() override {
        engine::Preferences::OpenInMemory();
        engine::ServiceSettings settings;
        settings.network.reachability = "local";
        services = &engine::Services::InstallLocal(settings);
        Velmoran::GDPR::GdprConsentManager::ResetConsentState();
        Velmoran::AdRevenueTracker::Reset();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        resources = std::filesystem::temp_directory_path() / ("racer-publisher-" + std::to_string(::getpid()));
        std::filesystem::remove_all(resources);
        std::filesystem::create_directories(resources);
        engine::Application::SetResourcesFolder(resources);
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // The world is destroyed first, while services and preferences are still installed, so
        // code that runs as its components go can still reach them.
        world.reset();
        engine::Services::Uninstall();
        engine::Preferences::CloseCurrent();
        engine::Application::SetResourcesFolder({});
        std::filesystem::remove_all(resources);
    }

    engine::ServiceSettings& Settings() { return services->Settings(); }
    engine::ServiceRecorder& Recorder() { return *services->recorder; }

    template <class T>
    T* Add(const std::string& name) {
        // No world is passed: the object goes to the current one, so a test that replaces the
        // world must add its components again.
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    void WriteResource(const std::string& name, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the next line of the test runs.
        std::ofstream(resources / (name + ".txt")) << text;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Tick(kFrame);
    }
    // Rounds up to whole frames: 0.6 s is 38.4 frames and becomes 39, while 1.5 s is exactly 96.
    // The small subtraction keeps a rounding error just above a whole number from costing an extra
    // frame.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-9))); }
    /// Frames until `done` holds, at most `limitSeconds`; false when it never did.
    template <class Pred>
    bool RunUntil(Pred done, double limitSeconds = 30) {
        // The condition is tested before each tick, so one that already holds costs no frame, and
        // once more after the last. The default 30 s allows 1920 ticks.
        for (int i = 0; i < static_cast<int>(limitSeconds / kFrame); ++i) {
            if (done()) return true;
            world->Tick(kFrame);
        }
        return done();
    }

    /// "service.call" of every recorded call from `from` on.
    std::vector<std::string> Trace(size_t from = 0) const {
        std::vector<std::string> out;
        const auto& calls = services->recorder->Calls();
        for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].service + "." + calls[i].call);
        return out;
    }
    std::vector<const engine::ServiceCall*> Calls(std::string_view service, std::string_view call = {}) const {
        return services->recorder->CallsOf(service, call);
    }
    size_t Count(std::string_view service, std::string_view call) const { return Calls(service, call).size(); }
    /// Index of the first recorded call "service.call", or npos.
    size_t IndexOf(const std::string& serviceCall) const {
        const std::vector<std::string> t = Trace();
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i] == serviceCall) return i;
        // npos plus one wraps to 0, so a caller that traces from the position after a call should
        // first make sure the call was recorded.
        return std::string::npos;
    }
};

}  // namespace test

#include "services/ads/AppLovinAdManager.h"
#include "services/attribution/AppsFlyerAnalytics.h"
#include "services/network/NoInternetController.h"
#include "services/remote/FirebaseController.h"
#include "services/sdk/SDKManager.h"

namespace test {

/// The publisher's managers as the first scene carries them, created (and so enabled) in this
/// order, which is the order in which they hear the consent event.
struct PublisherScene {
    Velmoran::SDKManager* sdk = nullptr;
    Velmoran::GDPR::GdprConsentManager* consent = nullptr;
    Velmoran::AppLovinAdManager* ads = nullptr;
    Velmoran::FirebaseController* remote = nullptr;
    Velmoran::AppsFlyerAnalytics* attribution = nullptr;
    Common::NoInternetController* noInternet = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::GameObject* noInternetPanel = nullptr;

    // Needs a live world and runs no frame, so the caller decides when the managers have their
    // first run. The pointers are plain and hold only as long as the world does.
    static PublisherScene Build() {
        PublisherScene s;
        s.sdk = engine::GameObject::Create("SDKManager")->AddComponent<Velmoran::SDKManager>();
        s.loadingPanel = engine::GameObject::Create("LoadingPanel");
        s.loadingPanel->SetActive(false);
        s.consent = engine::GameObject::Create("GdprConsentManager")->AddComponent<Velmoran::GDPR::GdprConsentManager>();
        // Assigned after AddComponent has returned, so the component cannot use the panel while it
        // is being created.
        s.consent->loadingPanel = s.loadingPanel;
        s.ads = engine::GameObject::Create("AppLovinAdManager")->AddComponent<Velmoran::AppLovinAdManager>();
        s.remote = engine::GameObject::Create("FirebaseController")->AddComponent<Velmoran::FirebaseController>();
        s.attribution = engine::GameObject::Create("AppsFlyerAnalytics")->AddComponent<Velmoran::AppsFlyerAnalytics>();
        s.noInternetPanel = engine::GameObject::Create("NoInternetPanel");
        s.noInternetPanel->SetActive(false);
        s.noInternet = engine::GameObject::Create("NoInternetController")->AddComponent<Common::NoInternetController>();
        s.noInternet->noInternetPanel = s.noInternetPanel;
        return s;
    }
};

}  // namespace test
