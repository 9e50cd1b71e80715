#pragma once
// Whole numbers read from JSON values without undefined conversions. Works on any JSON
// value type, so it needs no JSON header of its own.
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace gf {

namespace detail {
// A JSON number as a whole number of type I: real numbers are cut toward zero; anything
// outside I's range (or not finite, or not a number) is refused with std::out_of_range or
// std::invalid_argument, so no conversion is undefined.
template <class I, class Json>
I checked_integer(const Json& j) {
    using L = std::numeric_limits<I>;
    auto too_big = [&] { return std::out_of_range(j.dump() + " is outside " + std::to_string(L::min()) + ".." + std::to_string(L::max())); };
    if (j.is_number_unsigned()) {
        const auto v = j.template get<unsigned long long>();
        if (v > static_cast<unsigned long long>(L::max())) throw too_big();
        return static_cast<I>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.template get<long long>();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<long long>(L::min()) || v > static_cast<long long>(L::max())) throw too_big();
        } else {
            if (v < 0 || static_cast<unsigned long long>(v) > static_cast<unsigned long long>(L::max())) throw too_big();
        }
        return static_cast<I>(v);
    }
    if (j.is_boolean()) return static_cast<I>(j.template get<bool>() ? 1 : 0);
    if (j.is_number_float()) {
        const double d = std::trunc(j.template get<double>());
        // Both bounds as reals: min is a power of two (exact), max + 1 likewise.
        const double lo = static_cast<double>(L::min()), hi = static_cast<double>(L::max()) + 1.0;
        if (!(d >= lo && d < hi)) throw too_big();
        return static_cast<I>(d);
    }
    throw std::invalid_argument("a whole number is wanted, not " + j.dump());
}
}  // namespace detail

}  // namespace gf
