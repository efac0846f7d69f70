/*
 * Writes each service call as one line of JSON and, when keepCalls is on, keeps it in memory for
 * CallsOf. Record is the full path: it masks account values, shortens long texts, stamps the time,
 * then writes and keeps. RecordFlat builds the same line directly for frequent calls and falls
 * back to Record whenever masking, shortening or keeping is needed. Both write through WriteLine,
 * which gives the file up after the first failure.
 */
#include "platform/sdk/ServiceRecorder.h"

#include <array>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/runtime/World.h"
#include "platform/sdk/AccountSettings.h"
#include "platform/storage/RegularFile.h"

namespace engine {

namespace {

// Account values are masked wherever they appear in a call's arguments, whoever passed them in
// the clear. Values of 8 characters or fewer are too short to look for without masking unrelated
// text (and none of the real ones is that short).
const std::array<const std::string*, 6>& AccountSecrets() {
    // Holds pointers, so the values are not copied; built once, on first use.
    static const std::array<const std::string*, 6> kSecrets = {
        &AccountSettings::AdSdkKey(),          &AccountSettings::RewardedAdUnitId(),
        &AccountSettings::AttributionDevKey(), &AccountSettings::AttributionAppId(),
        &AccountSettings::AnalyticsGameKey(),  &AccountSettings::AnalyticsSecretKey(),
    };
    return kSecrets;
}

// Walks the tree and changes strings in place. A secret is looked for anywhere inside a text, so
// one embedded in a longer message is masked too.
void MaskAccountValues(JsonValue& value) {
    switch (value.kind) {
        case JsonValue::Kind::String:
            for (const std::string* secret : AccountSecrets()) {
                if (secret->size() <= 8) continue;
                for (size_t at = value.text.find(*secret); at != std::string::npos; at = value.text.find(*secret, at))
                    value.text.replace(at, secret->size(), AccountSettings::Masked(*secret));
            }
            break;
        case JsonValue::Kind::Array:
            for (JsonValue& item : value.items) MaskAccountValues(item);
            break;
        case JsonValue::Kind::Object:
            for (JsonMember& member : value.members) MaskAccountValues(member.value);
            break;
        default: break;
    }
}

// Gives flat arguments the form Record takes, in the same order, so a call that falls back yields
// the same members.
JsonValue AsTree(std::initializer_list<FlatArg> args) {
    CallArgs tree;
    for (const FlatArg& a : args) {
        switch (a.kind) {
            case FlatArg::Kind::Text: tree.Add(a.name, a.text); break;
            case FlatArg::Kind::Real: tree.Add(a.name, a.real); break;
            case FlatArg::Kind::Bool: tree.Add(a.name, a.truth); break;
        }
    }
    return tree.Take();
}

// Uses the same length limit as MaskAccountValues. The two must agree: a value found there but not
// here would reach the file unmasked through RecordFlat.
bool HoldsAccountValue(std::string_view text) {
    for (const std::string* secret : AccountSecrets())
        if (secret->size() > 8 && text.find(*secret) != std::string_view::npos) return true;
    return false;
}

// Cuts a long text at a character boundary and says how long it was.
void ShortenText(std::string& text) {
    if (text.size() <= ServiceRecorder::kMaxArgTextBytes) return;
    // Taken before the cut, since the note reports the original size.
    const std::size_t whole = text.size();
    // text[cut] is the first byte to be dropped. If it is the third byte of a three-byte
    // character, cut steps back two, to the lead byte, and the whole character goes.
    std::size_t cut = ServiceRecorder::kMaxArgTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // inside a UTF-8 sequence
    text.resize(cut);
    // Added after the cut, so the result runs a little past kMaxArgTextBytes.
    text += "\u2026 (" + std::to_string(whole) + " bytes in all)";
}

void ShortenTexts(JsonValue& value) {
    switch (value.kind) {
        case JsonValue::Kind::String: ShortenText(value.text); break;
        case JsonValue::Kind::Array:
            for (JsonValue& item : value.items) ShortenTexts(item);
            break;
        case JsonValue::Kind::Object:
            for (JsonMember& member : value.members) ShortenTexts(member.value);
            break;
        default: break;
    }
}

}  // namespace

CallArgs& CallArgs::Add(std::string_view name, std::string_view value) {
    return Add(name, JsonValue::MakeString(std::string(value)));
}
CallArgs& CallArgs::Add(std::string_view name, int64_t value) { return Add(name, JsonValue::MakeInteger(value)); }
CallArgs& CallArgs::Add(std::string_view name, double value) { return Add(name, JsonValue::MakeReal(value)); }
CallArgs& CallArgs::Add(std::string_view name, bool value) { return Add(name, JsonValue::MakeBool(value)); }
CallArgs& CallArgs::Add(std::string_view name, JsonValue value) {
    // Appends without looking for the name: members keep the order of the Add calls, and a
    // repeated name gives a second member.
    object.members.push_back(JsonMember{std::string(name), std::move(value)});
    return *this;
}

// Empty for a missing argument, for one that is not a string, and for an empty string alike.
std::string ServiceCall::ArgText(std::string_view name) const {
    const JsonValue* v = Arg(name);
    return v && v->kind == JsonValue::Kind::String ? v->text : std::string();
}

ServiceRecorder::ServiceRecorder(std::filesystem::path path) : file(std::move(path)) {
    // Passed so that create_directories reports failure here instead of throwing; a folder that
    // could not be made shows up as a failed open below.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Opening a FIFO for appending would wait for a reader: only a regular file, or none yet.
    const RegularFileRead there = CheckRegularFile(file, std::numeric_limits<std::size_t>::max());
    if (there.outcome == RegularFileRead::Outcome::NotRegular) {
        Log::Error(file.string() + ": expected a regular file, found " + there.found +
                   "; service calls are not written to a file");
        return;
    }
    // Append mode keeps the lines of earlier runs.
    out = std::fopen(file.c_str(), "ab");
    if (!out) {
        Log::Error(file.string() + ": cannot open for appending; service calls are not written to a file");
        return;
    }
    // Room for the longest flat line, so that a call made in a race (a report's long design
    // event) does not grow it there.
    flatLine.reserve(kMaxLineBytes + 2);
}

ServiceRecorder::~ServiceRecorder() {
    if (out) std::fclose(out);
}

// RecordFlat writes these members by hand in the same order, so a change here must be made there
// too. The line break is left to the caller.
std::string ServiceRecorder::Line(const ServiceCall& call) {
    JsonValue line = JsonValue::MakeObject();
    line.members.push_back({"service", JsonValue::MakeString(call.service)});
    line.members.push_back({"call", JsonValue::MakeString(call.call)});
    line.members.push_back({"args", call.args});
    line.members.push_back({"time", JsonValue::MakeReal(call.time)});
    return WriteJson(line, JsonStyle::Compact);
}

void ServiceRecorder::Record(std::string_view service, std::string_view call, JsonValue args) {
    ServiceCall entry;
    entry.service = service;
    entry.call = call;
    entry.args = std::move(args);
    // Masked before shortening, so that no cut can leave part of an account value unmasked.
    MaskAccountValues(entry.args);
    ShortenTexts(entry.args);
    // Game time, not real time; without a world the entry keeps its default.
    if (World* world = World::CurrentOrNull()) entry.time = world->GetTime().gameTime;
    // Without a file the call is still masked, shortened and, with keepCalls on, kept.
    if (out) {
        std::string text = Line(entry);
        if (text.size() > kMaxLineBytes) {
            // Many arguments, each within its bound: the line says what it left out.
            ServiceCall shortened = entry;
            // Only the copy loses its arguments; the entry kept in memory below still has them.
            shortened.args = JsonValue::MakeObject();
            shortened.args.members.push_back(
                {"omitted", JsonValue::MakeString("arguments of " + std::to_string(text.size()) + " bytes")});
            text = Line(shortened);
        }
        text += "\n";
        WriteLine(text);
    }
    // Last, because the move empties entry, which the line above is built from.
    if (keepCalls) calls.push_back(std::move(entry));
}

void ServiceRecorder::WriteLine(const std::string& text) {
    // Callers check out first, as it must not be null here. Flushing each line passes it to the
    // system at once, so lines already written survive a crash of the program.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
        Log::Error(file.string() + ": writing a service call failed; later calls are not written to it");
        std::fclose(out);
        // Cleared so that later calls skip the file and the destructor does not close it a second
        // time.
        out = nullptr;
    }
}

