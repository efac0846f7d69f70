#pragma once

#include <optional>
#include <string>

#include "platform/runtime/Sequence.h"
#include "platform/scene/Behaviour.h"
#include "services/attribution/SdkReporter.h"
#include "services/consent/ConsentInfo.h"

namespace Velmoran {

/// The publisher layer's hub: starts the progression analytics and social services under analytics
/// consent, reports level start, completion and failure to both analytics services, and hands the
/// loading scene over to the level scene. One instance lives for the whole run.
class SDKManager : public engine::Behaviour {
public:
    /// A level start that comes before a service is ready waits this long (game seconds), except
    /// for level 1, which waits as long as it takes.
    static constexpr float kStartRetrySeconds = 5.0f;
    /// From the progression SDK's start to the SDK report (game seconds).
    static constexpr float kReportDelaySeconds = 3.0f;
    static constexpr const char* kRescueShownKey = "isCalledRescueScreen";

    /// The live instance: the first one created; later copies destroy their own object.
    static SDKManager* Instance;

    /// True while the progression analytics and social SDKs are started under consent.
    bool sdkInitialized = false;
    /// Set the first time the progression SDK starts, never cleared: ad events go out while true.
    bool isGAInitialized = false;
    /// The scene to load when loading completes.
    std::string level;

    /// Level index is the game's running count of levels played (1-based).
    void OnLevelStartedEvent(int levelNumber);
    void OnLevelCompletedEvent(int levelNumber);
    void OnLevelFailEvent(int levelNumber);
    /// Remembers the scene name and loads it on a later frame.
    void LoadLevelWhenGameLoading(const std::string& levelName);

    /// Starts both SDKs under analytics consent, or ends the analytics session when consent was
    /// withdrawn.
    void InitializeStartupSDKs();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGdprConsentVerified(const GDPR::ConsentInfo& info);
    void InitializeGA();
    void StartSocialSdk();
    void ReportSDKInfo();
    void LoadCompleted();
    engine::Sequence ProgressionStartRetry(int levelNumber);
    engine::Sequence EventAnalyticsStartRetry(int levelNumber);

    bool isInstance = false;
    /// Read when the progression SDK starts, sent kReportDelaySeconds later.
    std::optional<SdkReporter::Report> preparedReport;
};

}  // namespace Velmoran
