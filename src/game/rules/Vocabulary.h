#pragma once
// The words every part of the game shares: money, rarity, tint, pack set and water type.
// No node and no JSON here, so including it costs next to nothing.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/CheckedNumber.h"

namespace game {

// A whole number of cents.
using Money = int64_t;

enum class Rarity : int { COMMON = 0, RARE = 1, EPIC = 2, LEGENDARY = 3, MYTHIC = 4 };
// A fish's tint.
enum FishColor : int { COMMON = 0, PAINTED = 1, GOLD = 2, VOID = 3 };
// The set a species belongs to and the pack it comes in.
enum PackSet : int { FRESHWATER_FRIENDS = 0, RIVER = 1, TROPICAL = 2, OCEAN = 3, GIANT = 4 };
enum WaterType : int { FRESHWATER = 0, SALTWATER = 1 };

// The number of members of each shared enumeration; they run from 0.
template <class E>
inline constexpr long long enum_size = 0;
template <>
inline constexpr long long enum_size<Rarity> = 5;
template <>
inline constexpr long long enum_size<FishColor> = 4;
template <>
inline constexpr long long enum_size<PackSet> = 5;
template <>
inline constexpr long long enum_size<WaterType> = 2;

// A number from a save file or a script as a member of E. A number that names no member
// is refused (std::out_of_range, which the property and method bindings report).
template <class E>
E enum_from_number(long long v) {
    static_assert(enum_size<E> > 0);
    if (v < 0 || v >= enum_size<E>) throw std::out_of_range(std::to_string(v) + " names no member");
    return static_cast<E>(v);
}

// How records and scripts read the shared enumerations (the bindings convert through
// these), so that no number outside them becomes a member.
template <class Json>
void from_json(const Json& j, Rarity& e) {
    e = enum_from_number<Rarity>(gf::detail::checked_integer<long long>(j));
}
template <class Json>
void from_json(const Json& j, FishColor& e) {
    e = enum_from_number<FishColor>(gf::detail::checked_integer<long long>(j));
}
template <class Json>
void from_json(const Json& j, PackSet& e) {
    e = enum_from_number<PackSet>(gf::detail::checked_integer<long long>(j));
}
template <class Json>
void from_json(const Json& j, WaterType& e) {
    e = enum_from_number<WaterType>(gf::detail::checked_integer<long long>(j));
}

}  // namespace game
