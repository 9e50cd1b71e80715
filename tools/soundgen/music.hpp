// Small composition toolkit: keys and scale degrees, a compact text notation
// for melodies and chord progressions, voicing with smooth voice leading, and
// a stereo mixer with reverb and delay sends.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dsp.hpp"

namespace sg::music {

struct Key {
    int tonic;                 // MIDI note of degree 1 at the reference octave
    std::array<int, 7> scale;  // semitones of degrees 1..7 above the tonic
    // Semitones above the tonic of a 1-based degree (any integer, wraps octaves).
    int semis(int degree) const;
};
inline constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
inline constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

struct Note {
    double beat;  // start, in beats from the song's start
    double dur;   // in beats
    double midi;
    double vel;
};

struct Chord {
    double beat, dur;
    int root;                // 1-based degree
    std::vector<int> tones;  // semitones above the key's tonic, root first
};

// Melody notation: space-separated tokens "<deg>[']*[,]*[#|b]:<beats>", for
// example "5:1.5 3:0.5 1':2 r:1"; ' raises an octave, , lowers one, "r" rests,
// and "|" tokens (bar lines) are ignored. Degree 1 sounds at `base_midi`.
// Appends to `out` and returns the beat after the last token.
double melody(std::vector<Note>& out, const Key& key, int base_midi, double start, const std::string& text, double vel);

// Chord notation: "<deg>[kind]:<beats>", kinds: none = diatonic seventh,
// t = triad, s = sus4 with seventh, a = add9 triad. Returns the chords.
std::vector<Chord> chords(const Key& key, double start, const std::string& text);

// Places the chord's pitch classes in [lo, hi), choosing the inversion that
// moves least from `prev` (empty: the inversion whose centre is nearest the
// middle of the range). Returns MIDI notes, ascending.
std::vector<int> voice(const Key& key, const Chord& c, int lo, int hi, const std::vector<int>& prev, bool drop_root = false);

// Lowest MIDI note of the chord root at or above `lo`.
int root_at(const Key& key, const Chord& c, int lo);

// One instrument's mono output with its place in the mix.
struct Track {
    Mono dry;
    double gain = 1.0;
    double pan = 0.0;
    double reverb = 0.2;  // send level
    double delay = 0.0;   // send level
    double autopan = 0.0;  // depth of a slow left-right drift
    double autopan_hz = 0.1;
};

struct MixSettings {
    double room = 0.8, damp = 0.5, width = 1.0, predelay = 0.02;
    double reverb_return = 1.0;
    double delay_s = 0.5, delay_feedback = 0.35, delay_tone = 3000.0, delay_return = 1.0;
    double highpass = 35.0;
    double air_shelf_db = -2.0;  // high shelf at 8 kHz; softens the top
};

// Mixes tracks and stereo stems (added as they are, also sent to the reverb
// at `stem_reverb`) into one stereo buffer of `frames` samples.
Stereo mix(std::vector<Track>& tracks, std::vector<std::pair<Stereo*, double>> stems, const MixSettings& ms, size_t frames);

}  // namespace sg::music
