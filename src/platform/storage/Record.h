#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/storage/Json.h"

namespace engine {

/// Plain records saved as JSON. A record declares its persisted fields once, in declaration order,
/// with a visitor; nothing else is written per type:
///
///     struct GameData {
///         int level = 1;
///         std::vector<int> randomLevelList{5, 9, 12};
///         template <class V> void Visit(V& v) {
///             v("level", level);
///             v("randomLevelList", randomLevelList);
///         }
///     };
///
/// A derived record visits its base first (`Base::Visit(v);`). Fields left out of Visit are never
/// stored. Field types: bool, integers, enumerations (as their underlying integer), float,
/// double, std::string, nested records, and std::vector / std::array of any of these.
///
/// Writing: members in visit order; integers and bools as such; floats in the shortest text that
/// reads back to the same value, always with '.', whatever the locale (NaN and infinities, which
/// JSON cannot hold, become null and read back as NaN); nested records always as objects.
///
/// Overwriting from text: members present set their field, missing ones keep its value, members
/// that name no field are ignored; a std::vector is replaced whole by the stored elements; a
/// std::array takes the stored elements up to its size, keeps its own values past the stored
/// count and ignores stored extras. Every element read from text starts from a default-constructed
/// one. A number that does not fit its field (99999999999 in an int), an integer field given a
/// fraction, or a member of the wrong JSON type makes the whole text malformed: the record is then
/// left exactly as it was (the text is read into a copy that replaces the record only on success).
/// Records must therefore be copyable.

/// The outcome of reading a record: empty when it worked, else which field and what was wrong.
struct [[nodiscard]] JsonReadResult {
    std::string error;
    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

namespace detail {
class RecordWriter;
}

template <class T>
concept JsonRecord = requires(T& record, detail::RecordWriter& writer) { record.Visit(writer); };

namespace detail {

template <class T>
inline constexpr bool kIsVector = false;
template <class E, class A>
inline constexpr bool kIsVector<std::vector<E, A>> = true;

template <class T>
inline constexpr bool kIsArray = false;
template <class E, std::size_t N>
inline constexpr bool kIsArray<std::array<E, N>> = true;

template <class>
inline constexpr bool kUnsupportedField = false;

class RecordWriter {
public:
    JsonValue object = JsonValue::MakeObject();

    template <class T>
    void operator()(std::string_view name, const T& field) {
        object.members.push_back(JsonMember{std::string(name), Value(field)});
    }

    template <class T>
    static JsonValue Value(const T& field) {
        if constexpr (std::is_same_v<T, bool>) {
            return JsonValue::MakeBool(field);
        } else if constexpr (std::is_enum_v<T>) {
            return Value(static_cast<std::underlying_type_t<T>>(field));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return JsonValue::MakeInteger(static_cast<std::int64_t>(field));
        } else if constexpr (std::is_integral_v<T>) {
            return JsonValue::MakeUnsigned(static_cast<std::uint64_t>(field));
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            return JsonValue::MakeReal(field);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return JsonValue::MakeString(field);
        } else if constexpr (JsonRecord<T>) {
            RecordWriter writer;
            // Visit is one function for reading and writing, so it is not const; the writer only
            // reads the fields it is handed.
            const_cast<T&>(field).Visit(writer);
            return std::move(writer.object);
        } else if constexpr (kIsVector<T> || kIsArray<T>) {
            JsonValue array = JsonValue::MakeArray();
            array.items.reserve(field.size());
            for (auto&& element : field) array.items.push_back(Value(element));
            return array;
        } else {
            static_assert(kUnsupportedField<T>, "a record field must be bool, an integer, an enum, float, double, "
                                                "std::string, a record, or a std::vector/std::array of these");
        }
    }
};

class RecordReader {
public:
    explicit RecordReader(const JsonValue& object) : object(&object) {}

    std::string error;  // the first fault found; reading stops there

    template <class T>
    void operator()(std::string_view name, T& field) {
        if (!error.empty()) return;
        const JsonValue* value = object->Find(name);
        if (value == nullptr) return;
        const std::size_t mark = path.size();
        if (!path.empty()) path += '.';
        path += name;
        Read(field, *value);
        path.resize(mark);
    }

private:
    const JsonValue* object;
    std::string path;  // of the field being read, e.g. "data.skinEnabled[2]"

