/*
 * Builds the two animations of a full screen and leaves playing them to the caller, who gets the
 * player back. Both fade the owner itself and scale its child "Panel", found by that name.
 */
#include "interface/common/ScreenFade.h"

#include <utility>

#include "engine/core/Math.h"

namespace game {

gf::AnimationPlayer* ScreenFade::build(gf::Node& owner, double enter_from_scale, std::function<void()> gone) {
    auto* anim = owner.make_child<gf::AnimationPlayer>("AnimationPlayer");
    const gf::json clear = gf::Color{1, 1, 1, 0}, full = gf::Color{1, 1, 1, 1};
    gf::Animation in;
    in.length = 0.25;
    in.track(".", "modulate", {{0.0, clear}, {0.16, full}});
    in.track("Panel", "scale", {{0.0, gf::json::array({enter_from_scale, enter_from_scale})}, {0.25, gf::json::array({1.0, 1.0})}},
             gf::Trans::CUBIC, gf::Ease::OUT);
    anim->add_animation("Enter", std::move(in));
    gf::Animation out;
    out.length = 0.18;
    out.track(".", "modulate", {{0.0, full}, {0.18, clear}});
    out.track("Panel", "scale", {{0.0, gf::json::array({1.0, 1.0})}, {0.18, gf::json::array({0.96, 0.96})}},
              gf::Trans::CUBIC, gf::Ease::IN);
    // Runs at 0.18 s, the end of "Leave", when the fade has reached clear, so hiding there causes
    // no visible jump.
    out.call(0.18, std::move(gone));
    anim->add_animation("Leave", std::move(out));
    return anim;
}

}  // namespace game
