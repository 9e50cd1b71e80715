#pragma once
// The shared sounds of the scene a stack of packs plays under the pointer: the bump as the
// pointer arrives, and the hum that swells while it stays.
namespace game {

class HoverSounds {
public:
    virtual ~HoverSounds() = default;
    virtual void play_bump_sfx() = 0;
    virtual void fade_in_hover() = 0;
    virtual void fade_out_hover() = 0;
};

}  // namespace game
