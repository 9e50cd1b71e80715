#pragma once
// The interface's shared colours: the outlines of its texts and titles, and the red panel of
// its short messages ("Not enough money!").
#include "engine/core/Math.h"

namespace game {

// Around white texts on the panels.
inline constexpr gf::Color kTextOutline{0.04f, 0.11f, 0.21f, 1};
// Around the titles of screens and popups.
inline constexpr gf::Color kTitleOutline{0.04f, 0.16f, 0.34f, 1};
// The panel of a short message and its outline.
inline constexpr gf::Color kMessagePanel{0.78f, 0.16f, 0.18f, 0.95f};
inline constexpr gf::Color kMessageOutline{0.35f, 0.04f, 0.06f, 1};

}  // namespace game
