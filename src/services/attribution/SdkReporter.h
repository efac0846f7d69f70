#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Record.h"

namespace Velmoran {

/// A value wrapped in a JSON object of one member, "sdkDetails".
template <class T>
struct Wrapper {
    T sdkDetails{};

    template <class V>
    void Visit(V& v) {
        v("sdkDetails", sdkDetails);
    }
};

/// Sends, once per app version, the list of the app's SDKs to the progression analytics SDK as
/// design events, read from the text resource "SdkReport-Android".
class SdkReporter {
public:
    SdkReporter() = delete;

    static constexpr const char* kResourceName = "SdkReport-Android";
    /// Holds the app version whose report was sent.
    static constexpr const char* kSentVersionKey = "GASDKDetailsEntry";

    /// The resource read and split, or why it could not be.
    struct Report {
        std::vector<std::string> pieces;
        std::optional<std::string> malformed;
    };

    /// Nothing when this version already reported, or the resource is missing or malformed, or
    /// the SDK has no session (then the next start tries again). A piece the SDK refuses as an
    /// identifier is logged and skipped. Sends `prepared` when given, else reads the resource now.
    static void ReportSdksToGA(std::optional<Report> prepared = std::nullopt);
    /// Reads and splits the report ahead of its sending: the report goes out in the middle of
    /// the first race, where reading and parsing would allocate. Nothing when this version
    /// already reported or the resource is missing; what is wrong with it is logged when sent.
    static std::optional<Report> PrepareReport();

    /// The `sdkDetails` of a wrapper in `json`; nothing (with a logged error) when malformed.
    template <class T>
    static std::optional<T> FromJson(std::string_view json) {
        Wrapper<T> wrapper;
        if (engine::JsonReadResult r = engine::OverwriteFromJson(wrapper, json); !r) {
            LogMalformed(r.error);
            return std::nullopt;
        }
        return wrapper.sdkDetails;
    }
    /// `value` wrapped and written as indented JSON.
    template <class T>
    static std::string ToJson(const T& value) {
        return engine::ToPrettyJson(Wrapper<T>{value});
    }

private:
    static void LogMalformed(const std::string& error);
};

}  // namespace Velmoran
