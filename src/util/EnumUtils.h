#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Velmoran::Utils {

namespace detail {

// The compiler spells a template argument that names an enumerator by its name, and one that does
// not as a cast, "(Kind)13"; that tells the enumerators apart without a list kept by hand.
template <auto V>
constexpr std::string_view EnumProbe() {
    return __PRETTY_FUNCTION__;
}

template <auto V>
constexpr std::string_view EnumName() {
    std::string_view s = EnumProbe<V>();
    const size_t at = s.find("V = ");
    if (at == std::string_view::npos) return {};
    s.remove_prefix(at + 4);
    s = s.substr(0, s.find_first_of(";]"));
    // What follows the last scope or cast: "Low" of "(anonymous namespace)::Byte::Low", "7" of "(Byte)7".
    if (const size_t end = s.find_last_of(":)"); end != std::string_view::npos) s.remove_prefix(end + 1);
    if (s.empty()) return {};
    for (const char c : s)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
    if (s.front() >= '0' && s.front() <= '9') return {};
    return s;
}

template <class E>
struct EnumRange {
    using U = std::underlying_type_t<E>;
    static constexpr long long kMin = std::is_signed_v<U> ? -128 : 0;
    static constexpr long long kMax = 255;
    static constexpr long long kLow = kMin < std::numeric_limits<U>::min() ? std::numeric_limits<U>::min() : kMin;
    static constexpr long long kHigh = kMax > std::numeric_limits<U>::max() ? std::numeric_limits<U>::max() : kMax;
    static constexpr size_t kCount = static_cast<size_t>(kHigh - kLow + 1);
};

template <size_t N>
constexpr size_t CountNamed(const std::array<std::string_view, N>& names) {
    size_t found = 0;
    for (std::string_view name : names) found += name.empty() ? 0u : 1u;
    return found;
}

template <class E, size_t... I>
constexpr auto ScanEnum(std::index_sequence<I...>) {
    constexpr long long kLow = EnumRange<E>::kLow;
    // Arrays rather than fold expressions: a fold over every candidate value nests as deep as
    // there are values, past what some compilers allow.
    constexpr std::array<E, sizeof...(I)> kValues{static_cast<E>(kLow + static_cast<long long>(I))...};
    constexpr std::array<std::string_view, sizeof...(I)> kNames{EnumName<kValues[I]>()...};
    constexpr size_t kFound = CountNamed(kNames);
    std::array<std::pair<E, std::string_view>, kFound> out{};
    size_t n = 0;
    for (size_t i = 0; i < kValues.size(); ++i)
        if (!kNames[i].empty()) out[n++] = {kValues[i], kNames[i]};
    // Ordered by the value read as unsigned, so negative enumerators come last.
    using Unsigned = std::make_unsigned_t<std::underlying_type_t<E>>;
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && static_cast<Unsigned>(out[j].first) < static_cast<Unsigned>(out[j - 1].first); --j)
            std::swap(out[j], out[j - 1]);
    return out;
}

template <class E>
inline constexpr auto kEnumEntries = ScanEnum<E>(std::make_index_sequence<EnumRange<E>::kCount>{});

}  // namespace detail

/// Listing an enumeration's values. T must have a fixed underlying type (every `enum class`
/// has), and its enumerators must lie in -128..255; values outside are not found. Two names for
/// one value count once, under the first name the compiler reports.
class EnumUtils {
public:
    EnumUtils() = delete;

    /// All values of T, ordered by their numeric value read as unsigned.
    template <class T>
    static constexpr auto GetValues() {
        constexpr auto& entries = detail::kEnumEntries<T>;
        std::array<T, entries.size()> values{};
        for (size_t i = 0; i < entries.size(); ++i) values[i] = entries[i].first;
        return values;
    }
    template <class T>
    static std::vector<T> GetValuesAsList() {
        const auto values = GetValues<T>();
        return std::vector<T>(values.begin(), values.end());
    }
    /// The name of each value, in the same order.
    template <class T>
    static std::vector<std::string> GetValuesAsStringArray() {
        std::vector<std::string> names;
        for (const auto& entry : detail::kEnumEntries<T>) names.emplace_back(entry.second);
        return names;
    }
};

}  // namespace Velmoran::Utils
