/*
 * Checks that faults in sounds.json are reported with the right file, field path and expectation.
 * Sound and Engine each build an edit that swaps one whole entry for the JSON text given, and the
 * table pairs such edits with the report they should cause. Because an entry is replaced as a
 * whole, the text has to repeat the valid members too, or a second fault would join the intended
 * one. The last entry deletes the file instead of editing it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/BrokenContent.h"
#include "content/ContentFixture.h"
#include "content/ContentLoader.h"

namespace {

using engine::JsonValue;

// Throws instead of using ASSERT_TRUE, because a fatal gtest assertion can't be used in a function
// that returns a value. A typo in a test's JSON thus shows up as an exception quoting the text,
// not as a content error.
JsonValue Parsed(const std::string& text) {
    engine::JsonParseResult r = engine::ParseJson(text);
    if (!r.Ok()) throw std::runtime_error("bad test JSON: " + text);
    return r.value;
}

/// Sound `index` of sounds.json becomes this (any JSON value).
std::function<void(const test::ContentCopy&)> Sound(size_t index, std::string sound) {
    // Captured by copy: the returned function runs after the parameters of this call are gone.
    return [=](const test::ContentCopy& c) {
        c.Edit("sounds.json", [&](JsonValue& root) { test::At(root, "sounds").items[index] = Parsed(sound); });
    };
}
std::function<void(const test::ContentCopy&)> Engine(size_t index, std::string engine) {
    return [=](const test::ContentCopy& c) {
        c.Edit("sounds.json", [&](JsonValue& root) { test::At(root, "engines").items[index] = Parsed(engine); });
    };
}

// In the game's file sound 0 is the click, 12 the music and 13 the motorcycle's engine; engine 0
// is the motorcycle's.
TEST(SoundContent, BadSoundsAreReportedWithFileFieldAndExpectation) {
    // Two entries rest on arithmetic. The long melody has 3 notes of 0.5 each, 1.5 in total,
    // against a loop of 1. In the pair [900, 5] the first number is within range and the second is
    // below 20, so the path ends in hz[1].
    const test::BrokenCase cases[] = {
        {"an unknown wave",
         Sound(0, R"({"name": "click", "tones": [{"wave": "organ", "hz": 900, "duration": 0.1, "gain": 0.3}]})"),
         "sounds.json", "sounds[0].tones[0].wave", "sine, square, saw, triangle or noise"},
        {"a frequency nobody hears",
         Sound(0, R"({"name": "click", "tones": [{"wave": "sine", "hz": [900, 5], "duration": 0.1, "gain": 0.3}]})"),
         "sounds.json", "sounds[0].tones[0].hz[1]", "a number from 20"},
        {"a sound the game plays, gone",
         Sound(0, R"({"name": "clack", "tones": [{"wave": "sine", "hz": 900, "duration": 0.1, "gain": 0.3}]})"),
         "sounds.json", "sounds", "a sound named \"click\""},
        {"a sound without tones", Sound(0, R"({"name": "click"})"), "sounds.json", "sounds[0].tones", "a list of tones"},
        {"a melody longer than its loop",
         Sound(12, R"({"name": "music", "loop": 1,
                       "melodies": [{"wave": "sine", "beat": 0.5, "notes": [60, 62, 64], "gain": 0.2}]})"),
         "sounds.json", "sounds[12].melodies[0].notes", "notes that fit in the loop"},
        {"music that does not loop",
         Sound(12, R"({"name": "music", "melodies": [{"wave": "sine", "beat": 0.5, "notes": [60], "gain": 0.2}]})"),
         "sounds.json", "sounds", "\"music\" with a \"loop\""},
        {"an engine on a one-shot",
         Engine(0, R"({"kind": "Motorcycle", "sound": "click", "idlePitch": 0.7, "topPitch": 1.5, "topSpeed": 20})"),
         "sounds.json", "engines[0].sound", "the name of a looping sound"},
        {"a kind without its engine",
         Engine(0, R"({"kind": "Tram", "sound": "engine.Tram", "idlePitch": 0.7, "topPitch": 1.5, "topSpeed": 20})"),
         "sounds.json", "engines", "an engine sound for Motorcycle"},
        {"a misspelt member",
         Engine(0, R"({"kind": "Motorcycle", "sound": "engine.Motorcycle", "idlePitch": 0.7, "topPitch": 1.5,
                      "topSpeeed": 20})"),
         "sounds.json", "engines[0].topSpeeed", "no such member"},
        {"no sounds.json", [](const test::ContentCopy& c) { std::filesystem::remove(c.dir / "sounds.json"); },
         "sounds.json", "", "a file at"},
    };
    test::ExpectEachReported(cases);
}

}  // namespace
