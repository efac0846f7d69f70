/*
 * Turns the parsed sound JSON into mix volumes, sound recipes and one engine sound per vehicle
 * kind, reporting problems to the ContentReader and carrying on. A recipe is a flat list of tone
 * layers: a tone adds one layer and a melody adds one for each note that sounds. The sounds are
 * read before the engines, because an engine must name a looping sound that is already in the
 * list. Within a sound the loop length comes before the melodies, which are measured against it.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/ContentParsers.h"

using engine::JsonValue;
using engine::SoundRecipe;
using engine::ToneLayer;
using engine::Waveform;

namespace {

constexpr float kLongestSound = 30.0f;  // seconds; the music loop is the long one

// Leaves `out` untouched on failure, so the layer keeps the wave it started with. Callers ignore
// the result, as the error has been reported by then.
bool ReadWave(const JsonValue& obj, const std::string& at, ContentReader& in, Waveform& out) {
    std::string name;
    if (!in.String(obj, "wave", at, name, true)) return false;
    static constexpr std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                                  {"square", Waveform::Square},
                                                                  {"saw", Waveform::Saw},
                                                                  {"triangle", Waveform::Triangle},
                                                                  {"noise", Waveform::Noise}};
    for (const auto& [text, wave] : kWaves)
        if (name == text) {
            out = wave;
            return true;
        }
    in.Error(ContentReader::Join(at, "wave"), "sine, square, saw, triangle or noise", "\"" + name + "\"");
    return false;
}

/// "hz": one frequency, or [from, to] for a slide.
void ReadFrequency(const JsonValue& tone, const std::string& at, ContentReader& in, ToneLayer& layer) {
    // Fetched as a raw member because its JSON type decides how it is read: an array is a slide,
    // anything else must be a single number.
    const JsonValue* hz = in.Member(tone, "hz", at, true);
    if (!hz) return;
    const std::string path = ContentReader::Join(at, "hz");
    if (hz->kind == JsonValue::Kind::Array) {
        // Any other count, an empty array included, leaves both frequencies of the layer as they
        // were.
        if (hz->items.size() != 2) {
            in.Error(path, "one frequency or [from, to]", std::to_string(hz->items.size()) + " numbers");
            return;
        }
        in.AsFloat(hz->items[0], ContentReader::At(path, 0), layer.startHz, 20.0f, 20000.0f);
        in.AsFloat(hz->items[1], ContentReader::At(path, 1), layer.endHz, 20.0f, 20000.0f);
        return;
    }
    // A single frequency is a slide that stays put: 440 gives startHz 440 and endHz 440. Without
    // the copy the tone would head for whatever endHz held before.
    if (in.AsFloat(*hz, path, layer.startHz, 20.0f, 20000.0f)) layer.endHz = layer.startHz;
}

// Attack and release are optional and keep what the caller put in the layer, while gain must be
// given. ReadMelody relies on this for its own defaults.
void ReadEnvelope(const JsonValue& obj, const std::string& at, ContentReader& in, ToneLayer& layer) {
    in.Float(obj, "attack", at, layer.attack, false, 0.0f, 5.0f);
    in.Float(obj, "release", at, layer.release, false, 0.0f, 5.0f);
    in.Float(obj, "gain", at, layer.gain, true, 0.0f, 1.0f);
}

void ReadTone(const JsonValue& tone, const std::string& at, ContentReader& in, SoundRecipe& recipe) {
    in.OnlyKnown(tone, at, {"wave", "hz", "start", "duration", "attack", "release", "gain", "vibrato"});
    ToneLayer layer;
    ReadWave(tone, at, in, layer.wave);
    ReadFrequency(tone, at, in, layer);
    in.Float(tone, "start", at, layer.start, false, 0.0f, kLongestSound);
    // The lower bound keeps a tone from having no length at all.
    in.Float(tone, "duration", at, layer.duration, true, 0.001f, kLongestSound);
    ReadEnvelope(tone, at, in, layer);
    if (const JsonValue* vibrato = in.Array(tone, "vibrato", at, false)) {
        const std::string path = ContentReader::Join(at, "vibrato");
        if (vibrato->items.size() != 2)
            in.Error(path, "[rate in Hz, depth as a fraction]", std::to_string(vibrato->items.size()) + " numbers");
        else {
            in.AsFloat(vibrato->items[0], ContentReader::At(path, 0), layer.vibratoHz, 0.0f, 50.0f);
            in.AsFloat(vibrato->items[1], ContentReader::At(path, 1), layer.vibratoDepth, 0.0f, 0.5f);
        }
    }
    // Added even if a member was refused, so a recipe with layers is no proof that its tones were
    // read without errors.
    recipe.layers.push_back(layer);
}

/// A line of notes, one beat each (note numbers, 69 = A 440 Hz; 0 rests), as tones.
void ReadMelody(const JsonValue& melody, const std::string& at, ContentReader& in, SoundRecipe& recipe) {
    in.OnlyKnown(melody, at, {"wave", "beat", "notes", "attack", "release", "gain"});
    // Holds what all notes of the melody share. Each note copies it and then sets its own pitch
    // and time.
    ToneLayer shape;
    // Set before ReadEnvelope, which overwrites them only if the melody brings its own values.
    shape.attack = 0.01f;
    shape.release = 0.05f;
    ReadWave(melody, at, in, shape.wave);
    float beat = 0.25f;
    in.Float(melody, "beat", at, beat, true, 0.02f, 4.0f);
    ReadEnvelope(melody, at, in, shape);
    const JsonValue* notes = in.Array(melody, "notes", at, true);
    if (!notes) return;
    const std::string path = ContentReader::Join(at, "notes");
    if (notes->items.empty()) in.Error(path, "at least one note", "an empty list");
    for (size_t i = 0; i < notes->items.size(); ++i) {
        int note = 0;
        // A rest or a refused note adds no layer, but its place in the line still counts. With a
        // beat of 0.5 s, the notes 69, 0, 72 give two layers, starting at 0 s and 1 s.
        if (!in.AsInt(notes->items[i], ContentReader::At(path, i), note, 0, 127) || note == 0) continue;
        ToneLayer layer = shape;
        // Equal start and end frequencies, so a note holds its pitch instead of sliding.
        layer.startHz = layer.endHz = engine::NoteHz(static_cast<float>(note));
        layer.start = beat * static_cast<float>(i);
        layer.duration = beat;
        recipe.layers.push_back(layer);
    }
    // Counts every entry, rests at the end included: 16 notes of 0.25 s just fill a loop of 4 s,
    // and a 17th is reported. The small margin absorbs float rounding, which could otherwise
    // refuse an exact fit.
    if (recipe.loop && beat * static_cast<float>(notes->items.size()) > recipe.loopSeconds + 1e-4f)
        in.Error(path, "notes that fit in the loop of " + std::to_string(recipe.loopSeconds) + " s",
                 std::to_string(notes->items.size()) + " beats of " + std::to_string(beat) + " s");
}

void ReadSound(const JsonValue& sound, const std::string& at, ContentReader& in, SoundRecipe& recipe) {
    in.OnlyKnown(sound, at, {"name", "loop", "tones", "melodies"});
    in.String(sound, "name", at, recipe.name, true);
    // The presence of "loop" is what makes a sound loop, so it is looked up first and then read as
    // required. A refused length leaves the sound a one-shot. This has to come before the
    // melodies, since ReadMelody uses loop and loopSeconds.
    if (in.Member(sound, "loop", at, false)) {
        recipe.loop = in.Float(sound, "loop", at, recipe.loopSeconds, true, 0.05f, kLongestSound);
    }
    const JsonValue* tones = in.Array(sound, "tones", at, false);
    const JsonValue* melodies = in.Array(sound, "melodies", at, false);
    // Asks only that one of the two lists is there; an empty "tones" list passes.
    if (!tones && !melodies) in.Error(ContentReader::Join(at, "tones"), "a list of tones (or melodies)", "none");
    if (tones)
        for (size_t i = 0; i < tones->items.size(); ++i)
            ReadTone(tones->items[i], ContentReader::At(ContentReader::Join(at, "tones"), i), in, recipe);
    if (melodies)
        for (size_t i = 0; i < melodies->items.size(); ++i)
            ReadMelody(melodies->items[i], ContentReader::At(ContentReader::Join(at, "melodies"), i), in, recipe);
}

// The sound is only a name at this point; ReadSoundsFile checks afterwards that it belongs to a
// looping sound. The two pitches are not compared with each other.
void ReadEngine(const JsonValue& e, const std::string& at, ContentReader& in, EngineSoundContent& out) {
    in.OnlyKnown(e, at, {"kind", "sound", "idlePitch", "topPitch", "topSpeed"});
    in.Kind(e, "kind", at, out.kind, true);
    in.String(e, "sound", at, out.sound, true);
    in.Float(e, "idlePitch", at, out.idlePitch, true, 0.1f, 4.0f);
    in.Float(e, "topPitch", at, out.topPitch, true, 0.1f, 4.0f);
    in.Float(e, "topSpeed", at, out.topSpeed, true, 0.1f, 1000.0f);
}

}  // namespace

// Duplicates are found by comparing with what `out` already holds, so it should come in with no
// sounds and no engines.
void ReadSoundsFile(const JsonValue& root, ContentReader& in, SoundsContent& out) {
    in.OnlyKnown(root, "", {"mix", "sounds", "engines"});
    if (const JsonValue* mix = in.Object(root, "mix", "", true)) {
        in.OnlyKnown(*mix, "mix", {"effects", "music", "opponent", "opponentPan", "underAd"});
        in.Float(*mix, "effects", "mix", out.effectsVolume, true, 0.0f, 1.0f);
        in.Float(*mix, "music", "mix", out.musicVolume, true, 0.0f, 1.0f);
        in.Float(*mix, "opponent", "mix", out.opponentVolume, true, 0.0f, 1.0f);
        in.Float(*mix, "opponentPan", "mix", out.opponentPan, true, 0.0f, 1.0f);
        in.Float(*mix, "underAd", "mix", out.underAd, true, 0.0f, 1.0f);
    }
    if (const JsonValue* sounds = in.Array(root, "sounds", "", true)) {
        for (size_t i = 0; i < sounds->items.size(); ++i) {
            const std::string at = ContentReader::At("sounds", i);
            SoundRecipe recipe;
            ReadSound(sounds->items[i], at, in, recipe);
            // Asked before the recipe is appended, or it would match itself. A duplicate is still
            // added, and a lookup from the front finds the earlier one.
            const bool twice = std::any_of(out.sounds.begin(), out.sounds.end(),
                                           [&](const SoundRecipe& r) { return r.name == recipe.name; });
            if (twice)
                in.Error(ContentReader::Join(at, "name"), "a name no other sound has", "\"" + recipe.name + "\"");
            out.sounds.push_back(std::move(recipe));
        }
        // Kept inside the branch so that a missing "sounds" array gives one error and not one more
        // for each name the game plays.
        for (const char* name : kGameSoundNames)
            if (std::none_of(out.sounds.begin(), out.sounds.end(),
                             [&](const SoundRecipe& r) { return r.name == name; }))
                in.Error("sounds", std::string("a sound named \"") + name + "\" (the game plays it)", "none");
    }
    // Answers for the first sound of that name and gives false if there is none, so an unknown
    // name and a one-shot lead to the same error for an engine.
    auto looping = [&](const std::string& name) {
        for (const SoundRecipe& r : out.sounds)
            if (r.name == name) return r.loop;
        return false;
    };
    if (const JsonValue* engines = in.Array(root, "engines", "", true)) {
        for (size_t i = 0; i < engines->items.size(); ++i) {
            const std::string at = ContentReader::At("engines", i);
            EngineSoundContent engine;
            ReadEngine(engines->items[i], at, in, engine);
            if (out.Engine(engine.kind))
                in.Error(ContentReader::Join(at, "kind"), "a kind no other engine has",
                         "\"" + std::string(ToString(engine.kind)) + "\"");
            // An empty name is not looked up, so an engine without a sound name does not get a
            // second error for it.
            if (!engine.sound.empty() && !looping(engine.sound))
                in.Error(ContentReader::Join(at, "sound"), "the name of a looping sound of \"sounds\"",
                         "\"" + engine.sound + "\"");
            out.engines.push_back(engine);
        }
        // Goes through the vehicle kinds by their number, so the upper bound has to follow when a
        // kind is added to VehicleType.
        for (int k = 1; k <= 12; ++k)
            if (!out.Engine(static_cast<VehicleType>(k)))
                in.Error("engines", "an engine sound for " + std::string(ToString(static_cast<VehicleType>(k))),
                         "none");
    }
    // `looping` is also false for a sound that does not exist. The second condition limits this
    // error to a "music" that is there but has no loop.
    if (!looping("music") && std::any_of(out.sounds.begin(), out.sounds.end(),
                                         [](const SoundRecipe& r) { return r.name == "music"; }))
        in.Error("sounds", "\"music\" with a \"loop\" length (it plays over and over)", "a one-shot");
}
