#pragma once
// The way a full screen (the shop, the collection) comes and goes: "Enter" fades it in
// while its panel grows to full size, "Leave" fades it out while the panel shrinks a
// little, then calls `gone` (where the screen hides itself, so a closed one costs nothing).
#include <functional>

#include "engine/scene/AnimationPlayer.h"

namespace game {

struct ScreenFade {
    // Adds the "AnimationPlayer" child to `owner`, whose child "Panel" is the one that grows.
    static gf::AnimationPlayer* build(gf::Node& owner, double enter_from_scale, std::function<void()> gone);
};

}  // namespace game
