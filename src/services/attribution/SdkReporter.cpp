#include "services/attribution/SdkReporter.h"

#include <optional>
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

bool AlreadyReported() {
    return engine::Preferences::Current().GetString(SdkReporter::kSentVersionKey) == engine::Application::Version();
}

/// Nothing when the resource is missing.
std::optional<SdkReporter::Report> ReadReport() {
    const std::optional<std::string> resource = engine::Application::LoadTextResource(SdkReporter::kResourceName);
    if (!resource) return std::nullopt;
    Wrapper<std::string> wrapper;
    if (engine::JsonReadResult r = engine::OverwriteFromJson(wrapper, *resource); !r) return SdkReporter::Report{{}, r.error};
    return SdkReporter::Report{Pieces(wrapper.sdkDetails), {}};
}

}  // namespace

void SdkReporter::LogMalformed(const std::string& error) {
    engine::Log::Error(std::string(kResourceName) + ": " + error);
}

std::optional<SdkReporter::Report> SdkReporter::PrepareReport() {
    if (AlreadyReported()) return std::nullopt;
    // The version is stored when the report goes out, mid-race: its entry is made now.
    engine::Preferences::Current().PrepareKey(kSentVersionKey);
    return ReadReport();
}

void SdkReporter::ReportSdksToGA(std::optional<Report> report) {
    if (AlreadyReported()) return;
    if (!report) report = ReadReport();
    if (!report) return;
    if (report->malformed) {
        LogMalformed(*report->malformed);
        return;
    }
    engine::ProgressionAnalyticsSdk& analytics = engine::Services::Progression();
    // Without a session nothing can be sent: the version stays unstored and the next start tries.
    if (!analytics.IsInitialized()) return;
    for (const std::string& piece : report->pieces)
        if (!analytics.AddDesignEvent(piece))
            engine::Log::Error(std::string(kResourceName) + ": the design event \"" + piece + "\" was refused");
    engine::Preferences::Current().SetString(kSentVersionKey, engine::Application::Version());
}

}  // namespace Velmoran
