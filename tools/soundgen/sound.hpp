// One generated sound file: its samples, where it goes, what it is for, and the
// finishing rules (fades, level) that depend on its kind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace sg {

enum class Kind {
    Effect,  // one-shot: faded ends, level by peak and loudest moment
    Loop,    // seamless loop: no fades, the end runs straight into the start
    Song,    // music: integrated loudness target, limited, clean ending
};

struct Sound {
    std::string path;   // relative to the resource root, e.g. "Sounds/UI/pressed.wav"
    std::string what;   // one line: what it sounds like
    std::string where;  // one line: where the game plays it
    Kind kind = Kind::Effect;
    bool stereo = false;
    Mono l, r;
    double trim_db = 0.0;          // level relative to the standard for its kind
    std::vector<double> quiet_at;  // playback start offsets (s) that must land on near silence
};

// Level standards.
inline constexpr double kCeilingDb = -1.0;        // sample peak of every file
inline constexpr double kEffectMomentary = -15.0;  // loudest 400 ms of an effect, LUFS
inline constexpr double kLoopMomentary = -18.0;    // loudest 400 ms of a loop, LUFS
inline constexpr double kSongLufs = -17.0;         // integrated loudness of a song

// Applies fades, DC removal and level to a finished mix.
void finish(Sound& s);

// Checks the finished samples; returns a list of problems (empty when fine).
std::vector<std::string> check(const Sound& s);

using Maker = std::function<Sound()>;
struct Group {
    std::string name;
    std::vector<Maker> makers;
};

std::vector<Group> interface_groups();  // UI, money, cards, packs, food, shop, collection...
std::vector<Group> ambience_groups();   // water loop, lamp hum, hover hum
std::vector<Group> music_groups();      // one group per song

}  // namespace sg
