#pragma once
// Debian 12's emscripten ships libc++ 13, which has no range algorithms yet. The few the
// calculator's layers call are given here, for that library only, with the standard's meaning.
#include <algorithm>
#include <iterator>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
inline constexpr auto equal = [](auto &&a, auto &&b, auto same) {
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), same);
};
inline constexpr auto count = [](auto &&range, const auto &value) {
    return std::count(std::begin(range), std::end(range), value);
};
inline constexpr auto all_of = [](auto &&range, auto test) {
    return std::all_of(std::begin(range), std::end(range), test);
};
inline constexpr auto any_of = [](auto &&range, auto test) {
    return std::any_of(std::begin(range), std::end(range), test);
};
inline constexpr auto none_of = [](auto &&range, auto test) {
    return std::none_of(std::begin(range), std::end(range), test);
};
inline constexpr auto find = [](auto &&range, const auto &value) {
    return std::find(std::begin(range), std::end(range), value);
};
inline constexpr auto find_if = [](auto &&range, auto test) {
    return std::find_if(std::begin(range), std::end(range), test);
};
inline constexpr auto lower_bound = [](auto &&range, const auto &value) {
    return std::lower_bound(std::begin(range), std::end(range), value);
};
}  // namespace std::ranges
#endif
