// The one translation unit that includes the JSON library (it costs 10-15 s to compile): parsing
// goes through its event interface straight into our own tree; writing is our own, so that floats
// get their shortest form and the text never depends on the locale.
#include "platform/storage/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine {

namespace {

// The text depends on T: to_chars without a format gives the shortest digits that read back to the
// same T. 0.1f gives "0.1", but the same float widened to double gives "0.10000000149011612", so
// callers pass the value in its own type.
template <class T>
std::string NumberText(T value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    assert(ec == std::errc() && "64 characters hold any integer or shortest float");
    // to_chars writes no terminating zero, so the string is cut at `end`.
    return std::string(buffer, end);
}

template <class T>
JsonValue RealValue(T value) {
    // This has to come first: to_chars would spell these values as "nan" or "inf", which no JSON
    // parser accepts.
    if (!std::isfinite(value)) return JsonValue::MakeNull();
    JsonValue v;
    v.kind = JsonValue::Kind::Real;
    v.text = NumberText(value);
    if (std::signbit(value) && value == 0) v.text = "-0.0";  // "-0" would parse back as integer 0
    return v;
}

// The whole text must be used up. For an integer T, "1.0" stops at the point and fails, and a
// value too large for T fails with an error code; a minus sign fails for an unsigned T. On failure
// `out` keeps its old value.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

// True when a number literal's magnitude is below 1 (its first significant digit comes after the
// decimal point once the exponent is applied), so an out-of-range result is an underflow.
bool IsBelowOne(std::string_view text) {
    std::size_t i = text.find_first_not_of('-');
    // Example: "0.05e1" gets -1 from the zero after the point, the exponent adds 1, and 0 counts
    // as below one (0.5). "10e-1" gets 2 - 1 = 1 and does not (it is exactly 1).
    long position = 0;  // decimal exponent of the first significant digit, +1
    bool seenPoint = false, seenDigit = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            seenPoint = true;
        } else if (!seenDigit && text[i] == '0') {
            if (seenPoint) --position;
        } else {
            seenDigit = true;
            if (!seenPoint) ++position;
        }
    }
    // Only zeros: the value is zero whatever the exponent says, as in "0e999".
    if (!seenDigit) return true;
    long exponent = 0;
    if (i < text.size()) {
        bool negative = false;
        for (++i; i < text.size(); ++i) {
            // A plus sign matches neither branch and is passed over. The cap stops a long run of
            // exponent digits from growing without bound.
            if (text[i] == '-') negative = true;
            else if (text[i] >= '0' && text[i] <= '9') exponent = std::min(exponent * 10 + (text[i] - '0'), 1L << 40);
        }
        if (negative) exponent = -exponent;
    }
    return position + exponent <= 0;
}

template <class T>
bool RealFrom(const JsonValue& v, T& out) {
    if (v.kind == JsonValue::Kind::Null) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    // Both kinds are needed: MakeReal(1.0) has the text "1", which comes back from a parse as an
    // Integer.
    if (v.kind != JsonValue::Kind::Integer && v.kind != JsonValue::Kind::Real) return false;
    const char* first = v.text.data();
    const char* last = first + v.text.size();
    const auto [end, ec] = std::from_chars(first, last, out);
    // Tested before the error code, because from_chars moves `end` past a well-formed literal even
    // when its value does not fit. Trailing characters are refused here; a full literal that is
    // out of range goes on to the underflow test.
    if (end != last) return false;
    if (ec == std::errc()) return true;
    // from_chars reports underflow as out of range too; a literal too small for T reads as zero.
    if (ec == std::errc::result_out_of_range && IsBelowOne(v.text)) {
        // from_chars leaves `out` untouched when out of range, so it is set here, sign included:
        // "-1e-400" reads as -0.0 into a double, while "1e400" is not below one and ends in false.
        out = v.text.front() == '-' ? -T(0) : T(0);
        return true;
    }
    return false;
}

// Builds the tree from the parser's events. Containers are only ever appended to at the top of
// the stack, so the pointers to the open ones stay valid.
class TreeBuilder {
public:
    using Json = nlohmann::json;

    JsonValue root;
    // Set by Fail or parse_error. An event that returns false stops the parser at once, so a
    // message from Fail is not overwritten.
    std::string error;

