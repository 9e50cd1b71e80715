/*
 * Forwards questions about species to the current PlayerStats, fetched anew on each call so that
 * no pointer is kept. While there is none, a species counts as neither seen nor unlocked, and a
 * newly seen one is not recorded.
 */
#include "app/StatsFishRegistry.h"

#include "state/PlayerStats.h"

namespace game {

bool StatsFishRegistry::is_fish_seen(const std::string& fish) const {
    const PlayerStats* stats = PlayerStats::instance();
    return stats && stats->is_fish_seen(fish);
}

void StatsFishRegistry::new_fish_seen(const std::string& fish) {
    if (PlayerStats* stats = PlayerStats::instance()) stats->new_fish_seen(fish);
}

bool StatsFishRegistry::is_fish_unlocked(const std::string& fish) const {
    const PlayerStats* stats = PlayerStats::instance();
    return stats && stats->is_fish_unlocked(fish);
}

bool StatsFishRegistry::is_fish_unlocked(const std::string& fish, FishColor tint) const {
    const PlayerStats* stats = PlayerStats::instance();
    return stats && stats->is_fish_unlocked(fish, tint);
}

}  // namespace game
