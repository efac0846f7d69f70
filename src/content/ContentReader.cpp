/*
 * Checks JSON values one by one and turns them into typed fields, describing each mismatch in the
 * report. The readers for object members (Int, Float, Name and so on) fetch the value through
 * Member, build its path with Join and pass most of the checking to the matching As... method,
 * which also serves array elements directly. The As... methods write `out` as their last step,
 * after every check has passed, so a default set by the caller survives a failure. The helpers at
 * the top word the messages and decode text.
 */
#include "content/ContentReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

using engine::JsonValue;

namespace {

std::string Range(double min, double max) {
    auto text = [](double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return text(min) + " to " + text(max);
}

// Relies on the listed kinds having the values 1 to 12; a kind added to VehicleType needs this
// bound raised to appear in messages. AsKind puts Null in front itself where it is allowed.
std::string KindList() {
    std::string list;
    for (int i = 1; i <= 12; ++i) {
        if (!list.empty()) list += ", ";
        list += ToString(static_cast<VehicleType>(i));
    }
    return list;
}

// Returns -1 for a character that is no hex digit, which AsColour tests for before using the
// value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// What was found, for a message: a text is quoted (shortened past 40 characters).
std::string Found(const JsonValue& v) {
    if (v.kind != JsonValue::Kind::String) return v.Describe();
    return "\"" + (v.text.size() <= 40 ? v.text : v.text.substr(0, 40) + "...") + "\"";
}

// Decodes UTF-8 into code points; false on a malformed sequence.
bool CodePoints(const std::string& text, std::vector<char32_t>& out) {
    // The step is the length of the sequence just read, so the loop header has no increment. On
    // failure `out` keeps the code points decoded so far.
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 0xxxxxxx is 1, 110xxxxx 2, 1110xxxx 3
        // and 11110xxx 4. Anything else, such as a stray continuation byte, gives 0 and is
        // refused, as is a sequence cut off by the end of the text.
        const size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        // The mask drops the length bits, and each further byte adds six bits. For C3 A9: 0xC3 &
        // 0x1F is 3, then (3 << 6) | 0x29 is 233, which is U+00E9.
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return true;
}

// Covers both control ranges and U+007F, which sits just before the second.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// Spaces of every width and the invisible ones: a name of only these shows nothing.
bool IsBlank(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200D) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x2060 || c == 0x3000 || c == 0xFEFF;
}

}  // namespace

// With no value to show, `found` is left empty and ContentIssue::Text drops that part of the
// message.
void ContentReader::Error(const std::string& field, std::string expected, const JsonValue* found) {
    report->Add(file, field, std::move(expected), found ? Found(*found) : "");
}

void ContentReader::Error(const std::string& field, std::string expected, std::string found) {
    report->Add(file, field, std::move(expected), std::move(found));
}

std::string ContentReader::Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string ContentReader::At(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// A value that is no object is reported even when the member is optional. A null result therefore
// means absent or unreadable, and callers need no report of their own.
const JsonValue* ContentReader::Member(const JsonValue& obj, std::string_view name, const std::string& path,
                                       bool required) {
    if (obj.kind != JsonValue::Kind::Object) {
        Error(path.empty() ? "(top level)" : path, "an object", &obj);
        return nullptr;
    }
    const JsonValue* v = obj.Find(name);
    if (!v && required) Error(Join(path, name), "a value (it is required)", "nothing");
    return v;
}

// Null covers both an absent member and one of the wrong type; the wrong type is reported either
// way, absence only when required.
const JsonValue* ContentReader::Array(const JsonValue& obj, std::string_view name, const std::string& path,
                                      bool required) {
    const JsonValue* v = Member(obj, name, path, required);
    if (v && v->kind != JsonValue::Kind::Array) {
        Error(Join(path, name), "an array", v);
        return nullptr;
    }
    return v;
}

const JsonValue* ContentReader::Object(const JsonValue& obj, std::string_view name, const std::string& path,
                                       bool required) {
    const JsonValue* v = Member(obj, name, path, required);
    if (v && v->kind != JsonValue::Kind::Object) {
        Error(Join(path, name), "an object", v);
        return nullptr;
    }
    return v;
}

void ContentReader::OnlyKnown(const JsonValue& obj, const std::string& path,
                              std::initializer_list<std::string_view> known) {
    // Silent here because Member reports a value that is no object when a field is read from it.
    if (obj.kind != JsonValue::Kind::Object) return;
    std::string list;
    for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
    for (const engine::JsonMember& m : obj.members) {
        bool ok = false;
        for (std::string_view k : known) ok = ok || m.name == k;
        if (!ok) Error(Join(path, m.name), "no such member (known: " + list + ")", "\"" + m.name + "\"");
    }
}

// The pattern the other member readers share: no value is a success only for an optional member,
// and Member has already reported a missing required one.
bool ContentReader::Int(const JsonValue& obj, std::string_view name, const std::string& path, int& out, bool required,
                        int min, int max) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    return AsInt(*v, Join(path, name), out, min, max);
}

bool ContentReader::Float(const JsonValue& obj, std::string_view name, const std::string& path, float& out,
                          bool required, float min, float max) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    return AsFloat(*v, Join(path, name), out, min, max);
}

bool ContentReader::Bool(const JsonValue& obj, std::string_view name, const std::string& path, bool& out,
                         bool required) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    if (v->kind != JsonValue::Kind::Bool) {
        Error(Join(path, name), "true or false", v);
        return false;
    }
    out = v->boolean;
    return true;
}

bool ContentReader::String(const JsonValue& obj, std::string_view name, const std::string& path, std::string& out,
                           bool required) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    return AsString(*v, Join(path, name), out);
}

