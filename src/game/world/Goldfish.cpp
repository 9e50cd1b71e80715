/*
 * Gives adult goldfish whose xp exceeds ANCIENT_XP another picture; at exactly that value the
 * usual one stays.
 */
#include "world/Goldfish.h"

#include "state/Helpers.h"

namespace game {

std::string Goldfish::picture_path() const {
    if (is_adult() && xp() > ANCIENT_XP)
        return Helpers::get_fish_texture_path(fish_name, color(), 2, true, alt_painted_color);
    return Fish::picture_path();
}

}  // namespace game
