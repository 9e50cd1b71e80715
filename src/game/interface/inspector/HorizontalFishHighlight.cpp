/*
 * Queues the row's removal once, skipping it when removal is already under way.
 */
#include "interface/inspector/HorizontalFishHighlight.h"

namespace game {

void HorizontalFishHighlight::on_fish_gone() {
    if (!is_being_removed()) queue_free();
}

}  // namespace game