bool ContentReader::Kind(const JsonValue& obj, std::string_view name, const std::string& path, VehicleType& out,
                         bool required, bool allowNull) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    return AsKind(*v, Join(path, name), out, allowNull);
}

bool ContentReader::Colour(const JsonValue& obj, std::string_view name, const std::string& path, engine::Color& out,
                           bool required) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    return AsColour(*v, Join(path, name), out);
}

bool ContentReader::Name(const JsonValue& obj, std::string_view name, const std::string& path, std::string& out,
                         bool required, std::size_t longest) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    return AsName(*v, Join(path, name), out, longest);
}

bool ContentReader::Vector(const JsonValue& obj, std::string_view name, const std::string& path, engine::Vec3& out,
                           bool required, float limit) {
    const JsonValue* v = Member(obj, name, path, required);
    if (!v) return !required;
    const std::string at = Join(path, name);
    if (v->kind != JsonValue::Kind::Array || v->items.size() != 3) {
        Error(at, "an array of three numbers [x, y, z]", v);
        return false;
    }
    // Collected here first, so a bad third coordinate doesn't leave `out` with two new ones. The
    // first bad coordinate ends the read and is named by its index, as in "position[1]".
    float xyz[3];
    for (size_t i = 0; i < 3; ++i)
        if (!AsFloat(v->items[i], At(at, i), xyz[i], -limit, limit)) return false;
    out = {xyz[0], xyz[1], xyz[2]};
    return true;
}

// The range is tested on the 64-bit value, before narrowing: 3000000000 is refused instead of
// wrapping. Past the test the cast fits, since both bounds are ints. A number of kind Real, such
// as 2.5, is refused too.
bool ContentReader::AsInt(const JsonValue& v, const std::string& path, int& out, int min, int max) {
    std::int64_t value = 0;
    if (v.kind != JsonValue::Kind::Integer || !v.ToInt64(value) || value < min || value > max) {
        Error(path, "a whole number from " + std::to_string(min) + " to " + std::to_string(max), &v);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Whole numbers are accepted as well, so 5 can stand for 5.0. Both bounds are inclusive, and
// writing the test as a negated "within" also refuses NaN, for which each comparison is false.
bool ContentReader::AsFloat(const JsonValue& v, const std::string& path, float& out, float min, float max) {
    float value = 0.0f;
    bool number = v.kind == JsonValue::Kind::Integer || v.kind == JsonValue::Kind::Real;
    if (!number || !v.ToFloat(value) || !(value >= min && value <= max)) {
        Error(path, "a number from " + Range(min, max), &v);
        return false;
    }
    out = value;
    return true;
}

bool ContentReader::AsString(const JsonValue& v, const std::string& path, std::string& out) {
    if (v.kind != JsonValue::Kind::String || v.text.empty()) {
        Error(path, "a text that is not empty", &v);
        return false;
    }
    out = v.text;
    return true;
}

// The checks run from encoding to control characters, blankness and length, and the first failure
// is the one reported. Length counts code points, so a four-letter name with one two-byte letter
// counts 4, not 5.
bool ContentReader::AsName(const JsonValue& v, const std::string& path, std::string& out, std::size_t longest) {
    std::string text;
    if (!AsString(v, path, text)) return false;
    std::vector<char32_t> characters;
    const std::string expected = "a name of 1 to " + std::to_string(longest) + " characters";
    if (!CodePoints(text, characters)) {
        Error(path, expected, "bytes that are not UTF-8");
        return false;
    }
    for (size_t i = 0; i < characters.size(); ++i)
        if (IsControl(characters[i])) {
            // IsControl lets through nothing above U+009F, so the code takes six characters and a
            // terminator. The position in the message counts from 1.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(characters[i]));
            Error(path, expected, std::string("the control character ") + code + " at character " + std::to_string(i + 1));
            return false;
        }
    // all_of is true for an empty list, but AsString has already refused an empty text.
    if (std::all_of(characters.begin(), characters.end(), IsBlank)) {
        Error(path, expected, "only spaces: " + Found(v));
        return false;
    }
    if (characters.size() > longest) {
        Error(path, expected, Found(v) + " (" + std::to_string(characters.size()) + " characters)");
        return false;
    }
    out = std::move(text);
    return true;
}

// `kind` stays empty both for a value that is no string and for a name ParseVehicleType doesn't
// know, so one test covers both along with a Null that isn't allowed here.
bool ContentReader::AsKind(const JsonValue& v, const std::string& path, VehicleType& out, bool allowNull) {
    std::optional<VehicleType> kind;
    if (v.kind == JsonValue::Kind::String) kind = ParseVehicleType(v.text);
    if (!kind || (*kind == VehicleType::Null && !allowNull)) {
        Error(path, std::string("a vehicle kind (") + (allowNull ? "Null, " : "") + KindList() + ")", &v);
        return false;
    }
    out = *kind;
    return true;
}

bool ContentReader::AsColour(const JsonValue& v, const std::string& path, engine::Color& out) {
    const std::string& t = v.text;
    // The size is tested before t[0] is read. The sizes 7 and 9 also leave an even number of
    // digits after '#', so t[i + 1] in the loop stays inside the text.
    bool ok = v.kind == JsonValue::Kind::String && (t.size() == 7 || t.size() == 9) && t[0] == '#';
    // Alpha starts at 255 and is replaced only by the nine-character form. "#FF8000" fills indexes
    // 0 to 2 from i = 1, 3 and 5 with 255, 128 and 0, giving an opaque colour.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1; ok && i < t.size(); i += 2) {
        int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
        ok = hi >= 0 && lo >= 0;
        if (ok) bytes[(i - 1) / 2] = hi * 16 + lo;
    }
    if (!ok) {
        Error(path, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", &v);
        return false;
    }
    out = engine::Color::Bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}
