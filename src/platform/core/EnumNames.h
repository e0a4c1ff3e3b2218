#pragma once
// The name of each value of an enum, written once as a table of {value, name} pairs.
#include <cstddef>
#include <utility>

namespace eng {

template <class E>
using EnumName = std::pair<E, const char*>;

// The name `value` has in `names`, or `fallback` for a value the table lacks.
template <class E, std::size_t N>
constexpr const char* NameOf(const EnumName<E> (&names)[N], E value, const char* fallback) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return fallback;
}

}  // namespace eng