void ServiceRecorder::RecordFlat(std::string_view service, std::string_view call, std::initializer_list<FlatArg> args) {
    // Kept calls need a ServiceCall with its argument tree, which only Record builds.
    bool plain = !keepCalls;
    // Only texts can be too long or hold an account value; one such text sends the whole call to
    // Record.
    for (const FlatArg& a : args)
        if (a.kind == FlatArg::Kind::Text && (a.text.size() > kMaxArgTextBytes || HoldsAccountValue(a.text))) plain = false;
    if (!plain) {
        Record(service, call, AsTree(args));
        return;
    }
    if (!out) return;
    // The members in Line's order: service, call, args, time.
    flatLine.clear();
    // Clearing a string normally keeps its capacity, so the room reserved in the constructor is
    // used again. A preset call becomes
    // {"service":"haptics","call":"PlayPreset","args":{"preset":"success"}, followed by the time.
    flatLine += "{\"service\":";
    AppendJsonString(flatLine, service);
    flatLine += ",\"call\":";
    AppendJsonString(flatLine, call);
    flatLine += ",\"args\":{";
    bool first = true;
    for (const FlatArg& a : args) {
        if (!first) flatLine += ',';
        first = false;
        AppendJsonString(flatLine, a.name);
        flatLine += ':';
        switch (a.kind) {
            case FlatArg::Kind::Text: AppendJsonString(flatLine, a.text); break;
            case FlatArg::Kind::Real: AppendJsonReal(flatLine, a.real); break;
            case FlatArg::Kind::Bool: flatLine += a.truth ? "true" : "false"; break;
        }
    }
    flatLine += "},\"time\":";
    World* world = World::CurrentOrNull();
    AppendJsonReal(flatLine, world ? world->GetTime().gameTime : 0.0);
    flatLine += "}\n";
    // The 1 stands for the line break, which Record leaves out of its own size check; a line of
    // exactly kMaxLineBytes passes in both. Nothing has been written yet, so falling back does not
    // record the call twice.
    if (flatLine.size() > kMaxLineBytes + 1) {  // many arguments: Record says what it leaves out
        Record(service, call, AsTree(args));
        return;
    }
    WriteLine(flatLine);
}

// An empty call name matches all calls of the service. The pointers lead into this recorder's own
// list, so they must not outlive it, and calls made while keepCalls was off are not found.
std::vector<const ServiceCall*> ServiceRecorder::CallsOf(std::string_view service, std::string_view call) const {
    std::vector<const ServiceCall*> found;
    for (const ServiceCall& c : calls)
        if (c.service == service && (call.empty() || c.call == call)) found.push_back(&c);
    return found;
}

}  // namespace engine
