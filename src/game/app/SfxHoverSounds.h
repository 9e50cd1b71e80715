#pragma once
// The packs' hover sounds, played by the scene's SFX.
#include "world/HoverSounds.h"

namespace game {

class SfxHoverSounds : public HoverSounds {
public:
    void play_bump_sfx() override;
    void fade_in_hover() override;
    void fade_out_hover() override;
};

}  // namespace game
