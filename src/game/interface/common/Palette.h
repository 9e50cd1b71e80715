#pragma once
// The interface's shared colours and measures: the outlines of its texts and titles, the red
// panel of its short messages ("Not enough money!"), the shop cards' ink and price panel, the
// backdrop of a screen and its window's title band.
#include "engine/core/Math.h"

namespace game {

// Around white texts on the panels.
inline constexpr gf::Color kTextOutline{0.04f, 0.11f, 0.21f, 1};
// Around the titles of screens and popups.
inline constexpr gf::Color kTitleOutline{0.04f, 0.16f, 0.34f, 1};
// The panel of a short message and its outline.
inline constexpr gf::Color kMessagePanel{0.78f, 0.16f, 0.18f, 0.95f};
inline constexpr gf::Color kMessageOutline{0.35f, 0.04f, 0.06f, 1};
// The dimmed water behind an open screen (the shop, the collection).
inline constexpr gf::Color kBackdrop{0.02f, 0.07f, 0.15f, 0.45f};
// Dark text on the shop's light cards, and the panel of their prices.
inline constexpr gf::Color kInk{0.10f, 0.20f, 0.36f, 1};
inline constexpr gf::Color kPricePanel{0.07f, 0.17f, 0.31f, 0.92f};

// The height of the title band of a screen's window picture.
inline constexpr double kWindowTitleBand = 76;
// The margin inside a shop card.
inline constexpr double kShopCardMargin = 18;

}  // namespace game
