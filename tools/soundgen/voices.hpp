// Instrument voices. Each call adds one note into a buffer starting at sample
// `at`, with a peak level of about `vel` (0..1). Notes that run past the end of
// the buffer are cut off, so callers size buffers with room for tails.
#pragma once

#include "dsp.hpp"

namespace sg {

// Electric piano: two-operator FM with a short metallic tine at the attack.
void v_epiano(Mono& out, size_t at, double hz, double dur, double vel);
// Marimba: three decaying bar modes and a soft mallet knock.
void v_marimba(Mono& out, size_t at, double hz, double vel);
// Kalimba: a warm tine with a short bright overtone.
void v_kalimba(Mono& out, size_t at, double hz, double vel);
// Celesta / music box: bright FM bell with a harmonic modulator.
void v_celesta(Mono& out, size_t at, double hz, double vel);
// Glassy bell with an inharmonic modulator, for sparkles and chimes.
void v_bell(Mono& out, size_t at, double hz, double vel, double decay_s);
// Plucked string (Karplus-Strong). `bright` 0..1, `ring_s` is the T60.
void v_pluck(Mono& out, size_t at, double hz, double dur, double vel, double bright, double ring_s, Rng& rng);
// Soft bass: sine with two gentle harmonics.
void v_bass(Mono& out, size_t at, double hz, double dur, double vel);
// Breathy flute-like lead with delayed vibrato.
void v_flute(Mono& out, size_t at, double hz, double dur, double vel, Rng& rng);
// Warm pad: three detuned voices of soft harmonics spread over both sides.
void v_pad(Stereo& out, size_t at, double hz, double dur, double vel, double attack_s, double release_s, Rng& rng);

// Light percussion.
void v_kick_soft(Mono& out, size_t at, double vel);
void v_shaker(Mono& out, size_t at, double vel, Rng& rng);
void v_brush(Mono& out, size_t at, double vel, Rng& rng);
void v_wood(Mono& out, size_t at, double hz, double vel);

// Adds a mono note buffer into a stereo one with constant-power panning
// (pan -1 left .. +1 right).
void add_panned(Stereo& dst, const Mono& src, size_t at, double pan, double gain);

}  // namespace sg
