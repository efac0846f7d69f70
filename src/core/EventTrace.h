#pragma once

#include <charconv>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Watching the bus from outside the game (a trace of a headless run): while `observer` is set,
/// every raise of a named event calls it first, whether or not the event has handlers, with the
/// event's name and each argument as a JSON text: numbers, bools and texts as such, an enumeration
/// by the name its `ToString` gives (its number without one), a pointer by the name `objectName`
/// finds for it (null for none; "object" without a finder), a list as an array, any other record
/// by its `Name()` or as "object". Pointers go through `objectName` as plain addresses, so the
/// pointed-to type may be incomplete where the event is raised. Formatting allocates; unset, a raise costs one test.
struct EventTrace {
    using Observer = void (*)(std::string_view eventName, const std::vector<std::string>& args);
    static inline Observer observer = nullptr;
    /// The name of the object at an address (the address of a most-derived object).
    using ObjectNamer = std::string (*)(const void* object);
    static inline ObjectNamer objectName = nullptr;

    static void AppendQuoted(std::string& out, std::string_view text) {
        out += '"';
        for (char c : text) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
        out += '"';
    }

    template <class T>
    static void AppendJson(std::string& out, const T& value) {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<V>) {
            char buffer[32];
            if constexpr (std::is_floating_point_v<V>) {
                if (!(value == value) || value - value != 0) {  // NaN or infinite: JSON has no literal
                    out += "null";
                    return;
                }
            }
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            out.append(buffer, result.ptr);
        } else if constexpr (std::is_enum_v<V>) {
            if constexpr (requires { ToString(value); }) {
                std::string_view name = ToString(value);
                if (!name.empty()) {
                    AppendQuoted(out, name);
                    return;
                }
            }
            AppendJson(out, static_cast<std::underlying_type_t<V>>(value));
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            AppendQuoted(out, std::string_view(value));
        } else if constexpr (std::is_pointer_v<V>) {
            if (!value)
                out += "null";
            else if (objectName)
                AppendQuoted(out, objectName(static_cast<const void*>(value)));
            else
                out += "\"object\"";
        } else if constexpr (requires { std::begin(value); std::end(value); }) {
            out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) out += ',';
                first = false;
                AppendJson(out, item);
            }
            out += ']';
        } else if constexpr (requires { value.Name(); }) {
            AppendQuoted(out, value.Name());
        } else {
            out += "\"object\"";  // a record the trace has no words for
        }
    }
};
