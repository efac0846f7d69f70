#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

/// A small JSON tree, the go-between of records and text. Only Json.cpp knows the JSON library, so
/// every file that declares a record stays cheap to compile.
/// Numbers keep their literal text: a reader converts it to the field's own type and can tell an
/// integer that does not fit from one that does, instead of going through a double.
struct JsonValue {
    enum class Kind : std::uint8_t { Null, Bool, Integer, Real, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;                // Integer/Real: the literal; String: the decoded content
    std::vector<JsonValue> items;    // Array
    std::vector<JsonMember> members; // Object, in text order

    static JsonValue MakeNull();
    static JsonValue MakeBool(bool value);
    static JsonValue MakeInteger(std::int64_t value);
    static JsonValue MakeUnsigned(std::uint64_t value);
    /// Shortest text that reads back to the same float; NaN and infinities become null (JSON has
    /// no literal for them), negative zero is written "-0.0" so that it stays negative.
    static JsonValue MakeReal(float value);
    static JsonValue MakeReal(double value);
    static JsonValue MakeString(std::string value);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    /// The member of that name; with duplicates, the last one (as later members overwrite earlier).
    const JsonValue* Find(std::string_view name) const;

    /// Conversions of a number to a field type; false when the value is no such number or does not
    /// fit. Integer fields accept only integer literals ("1.0" is not an int).
    bool ToInt64(std::int64_t& out) const;
    bool ToUInt64(std::uint64_t& out) const;
    /// Integer or real literals; null reads as NaN (the form a NaN or infinity was written in).
    /// False when the magnitude is beyond the type's range.
    bool ToFloat(float& out) const;
    bool ToDouble(double& out) const;

    /// What this value is, for error messages: "a string", "an array", or the number as written.
    std::string Describe() const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Defined once JsonMember is complete: building a JsonValue here needs the destructor of its
// member list, which C++20 makes constexpr and so instantiates where it is first used.
inline JsonValue JsonValue::MakeNull() { return {}; }

/// Nesting deeper than this is refused while parsing (stored records are a few levels deep; the
/// limit keeps hostile text from exhausting the stack when the tree is walked or freed).
inline constexpr int kMaxJsonDepth = 64;

struct JsonParseResult {
    JsonValue value;
    std::string error;  // empty on success; otherwise where the text is wrong and why
    bool Ok() const { return error.empty(); }
};

/// Parses one complete JSON text (nothing but white space may follow it).
JsonParseResult ParseJson(std::string_view text);

enum class JsonStyle { Compact, Pretty };

/// Compact: no white space at all. Pretty: one member or element per line, 4-space indentation,
/// `"name": value`; empty arrays and objects stay `[]` and `{}`.
/// Strings are written as UTF-8 with the usual escapes; bytes that are not valid UTF-8 are
/// replaced by U+FFFD so that the text always parses back.
std::string WriteJson(const JsonValue& value, JsonStyle style = JsonStyle::Compact);

/// Pieces of a compact text written straight into `out`, exactly as WriteJson writes the values
/// (for lines written often, without building a tree): a string, JsonValue::MakeInteger(value)
/// and JsonValue::MakeReal(value).
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonInteger(std::string& out, std::int64_t value);
void AppendJsonReal(std::string& out, double value);

}  // namespace engine