    void Fail(std::string_view expected, const JsonValue& found);
    void FailInteger(std::size_t bytes, bool isSigned, const JsonValue& found);
    void EnterIndex(std::size_t index);

    template <class T>
    void Read(T& out, const JsonValue& in) {
        if constexpr (std::is_same_v<T, bool>) {
            if (in.kind != JsonValue::Kind::Bool) return Fail("true or false", in);
            out = in.boolean;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Read(raw, in);
            if (error.empty()) out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            std::int64_t wide = 0;
            if (!in.ToInt64(wide) || wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
                return FailInteger(sizeof(T), true, in);
            out = static_cast<T>(wide);
        } else if constexpr (std::is_integral_v<T>) {
            std::uint64_t wide = 0;
            if (!in.ToUInt64(wide) || wide > std::numeric_limits<T>::max()) return FailInteger(sizeof(T), false, in);
            out = static_cast<T>(wide);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!in.ToFloat(out)) return Fail("a number that fits a float", in);
        } else if constexpr (std::is_same_v<T, double>) {
            if (!in.ToDouble(out)) return Fail("a number that fits a double", in);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (in.kind != JsonValue::Kind::String) return Fail("a string", in);
            out = in.text;
        } else if constexpr (JsonRecord<T>) {
            if (in.kind != JsonValue::Kind::Object) return Fail("an object", in);
            const JsonValue* outer = object;
            object = &in;
            out.Visit(*this);
            object = outer;
        } else if constexpr (kIsVector<T> || kIsArray<T>) {
            if (in.kind != JsonValue::Kind::Array) return Fail("an array", in);
            using Element = typename T::value_type;
            std::size_t count = in.items.size();
            if constexpr (kIsVector<T>) {
                T fresh;
                fresh.reserve(count);
                for (std::size_t i = 0; i < count; ++i) fresh.push_back(ReadElement<Element>(in, i));
                if (error.empty()) out = std::move(fresh);
            } else {
                if (count > out.size()) count = out.size();
                for (std::size_t i = 0; i < count && error.empty(); ++i) out[i] = ReadElement<Element>(in, i);
            }
        } else {
            static_assert(kUnsupportedField<T>, "a record field must be bool, an integer, an enum, float, double, "
                                                "std::string, a record, or a std::vector/std::array of these");
        }
    }

    template <class Element>
    Element ReadElement(const JsonValue& array, std::size_t index) {
        Element element{};
        if (!error.empty()) return element;
        const std::size_t mark = path.size();
        EnterIndex(index);
        Read(element, array.items[index]);
        path.resize(mark);
        return element;
    }
};

}  // namespace detail

/// The record as a JSON tree (for callers that embed it in a larger document).
template <JsonRecord T>
JsonValue ToJsonValue(const T& record) {
    return detail::RecordWriter::Value(record);
}

/// Compact JSON: `{"level":1,"time":47.5,"name":"Ann"}`.
template <JsonRecord T>
std::string ToJson(const T& record) {
    return WriteJson(ToJsonValue(record), JsonStyle::Compact);
}

/// Indented JSON for people to read (logs, trace files): 4 spaces, `"name": value`.
template <JsonRecord T>
std::string ToPrettyJson(const T& record) {
    return WriteJson(ToJsonValue(record), JsonStyle::Pretty);
}

/// Overwrites the fields named in `value`, which must be an object (rules in the comment above).
template <JsonRecord T>
JsonReadResult OverwriteFromJsonValue(T& record, const JsonValue& value) {
    if (value.kind != JsonValue::Kind::Object)
        return {"expected a JSON object at the top level, found " + value.Describe()};
    T copy = record;
    detail::RecordReader reader(value);
    copy.Visit(reader);
    if (!reader.error.empty()) return {std::move(reader.error)};
    record = std::move(copy);
    return {};
}

/// Overwrites the fields named in the JSON text; on any fault the record is unchanged and the
/// result says what was wrong ("JSON parse error at line 1, column 8: ...",
/// "coin: expected a 32-bit integer, found 99999999999").
template <JsonRecord T>
JsonReadResult OverwriteFromJson(T& record, std::string_view text) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed.Ok()) return {std::move(parsed.error)};
    return OverwriteFromJsonValue(record, parsed.value);
}

}  // namespace engine