    bool null() { return Add(JsonValue::MakeNull()); }
    bool boolean(bool value) { return Add(JsonValue::MakeBool(value)); }
    // The library sends negative integers here and the others to number_unsigned. The text is made
    // anew from the value, so "-0" becomes "0".
    bool number_integer(Json::number_integer_t value) { return Add(JsonValue::MakeInteger(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(JsonValue::MakeUnsigned(value)); }
    bool number_float(Json::number_float_t, const Json::string_t& literal) {
        JsonValue v;
        v.kind = JsonValue::Kind::Real;
        v.text = literal;
        return Add(std::move(v));
    }
    bool string(Json::string_t& value) { return Add(JsonValue::MakeString(std::move(value))); }
    bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return Open(JsonValue::MakeObject()); }
    // The name arrives before its value and waits in pendingKey until Insert makes the member. For
    // {"a":[1]}, opening the array uses up "a", and the 1 then goes into that array without a
    // name.
    bool key(Json::string_t& name) {
        pendingKey = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(JsonValue::MakeArray()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 1, column 8: ..." without the tag.
        std::string_view what = e.what();
        if (const auto tagEnd = what.find("] "); tagEnd != std::string_view::npos) what.remove_prefix(tagEnd + 2);
        error = "JSON " + std::string(what);
        return false;
    }

private:
    // The path from the root to the innermost unclosed container; empty before the first value and
    // again after the root container closes.
    std::vector<JsonValue*> open;
    std::string pendingKey;

    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    bool Add(JsonValue value) {
        Insert(std::move(value));
        return true;
    }

    // Returns where the value came to rest, so that Open can push the address of the stored
    // container rather than that of its own argument.
    JsonValue* Insert(JsonValue value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        JsonValue& parent = *open.back();
        if (parent.kind == JsonValue::Kind::Array) {
            parent.items.push_back(std::move(value));
            return &parent.items.back();
        }
        parent.members.push_back(JsonMember{std::move(pendingKey), std::move(value)});
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        pendingKey.clear();
        return &parent.members.back().value;
    }

    bool Open(JsonValue container) {
        // Checked before the insertion: with 64 containers open, the 65th is refused.
        if (static_cast<int>(open.size()) >= kMaxJsonDepth)
            return Fail("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        open.push_back(Insert(std::move(container)));
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }
};

// Length of the valid UTF-8 sequence starting at s[i], or 0 if the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. The raised
    // lower bounds after 0xE0 and 0xF0 exclude overlong forms in the same way.
    if (b0 >= 0xC2 && b0 <= 0xDF) length = 2;
    else if (b0 == 0xE0) length = 3, low = 0xA0;
    else if (b0 >= 0xE1 && b0 <= 0xEC) length = 3;
    else if (b0 == 0xED) length = 3, high = 0x9F;  // no surrogates
    else if (b0 >= 0xEE && b0 <= 0xEF) length = 3;
    else if (b0 == 0xF0) length = 4, low = 0x90;
    else if (b0 >= 0xF1 && b0 <= 0xF3) length = 4;
    else if (b0 == 0xF4) length = 4, high = 0x8F;  // nothing past U+10FFFF
    else return 0;
    // A sequence cut off by the end of the text is refused before its later bytes are read.
    if (i + length > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

// Appends the quoted, escaped form of `s`. Valid multi-byte sequences are copied whole, not
// escaped.
void WriteString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(s, i);
            if (length == 0) {
                out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
                // Only one byte is skipped, so valid text after a stray byte survives: 0xC3
                // followed by 'A' gives U+FFFD and then 'A'.
                ++i;
            } else {
                out.append(s.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // JSON forbids raw control characters in strings. The two hex digits are the
                // byte's halves: 0x1F gives 1 and f.
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

// Does nothing in compact style, so Write can call it at every break without testing the style.
void Indent(std::string& out, JsonStyle style, int depth) {
    if (style == JsonStyle::Compact) return;
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
}

// Recurses once per nesting level. `depth` is the level of the line holding the opening bracket:
// contents are indented one level deeper, and the closing bracket returns to `depth`.
void Write(std::string& out, const JsonValue& v, JsonStyle style, int depth) {
    switch (v.kind) {
        case JsonValue::Kind::Null: out += "null"; return;
        case JsonValue::Kind::Bool: out += v.boolean ? "true" : "false"; return;
        case JsonValue::Kind::Integer:
        // Copied unchanged, so a parsed 1.50 is written as 1.50 again. Code that fills in a number
        // by hand must therefore store a valid JSON literal.
        case JsonValue::Kind::Real: out += v.text; return;
        case JsonValue::Kind::String: WriteString(out, v.text); return;
        case JsonValue::Kind::Array:
            out += '[';
            for (std::size_t i = 0; i < v.items.size(); ++i) {
                if (i > 0) out += ',';
                Indent(out, style, depth + 1);
                Write(out, v.items[i], style, depth + 1);
            }
            // Skipped when there are no elements, which keeps an empty array as [] in pretty
            // style.
            if (!v.items.empty()) Indent(out, style, depth);
            out += ']';
            return;
        case JsonValue::Kind::Object:
            out += '{';
            for (std::size_t i = 0; i < v.members.size(); ++i) {
                if (i > 0) out += ',';
                Indent(out, style, depth + 1);
                WriteString(out, v.members[i].name);
                out += style == JsonStyle::Pretty ? ": " : ":";
                Write(out, v.members[i].value, style, depth + 1);
            }
            if (!v.members.empty()) Indent(out, style, depth);
            out += '}';
            return;
    }
}

}  // namespace

JsonValue JsonValue::MakeBool(bool value) {
    JsonValue v;
    v.kind = Kind::Bool;
    v.boolean = value;
    return v;
}

JsonValue JsonValue::MakeInteger(std::int64_t value) {
    JsonValue v;
    v.kind = Kind::Integer;
    v.text = NumberText(value);
    return v;
}

// Same kind as MakeInteger, but it covers values above the signed range: 18446744073709551615 is
// stored whole, then read by ToUInt64 and refused by ToInt64.
JsonValue JsonValue::MakeUnsigned(std::uint64_t value) {
    JsonValue v;
    v.kind = Kind::Integer;
    v.text = NumberText(value);
    return v;
}

JsonValue JsonValue::MakeReal(float value) { return RealValue(value); }
JsonValue JsonValue::MakeReal(double value) { return RealValue(value); }

// Takes the content undecorated; quoting, escaping and the replacement of invalid bytes happen
// when it is written.
JsonValue JsonValue::MakeString(std::string value) {
    JsonValue v;
    v.kind = Kind::String;
    v.text = std::move(value);
    return v;
}

JsonValue JsonValue::MakeArray() {
    JsonValue v;
    v.kind = Kind::Array;
    return v;
}

JsonValue JsonValue::MakeObject() {
    JsonValue v;
    v.kind = Kind::Object;
    return v;
}

// Searches from the back, so the first hit is the last duplicate. A value that is not an object
// normally has no members and yields null. The pointer leads into `members` and does not survive
// changes to that list.
const JsonValue* JsonValue::Find(std::string_view name) const {
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->name == name) return &it->value;
    return nullptr;
}

// The kind is tested first because strings use `text` too: the string "5" must not pass as the
// number 5.
bool JsonValue::ToInt64(std::int64_t& out) const { return kind == Kind::Integer && ParseNumber(text, out); }
bool JsonValue::ToUInt64(std::uint64_t& out) const { return kind == Kind::Integer && ParseNumber(text, out); }
bool JsonValue::ToFloat(float& out) const { return RealFrom(*this, out); }
bool JsonValue::ToDouble(double& out) const { return RealFrom(*this, out); }

std::string JsonValue::Describe() const {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return boolean ? "true" : "false";
        case Kind::Integer:
        // Long literals are cut to 40 characters to keep messages short.
        case Kind::Real: return text.size() <= 40 ? text : text.substr(0, 40) + "...";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "?";
}

JsonParseResult ParseJson(std::string_view text) {
    TreeBuilder builder;
    // The parser also reports text left over after the value as an error, through the builder's
    // parse_error.
    const bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    JsonParseResult result;
    if (!ok) {
        // Ok() looks only at the error text, so a failed parse must never leave it empty. The
        // partly built tree is dropped and `value` stays null.
        result.error = builder.error.empty() ? std::string("JSON parse error") : std::move(builder.error);
        return result;
    }
    result.value = std::move(builder.root);
    return result;
}

// Starts at depth 0 and adds no line break at the end, even in pretty style.
std::string WriteJson(const JsonValue& value, JsonStyle style) {
    std::string out;
    Write(out, value, style, 0);
    return out;
}

void AppendJsonString(std::string& out, std::string_view text) { WriteString(out, text); }

void AppendJsonInteger(std::string& out, std::int64_t value) {
    // Ample room: the longest value, -9223372036854775808, takes 20 characters.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// Repeats the three cases of RealValue without building a value, so a change to one must be made
// in the other. A float argument is widened first and gets the digits of a double, unlike with
// MakeReal(float).
void AppendJsonReal(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
    } else if (std::signbit(value) && value == 0) {
        out += "-0.0";  // as RealValue writes it
    } else {
        char buffer[64];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    }
}

}  // namespace engine
