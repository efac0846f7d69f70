#pragma once

#include <cstddef>
#include <vector>

/// Bounds-checked reads of the records' parallel arrays: stored arrays keep their stored length,
/// which may differ from the authored one.
template <class T>
bool IndexIn(const std::vector<T>& values, int index) {
    return index >= 0 && static_cast<size_t>(index) < values.size();
}

inline bool Owned(const std::vector<bool>& owned, int index) { return IndexIn(owned, index) && owned[static_cast<size_t>(index)]; }

/// Marks `index` owned, growing a shorter stored array with unowned entries.
inline void Grant(std::vector<bool>& owned, int index) {
    if (index < 0) return;
    if (static_cast<size_t>(index) >= owned.size()) owned.resize(static_cast<size_t>(index) + 1, false);
    owned[static_cast<size_t>(index)] = true;
}
