/*
 * Passes each hover sound request on to the current SFX instance, and does nothing while there is
 * none.
 */
#include "app/SfxHoverSounds.h"

#include "world/SFX.h"

namespace game {

void SfxHoverSounds::play_bump_sfx() {
    if (SFX* sfx = SFX::instance()) sfx->play_bump_sfx();
}

void SfxHoverSounds::fade_in_hover() {
    if (SFX* sfx = SFX::instance()) sfx->fade_in_hover();
}

void SfxHoverSounds::fade_out_hover() {
    if (SFX* sfx = SFX::instance()) sfx->fade_out_hover();
}

}  // namespace game
