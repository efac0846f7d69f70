#include "services/attribution/SdkReporter.h"

#include <vector>

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/sdk/ProgressionAnalyticsSdk.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"

namespace Velmoran {

namespace {

// Split at every ';' and keep only the non-empty pieces.
std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> pieces;
    while (true) {
        const size_t semicolon = text.find(';');
        const std::string_view piece = text.substr(0, semicolon);
        if (!piece.empty()) pieces.emplace_back(piece);
        if (semicolon == std::string_view::npos) return pieces;
        text.remove_prefix(semicolon + 1);
    }
}

}  // namespace

void SdkReporter::LogMalformed(const std::string& error) {
    engine::Log::Error(std::string(kResourceName) + ": " + error);
}

void SdkReporter::ReportSdksToGA() {
    engine::Preferences& prefs = engine::Preferences::Current();
    const std::string& version = engine::Application::Version();
    if (prefs.GetString(kSentVersionKey) == version) return;
    const std::optional<std::string> resource = engine::Application::LoadTextResource(kResourceName);
    if (!resource) return;
    const std::optional<std::string> details = FromJson<std::string>(*resource);
    if (!details) return;
    engine::ProgressionAnalyticsSdk& analytics = engine::Services::Progression();
    // Without a session nothing can be sent: the version stays unstored and the next start tries.
    if (!analytics.IsInitialized()) return;
    for (const std::string& piece : Pieces(*details))
        if (!analytics.AddDesignEvent(piece))
            engine::Log::Error(std::string(kResourceName) + ": the design event \"" + piece + "\" was refused");
    prefs.SetString(kSentVersionKey, version);
}

}  // namespace Velmoran
