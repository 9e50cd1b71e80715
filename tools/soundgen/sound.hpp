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
    double damp_after_s = -1.0;    // one-shots: from here on what still rings is damped away
};

// Level standards.
inline constexpr double kCeilingDb = -1.0;        // sample peak of every file
inline constexpr double kEffectMomentary = -15.0;  // loudest 400 ms of an effect, LUFS
inline constexpr double kLoopMomentary = -18.0;    // loudest 400 ms of a loop, LUFS
inline constexpr double kSongLufs = -23.0;         // integrated loudness of a song: well under the effects
inline constexpr double kMaxLimitDb = 10.0;         // most limiting a peaky effect gets to reach its loudness
inline constexpr double kTailFloorDb = -60.0;      // a file ends where its sound stays below this
inline constexpr double kTailCheckDb = -50.0;      // the last 10 ms of a one-shot stay below this
inline constexpr double kTailCheckS = 0.010;
inline constexpr double kMaxSilentTailS = 0.12;    // longest stretch of silence a file may end on
inline constexpr double kEffectFadeS = 0.012;      // fade over the last of an effect's tail
inline constexpr double kSongFadeS = 0.08;         // fade over the last of a song's tail
inline constexpr double kDampTauS = 0.07;          // time constant of the damping past an effect's length
inline constexpr double kEffectLoudnessSlackDb = 1.0;  // how far an effect may fall short of its loudness

// Applies fades, DC removal and level to a finished mix, and ends one-shots and
// songs where their tail has died away below the floor.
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
