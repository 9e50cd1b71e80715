// One-shot interface and game effects (44.1 kHz mono).
//
// Several of these are played from a fixed offset into the file; where that is
// the case the file is silent up to just past the offset, so playback always
// begins on silence and the first transient follows a few milliseconds later.
#include "sound.hpp"
#include "synth_util.hpp"

namespace sg {
namespace {

// Every effect is made on a canvas longer than its designed length; past that
// length whatever still rings is damped away (like a hand on a bell), and the
// finish cuts the file where the tail has died below the floor.
constexpr double kTailRoomS = 2.0;
// The extra room is for ringing only. fx() subtracts the same constant to find where the designed
// length ends, so canvas(0.32) gives a 2.32 s buffer that is damped after 0.32 s.
Mono canvas(double s) { return blank(s + kTailRoomS); }

// A small, bright room around a short sound: a click gains a body of early
// reflections, which is what lets it sit as loud as a chime without being harsh.
// `energy` is the room's share of energy relative to the dry sound.
void room(Mono& o, double energy, double size = 0.2) {
    Stereo in(o.size());
    // Both inputs carry the same signal; the reverb is folded back to mono below.
    for (size_t i = 0; i < o.size(); ++i) in.l[i] = in.r[i] = o[i];
    Stereo wet = reverb(in, size, 0.6, 0.0, 0.003);
    double dry_e = 0, wet_e = 0;
    for (size_t i = 0; i < o.size(); ++i) {
        double w = 0.5 * (wet.l[i] + wet.r[i]);
        dry_e += (double)o[i] * o[i];
        wet_e += w * w;
    }
    // Scales the reverb by measured energy, so `energy` means the same for a faint tick and a loud
    // thud: at 0.9 the added room holds 0.9 times the dry energy. Energy goes with the square of
    // the level, hence the root. A silent input leaves wet_e at zero, and the gain stays 0 instead
    // of dividing by it.
    double g = wet_e > 0 ? std::sqrt(energy * dry_e / wet_e) : 0.0;
    for (size_t i = 0; i < o.size(); ++i) o[i] += static_cast<float>(g * 0.5 * (wet.l[i] + wet.r[i]));
}

// Wraps a finished canvas with its description and playback data. `quiet` lists the offsets, in
// seconds, from which the game starts the file; an effect that gives one must place its first
// layer after it.
Sound fx(std::string path, std::string what, std::string where, Mono x, double trim = 0.0, std::vector<double> quiet = {}) {
    Sound s;
    s.path = std::move(path);
    s.what = std::move(what);
    s.where = std::move(where);
    s.kind = Kind::Effect;
    // Has to be computed before x is moved away in the next line. The inner min keeps the unsigned
    // subtraction from wrapping when a buffer is shorter than the tail room, in which case damping
    // starts at 0.
    s.damp_after_s = (double)(x.size() - std::min(x.size(), secs(kTailRoomS))) / kRate;
    s.l = std::move(x);
    s.trim_db = trim;
    s.quiet_at = std::move(quiet);
    return s;
}


// Short broadband tick, high-passed: the edge of a click.
void tick(Mono& o, double at, double centre, double amp, Rng& rng, double dec = 0.0012) {
    // The same centre is given twice, so the band stays put. The 20 ms window is more than ten
    // times the default decay, so the burst has faded before it is cut.
    noise_band(o, at, 0.02, centre, centre, 0.9, amp, rng, hit(0.0002, dec));
}

// ---------------------------------------------------------------- interface

Sound pressed() {
    // Effects that use noise seed their own generator, so editing one leaves the others' noise
    // alone. Within an effect the draws are taken in order: adding one changes all that follow.
    Rng rng(101);
    Mono o = canvas(0.32);
    // Playback starts at 0.061 s, so the click follows 3 ms later. Moving this earlier than that
    // offset would cut into the attack.
    const double t0 = 0.064;
    // Two tones share the onset: a quick drop from 900 to 520 Hz gives the bubbly edge, and the
    // lower, longer one gives the click its body.
    glide(o, t0, 0.16, 900, 520, 0.012, 0.9, hit(0.0008, 0.035), 0.15);
    glide(o, t0, 0.2, 300, 250, 0.05, 0.35, hit(0.002, 0.05));
    tick(o, t0, 3500, 0.35, rng);
    // Comes after all the layers, because it measures the energy of what is already in the buffer.
    room(o, 0.90);
    return fx("Sounds/UI/pressed.wav", "soft bubbly button click; silent until 0.064 s",
              "SFXPressed: every button press (from 0.061 s, pitch 0.95-1.05) and play_pressed (from 0)", o, 0.0, {0.061});
}

Sound mouse_entered() {
    Rng rng(102);
    Mono o = canvas(0.2);
    const double t0 = 0.064;
    // The pitch rises here while the press click falls, which keeps the two apart by ear even
    // though both start at 0.064 s.
    glide(o, t0, 0.09, 1250, 1650, 0.006, 0.8, hit(0.0015, 0.022));
    tick(o, t0, 5000, 0.12, rng);
    room(o, 0.90);
    return fx("Sounds/UI/mouse_entered.wav", "tiny rising blip; silent until 0.064 s",
              "SFXMouseEntered: pointer enters an enabled button (from 0.061 s, pitch 1.2-1.3)", o, 0.0, {0.061});
}

Sound bump() {
    Rng rng(103);
    Mono o = canvas(0.4);
    // The fall from 210 to 82 Hz carries the thud; the two noise bands only add the surface, the
    // second 15 ms late and much quieter.
    glide(o, 0.0, 0.35, 210, 82, 0.05, 1.0, hit(0.002, 0.09), 0.2);
    noise_band(o, 0.0, 0.12, 1400, 700, 0.8, 0.35, rng, hit(0.001, 0.025));
    noise_band(o, 0.015, 0.1, 3000, 2000, 1.0, 0.08, rng, hit(0.004, 0.03));
    return fx("Sounds/UI/bump.wav", "soft padded thud with a papery touch",
              "SFXBump: play_bump_sfx when the pointer enters a pack stack (pitch 0.9-1.1, volume by pointer speed)", o);
}

// k must be 0..3, as it indexes all three tables; the file name and the description count from 1.
Sound mouth_flick(int k) {
    static const double f0[4] = {640, 780, 920, 560};
    static const double rise[4] = {1.2, 0.9, 1.35, 1.05};
    static const double tau[4] = {0.022, 0.018, 0.016, 0.026};
    // A separate seed for each variant, so the ticks differ as well as the bubbles.
    Rng rng(110 + static_cast<uint64_t>(k));
    Mono o = canvas(0.18);
    tick(o, 0.0015, 2800, 0.18, rng, 0.0015);
    bubble(o, 0.003, f0[k], rise[k], tau[k], 0.9);
    // Only k = 3 and k = 1 get a second, smaller bubble, so the set does not sound like one pop at
    // four pitches.
    if (k == 3) bubble(o, 0.038, 1250, 0.8, 0.012, 0.35);
    if (k == 1) bubble(o, 0.03, 1400, 0.6, 0.01, 0.25);
    std::string n = std::to_string(k + 1);
    room(o, 1.10);
    return fx("Sounds/UI/mouth_flick_" + n + ".wav", "little lip pop / bubble, variant " + n,
              "MouthFlicks child " + n + ": play_mouth_flick for every food pellet dropped (pitch 0.95-1.05)", o);
}

Sound open_snd() {
    Rng rng(104);
    Mono o = canvas(0.75);
    // 5 ms after the 0.15 s playback offset.
    const double t0 = 0.155;
    noise_band(o, t0, 0.22, 500, 2600, 1.2, 0.3, rng, [](double t, double d) { return swell(t, d, 0.6); });
    // The v_ instruments take their start as a sample index, hence secs(), while noise_band,
    // glide, bubble and tick take seconds. The notes start at 0.16 and 0.23 s, E5 then B5.
    v_marimba(o, secs(t0 + 0.005), midi_hz(76), 0.75);
    v_marimba(o, secs(t0 + 0.075), midi_hz(83), 0.7);
    return fx("Sounds/UI/open.wav", "airy swish up with two rising wooden notes; silent until 0.155 s",
              "SFXOpen: play_open (from 0.15 s): popup windows, decoration flip to mirrored", o, 0.0, {0.15});
}

Sound close_snd() {
    Rng rng(105);
    Mono o = canvas(0.6);
    // The opening sound turned round: the band falls instead of rising and the same two notes come
    // in reverse order. It is played from 0, so there is no lead-in silence.
    noise_band(o, 0.0, 0.2, 2400, 500, 1.2, 0.28, rng, [](double t, double d) { return swell(t, d, 0.25); });
    v_marimba(o, secs(0.002), midi_hz(83), 0.7);
    v_marimba(o, secs(0.072), midi_hz(76), 0.75);
    return fx("Sounds/UI/close.wav", "airy swish down with two falling wooden notes",
              "SFXClose: play_close (from 0): popup windows, decoration flip back", o);
}

// Three layers at one instant: bright noise for the crack, a short tone near 1.9 kHz and a low
// knock for the hand. Its length and levels are fixed, so callers choose only the time.
void finger_snap(Mono& o, double at, Rng& rng) {
    noise_band(o, at, 0.06, 2300, 1900, 1.4, 1.0, rng, hit(0.0004, 0.011));
    glide(o, at, 0.05, 1900, 1700, 0.02, 0.25, hit(0.0004, 0.008));
    glide(o, at, 0.06, 240, 160, 0.02, 0.3, hit(0.001, 0.014));
}

Sound snaps() {
    Rng rng(106);
    Mono o = canvas(1.1);
    // The first snap sits 5 ms after the 0.1 s offset. Both draw from the same generator in turn,
    // so their noise is not identical.
    finger_snap(o, 0.105, rng);
    finger_snap(o, 0.285, rng);
    const double notes[3] = {84, 88, 91};
    // The chime starts 135 ms after the second snap and grows slightly, at levels 0.22, 0.26 and
    // 0.30 for C, E and G.
    for (int i = 0; i < 3; ++i) v_celesta(o, secs(0.42 + 0.06 * i), midi_hz(notes[i]), 0.22 + 0.04 * i);
    return fx("Sounds/UI/snaps.wav", "two finger snaps then a light three-note chime; silent until 0.105 s",
              "SFXSnaps: play_snaps (from 0.1 s) when the title screen's play button is pressed", o, 0.0, {0.1});
}

Sound light_switch() {
    Rng rng(107);
    Mono o = canvas(0.4);
    // Press and release are 76 ms apart. The release repeats the same three layers higher and
    // weaker, with the body at 820 Hz instead of 720 and the tick at half the level.
    const double a = 0.054, b = 0.13;
    tick(o, a, 4200, 0.5, rng, 0.0009);
    glide(o, a, 0.05, 2300, 2200, 0.01, 0.35, hit(0.0003, 0.004));
    glide(o, a, 0.14, 720, 650, 0.02, 0.45, hit(0.0005, 0.035));
    tick(o, b, 5200, 0.25, rng, 0.0008);
    glide(o, b, 0.05, 2600, 2500, 0.01, 0.18, hit(0.0003, 0.003));
    glide(o, b, 0.12, 820, 760, 0.02, 0.25, hit(0.0005, 0.03));
    room(o, 1.00);
    return fx("Sounds/UI/light_switch.wav", "plastic rocker switch, press and release; silent until 0.054 s",
              "SFXLightSwitch: play_light_switch (from 0.05 s), the tank menu's light button", o, 0.0, {0.05});
}

Sound evolve() {
    Rng rng(108);
    Mono o = canvas(1.8);
    const double notes[5] = {72, 76, 79, 84, 88};
    // Notes come every 70 ms, so the last starts at 0.284 s; levels climb from 0.55 to 0.75 to
    // lead up to the top note.
    for (int i = 0; i < 5; ++i) v_celesta(o, secs(0.004 + 0.07 * i), midi_hz(notes[i]), 0.55 + 0.05 * i);
    v_marimba(o, secs(0.004), midi_hz(60), 0.5);
    noise_band(o, 0.05, 0.7, 2500, 8000, 2.0, 0.08, rng, [](double t, double d) { return swell(t, d, 0.4); });
    // Begins just after the last arpeggio note, so the glitter reads as its tail.
    sparkle(o, 0.3, 0.8, 9, 84, 96, 0.22, rng);
    return fx("Sounds/UI/evolve.wav", "rising C major bell arpeggio with a glitter tail",
              "SFXEvolve: play_evolve when a fish grows up (and once per adult while a tank loads)", o);
}

Sound keypress() {
    Rng rng(109);
    Mono o = canvas(0.22);
    // 3 ms after the 0.027 s playback offset.
    const double t0 = 0.03;
    noise_band(o, t0, 0.03, 4200, 3800, 2.0, 0.5, rng, hit(0.0003, 0.005));
    // Written high because the game plays it slowed down: at pitch 0.63-0.73 this 1300 Hz start is
    // heard at about 820-950 Hz.
    glide(o, t0, 0.14, 1300, 1150, 0.01, 0.45, hit(0.0005, 0.03));
    glide(o, t0, 0.2, 360, 300, 0.02, 0.5, hit(0.001, 0.055));
    // Above 1, so the room holds more energy than the dry tick itself.
    room(o, 1.60);
    return fx("Sounds/UI/keypress.wav", "soft key tick; silent until 0.03 s",
              "SFXKeyPress: play_keypress (from 0.027 s, pitch 0.63-0.73), pointer over a fish row picture", o, 0.0, {0.027});
}

Sound select_snd() {
    Rng rng(112);
    Mono o = canvas(0.5);
    bubble(o, 0.002, 520, 0.8, 0.04, 0.7);
    // The two notes are an octave apart and start together, 8 ms after the bubble; the faint upper
    // one only brightens the lower.
    v_marimba(o, secs(0.01), midi_hz(79), 0.45);
    v_celesta(o, secs(0.01), midi_hz(91), 0.12);
    return fx("Sounds/UI/select.wav", "round bloop with a soft wooden note",
              "the fish inspector's selection sound when a fish is picked (pitch 0.95-1.05)", o);
}

// ---------------------------------------------------------------- money

Sound money_small() {
    Mono o = canvas(0.8);
    // Gain: two bright pings, rung out completely before 0.43 s.
    coin(o, 0.204, midi_hz(83), 0.9, 1.0, 0.425);
    // The last argument ends the ring at 0.425 s, as for the ping before. Without it the gain
    // would still sound at 0.43 s, where playback for spending begins.
    coin(o, 0.262, midi_hz(88), 1.0, 1.0, 0.425);
    // Spend (and the gain's landing): a duller coin settling with a rattle.
    coin(o, 0.434, midi_hz(78), 0.75, 0.55);
    // The rattle: each hit is weaker than the one before, and the gaps shrink from 53 to 36 ms,
    // like a coin coming to rest. A gain runs on into this part, while spending hears nothing
    // else.
    coin(o, 0.487, midi_hz(80), 0.35, 0.4);
    coin(o, 0.523, midi_hz(79), 0.18, 0.35);
    return fx("Sounds/Money/money_small.wav",
              "coins: two pings (0.2-0.425 s) then a coin settling (from 0.43 s); silent at both offsets",
              "SmallAudio of the money counter: gains under $10 from 0.2 s, any spending from 0.43 s", o, 0.0, {0.2, 0.43});
}

Sound money_medium() {
    Rng rng(201);
    Mono o = canvas(1.1);
    const double notes[6] = {83, 87, 90, 95, 90, 95};
    // The random delay of at most 6 ms is far below the 55 ms spacing, so the run sounds less
    // mechanical but keeps its order.
    for (int i = 0; i < 6; ++i) coin(o, 0.003 + 0.055 * i + 0.006 * rng.uni(), midi_hz(notes[i]), 0.8 + 0.04 * i);
    sparkle(o, 0.2, 0.4, 5, 96, 103, 0.15, rng);
    return fx("Sounds/Money/money_medium.wav", "a short run of rising coin pings",
              "MedAudio of the money counter: gains of $10 up to $100", o);
}

Sound money_large() {
    Rng rng(202);
    Mono o = canvas(1.9);
    static const int penta[5] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 13; ++i) {
        double t = 0.003 + 0.045 * i + 0.01 * rng.uni();
        // The last six coins (i = 7..12) move up an octave, which makes the cascade climb although
        // the notes are drawn at random. The range is 83 to 83 + 9 + 12 = 104.
        double m = 83 + penta[rng.below(5)] + 12 * (i > 6 ? 1 : 0);
        coin(o, t, midi_hz(m), 0.6 + 0.35 * rng.uni());
    }
    const double chord[4] = {83, 87, 90, 95};
    // The last coin starts by 0.553 s at the latest, so the chord at 0.6 s lands after the
    // cascade. The 12 ms steps spread it like a strum.
    for (int i = 0; i < 4; ++i) v_bell(o, secs(0.6 + 0.012 * i), midi_hz(chord[i]), 0.35, 0.6);
    noise_band(o, 0.45, 0.9, 3000, 9000, 2.0, 0.07, rng, [](double t, double d) { return swell(t, d, 0.3); });
    sparkle(o, 0.65, 0.9, 10, 96, 106, 0.18, rng);
    return fx("Sounds/Money/money_large.wav", "a cascade of coins ending on a bright B major chime",
              "LargeAudio of the money counter: gains of $100 and more", o);
}

// ---------------------------------------------------------------- cards

Sound card_painted() {
    Rng rng(301);
    Mono o = canvas(1.3);
    static const int penta[5] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 11; ++i) {
        // Walks up the five-note scale and adds an octave after each pass: i = 4 gives 88, i = 5
        // gives 91 and i = 10 ends on 103.
        double m = 79 + penta[i % 5] + 12 * (i / 5);
        v_celesta(o, secs(0.004 + 0.028 * i), midi_hz(m), 0.3 + 0.02 * i);
    }
    noise_band(o, 0.0, 0.8, 5000, 9000, 2.5, 0.06, rng, [](double t, double d) { return swell(t, d, 0.35); });
    return fx("Sounds/Cards/card_painted.wav", "quick shimmering pentatonic run upwards",
              "fish card's painted sound: PAINTED cards, and together with the gold sound on GOLD and Rainbow cards", o);
}

Sound card_gold() {
    Rng rng(302);
    Mono o = canvas(1.8);
    const double chord[4] = {88, 92, 95, 100};
    // Notes 18 ms apart are heard as one spread chord, not as a tune.
    for (int i = 0; i < 4; ++i) v_bell(o, secs(0.004 + 0.018 * i), midi_hz(chord[i]), 0.4, 0.7);
    // An E below the bells on each of two softer instruments gives the chord weight without adding
    // new pitches.
    v_celesta(o, secs(0.004), midi_hz(76), 0.5);
    v_marimba(o, secs(0.004), midi_hz(64), 0.45);
    sparkle(o, 0.15, 1.0, 12, 96, 106, 0.18, rng);
    return fx("Sounds/Cards/card_gold.wav", "bright E major bell chord with glitter",
              "fish card's gold sound: GOLD and Rainbow cards (with the painted sound)", o);
}

Sound card_new() {
    // No generator here: nothing in this effect is random.
    Mono o = canvas(1.1);
    v_celesta(o, secs(0.004), midi_hz(79), 0.7);
    v_marimba(o, secs(0.004), midi_hz(67), 0.35);
    v_celesta(o, secs(0.1), midi_hz(84), 0.85);
    v_marimba(o, secs(0.1), midi_hz(76), 0.4);
    // A faint high C on top of the second note makes the arrival brighter than the pick-up.
    v_bell(o, secs(0.1), midi_hz(96), 0.12, 0.3);
    return fx("Sounds/Cards/card_new.wav", "happy two-note ding (G up to C)",
              "fish card's NEW sound: a card that shows a fish never seen before", o);
}

Sound card_add() {
    Rng rng(303);
    Mono o = canvas(0.6);
    // The main plop. At the game's pitch of 1.1-1.5 its 430 Hz is heard at about 470-650 Hz.
    bubble(o, 0.003, 430, 1.5, 0.05, 0.9);
    noise_band(o, 0.0, 0.2, 1600, 600, 1.0, 0.3, rng, hit(0.003, 0.05));
    // The bubbles that follow are higher and each quieter than the last, so they seem to trail off
    // behind the plop.
    bubble(o, 0.09, 1100, 0.7, 0.015, 0.3);
    bubble(o, 0.13, 1500, 0.6, 0.012, 0.22);
    bubble(o, 0.165, 1300, 0.6, 0.012, 0.15);
    return fx("Sounds/Cards/card_add.wav", "plop into the water with a few small bubbles",
              "fish card's add sound when its fish goes into the tank (pitch 1.1-1.5)", o);
}

// k must be 0..3; it picks the swish, its length and the glass pitch together, so each variant
// stays a matched set.
Sound card_hover(int k) {
    static const double centre[4] = {2600, 3200, 3800, 2200};
    static const double len[4] = {0.07, 0.085, 0.06, 0.095};
    static const double glass[4] = {2640, 2960, 3520, 2350};
    Rng rng(310 + static_cast<uint64_t>(k));
    Mono o = canvas(0.28);
    // The band sweeps from 80 to 120 percent of the centre, for k = 0 from 2080 to 3120 Hz.
    noise_band(o, 0.0, len[k], centre[k] * 0.8, centre[k] * 1.2, 1.3, 0.6, rng, [](double t, double d) { return swell(t, d, 0.3); });
    // Placed relative to the swish, 35 percent in, so the tick keeps its position in variants of
    // different length.
    glide(o, len[k] * 0.35, 0.12, glass[k], glass[k], 1.0, 0.22, hit(0.0008, 0.02));
    std::string n = std::to_string(k + 1);
    room(o, 1.00);
    return fx("Sounds/Cards/card_hover_" + n + ".wav", "soft card flick with a glassy tick, variant " + n,
              "fish card hover sound " + n + " of 4, one chosen at random when the pointer enters a card", o);
}

// ---------------------------------------------------------------- packs

Sound pack_hover() {
    Rng rng(401);
    Mono o = canvas(0.55);
    // Foil crinkle: a cluster of tiny clicks.
    for (int i = 0; i < 34; ++i) {
        // The exponent above 1 crowds the clicks towards the start: a draw of 0.5 lands at about
        // 0.097 s, not at 0.127 s.
        double t = 0.002 + 0.25 * std::pow(rng.uni(), 1.4);
        // Later clicks are weaker. The latest time is 0.252 s, where the factor is still 0.16, so
        // the level does not reach zero or change sign; a longer spread would need a larger
        // divisor than 0.3.
        double a = 0.5 * (1.0 - t / 0.3) * rng.range(0.3, 1.0);
        tick(o, t, rng.range(3000, 8000), a, rng, rng.range(0.0006, 0.0018));
    }
    glide(o, 0.02, 0.45, 1046, 1318, 0.15, 0.12, [](double t, double d) { return swell(t, d, 0.3); });
    return fx("Sounds/Packs/pack_hover.wav", "foil crinkle with a faint rising shimmer",
              "the pack stack's hover sound when the pointer enters a stack", o);
}

Sound pack_click() {
    Rng rng(402);
    Mono o = canvas(0.2);
    // All three layers start together at 1 ms, with no lead-in silence, because both of the
    // stack's click sounds play this file from its beginning.
    glide(o, 0.001, 0.15, 1250, 700, 0.008, 0.8, hit(0.0005, 0.025));
    tick(o, 0.001, 4500, 0.4, rng, 0.001);
    glide(o, 0.001, 0.2, 260, 220, 0.02, 0.4, hit(0.001, 0.05));
    room(o, 1.60);
    return fx("Sounds/Packs/pack_click.wav", "crisp plastic tock",
              "the pack stack's click sounds: two on a press (the second at pitch 0.9-1.1)", o);
}

Sound pack_open() {
    Rng rng(403);
    Mono o = canvas(1.5);
    // Tear: band-limited noise chopped into irregular grains.
    {
        const double dur = 0.34;
        size_t n = secs(dur);
        Svf f;
        double g = 0;
        size_t next = 0;
        for (size_t i = 0; i < n; ++i) {
            if (i >= next) {
                // A new random level is held for 0.8 to 4 ms and then jumps. These hard steps,
                // applied after the filter, are what make the noise sound torn. The shortest grain
                // is still 35 samples, so `next` keeps moving ahead of i.
                g = rng.range(0.2, 1.0);
                next = i + static_cast<size_t>(rng.range(0.0008, 0.004) * kRate);
            }
            double t = (double)i / kRate, u = t / dur;
            // The centre climbs from 1500 to 5250 Hz over the tear, in equal ratios per unit of
            // time.
            f.run(rng.bip(), 1500.0 * std::pow(3.5, u), 0.8);
            // Three factors: a 20 ms fade-in, a steady rise from half to full level, and a
            // straight fade to zero over the last tenth. At u = 0.95 the last factor is 0.5.
            // Without the fades the tear would begin and end with a click.
            double env = std::sin(0.5 * kPi * std::min(1.0, t / 0.02)) * (0.5 + 0.5 * u) * (u > 0.9 ? (1 - u) / 0.1 : 1.0);
            o[i + secs(0.002)] += static_cast<float>(0.8 * g * env * f.bp);
        }
    }
    // Release: a soft burst and a shower of bells.
    noise_band(o, 0.33, 0.5, 3000, 900, 0.9, 0.45, rng, hit(0.003, 0.08));
    // The burst starts at 0.33 s, while the tear is still fading out until 0.342 s, so no gap
    // opens between them.
    glide(o, 0.33, 0.3, 180, 90, 0.06, 0.5, hit(0.003, 0.07));
    const double chord[3] = {84, 88, 91};
    for (int i = 0; i < 3; ++i) v_celesta(o, secs(0.35 + 0.03 * i), midi_hz(chord[i]), 0.35);
    sparkle(o, 0.38, 0.8, 12, 93, 105, 0.2, rng);
    return fx("Sounds/Packs/pack_open.wav", "foil tear, a soft burst and a shower of bells",
              "Objects/Pack_Open_Particles: each pack that is opened", o);
}

Sound pack_appear() {
    Rng rng(404);
    Mono o = canvas(0.7);
    // The low bubble is the plop; the two high notes that follow, the second one softer, are the
    // glints.
    bubble(o, 0.003, 340, 1.0, 0.05, 0.8);
    noise_band(o, 0.0, 0.25, 600, 2500, 1.0, 0.15, rng, [](double t, double d) { return swell(t, d, 0.3); });
    v_celesta(o, secs(0.08), midi_hz(88), 0.35);
    v_celesta(o, secs(0.14), midi_hz(95), 0.25);
    return fx("Sounds/Packs/pack_appear.wav", "soft plop with a double glint",
              "a pack stack's \"Create\" animation: a new stack appears in the pack holder", o);
}

// ---------------------------------------------------------------- food

// A scatter of small bubbles rising after something enters the water:
// `count` bubbles over `spread` seconds, smaller (higher) and quieter as they go.
void bubble_trail(Mono& o, double at, double spread, int count, double lo_hz, double hi_hz, double amp, Rng& rng) {
    for (int k = 0; k < count; ++k) {
        // One bubble falls in each of `count` equal slots, so they neither bunch up nor leave long
        // holes. Both count and lo_hz have to be positive, though a count of 0 simply adds
        // nothing.
        double u = (k + rng.uni()) / count;
        // The exponent stays between 0 and 1, so the pitch stays between lo_hz and hi_hz; the
        // random 0.3 lets neighbours swap places while the trend still rises.
        double f = lo_hz * std::pow(hi_hz / lo_hz, u * 0.7 + 0.3 * rng.uni());
        // Higher bubbles ring shorter: 14 ms at lo_hz, 9 ms an octave above it.
        double tau = 0.004 + 0.010 * (lo_hz / f);
        // Squaring u packs the early bubbles together and spaces out the later ones: with a spread
        // of 0.16 s, u = 0.5 falls 0.04 s in.
        bubble(o, at + spread * u * u, f, rng.range(0.4, 1.1), tau, amp * (1.0 - 0.6 * u) * rng.range(0.6, 1.0));
    }
}

Sound food_drop() {
    Rng rng(501);
    Mono o = canvas(0.32);
    // The pellet breaks the surface: a soft wet splash, the drop's own bubble
    // closing with its rising chirp, then a few small bubbles and a swirl.
    noise_band(o, 0.0, 0.05, 5200, 2600, 1.1, 0.28, rng, hit(0.0006, 0.008));
    bubble(o, 0.003, 1050, 0.7, 0.024, 0.8);
    noise_band(o, 0.01, 0.22, 900, 500, 0.9, 0.07, rng, [](double t, double d) { return swell(t, d, 0.2); });
    // Starts once the main bubble has had 37 ms to itself, and at under a third of its level.
    bubble_trail(o, 0.04, 0.16, 5, 1700, 3400, 0.24, rng);
    // Last, so that the small bubbles share the same room as the splash.
    room(o, 0.5);
    return fx("Sounds/Food/food_drop.wav", "a pellet breaking the water: a wet plip with a few small bubbles after it",
              "a food pellet's first sound when it lands in the water (pitch drawn once, 0.8-1.2)", o);
}

Sound food_eat() {
    Rng rng(502);
    Mono o = canvas(0.6);
    // Three wet nibbles (a tiny suck of water and a pop each), then a gulp: a
    // larger bubble sliding down and the bubbles it lets go.
    const double t[3] = {0.155, 0.2, 0.252};
    for (int i = 0; i < 3; ++i) {
        // Each nibble is lower and softer than the one before: the noise starts at 3400, 3050 and
        // 2700 Hz, and the pop 2 ms later at 900, 810 and 720 Hz. The first comes 5 ms after the
        // 0.15 s offset.
        noise_band(o, t[i], 0.03, 3400 - 350 * i, 1800 - 200 * i, 1.3, 0.42 - 0.07 * i, rng, hit(0.0005, 0.006));
        bubble(o, t[i] + 0.002, 900 - 90 * i, 0.55, 0.009, 0.55 - 0.08 * i);
    }
    // The gulp pairs a falling tone with a bubble almost at the same time, so it is heard as one
    // larger movement after the nibbles.
    glide(o, 0.31, 0.12, 520, 240, 0.03, 0.5, hit(0.002, 0.035));
    bubble(o, 0.312, 300, 1.1, 0.04, 0.55);
    noise_band(o, 0.305, 0.2, 700, 350, 0.8, 0.12, rng, [](double tt, double d) { return swell(tt, d, 0.15); });
    bubble_trail(o, 0.35, 0.14, 4, 1300, 2600, 0.2, rng);
    room(o, 0.7);
    return fx("Sounds/Food/food_eat.wav", "three wet nibbles and a bubbly gulp; silent until 0.155 s",
              "a food pellet's eating sound when a baby eats it (from 0.15 s, pitch 0.8-1.2)", o, 0.0, {0.15});
}

// ---------------------------------------------------------------- settings

Sound reset_hold() {
    Mono o = canvas(3.2);
    double ph1 = 0, ph2 = 0, trem = 0;
    // Holds until 3.2 s, then dies away within a quarter of a second.
    const double hold = 3.2, release = 0.045;
    // Runs for 16 release times beyond the hold, to 3.92 s, by when the level is down to about
    // e^-16. That fits in the 5.2 s canvas; a longer hold needs a longer canvas too, as the loop
    // writes without a bounds check.
    for (size_t i = 0; i < secs(hold + 16 * release); ++i) {
        double t = (double)i / kRate;
        double u = std::min(1.0, t / 1.5);
        // A smooth ramp with no slope at either end, so the tone eases into its top note: 220 Hz
        // at the start, 440 Hz at 0.75 s and 880 Hz from 1.5 s on.
        double f = 220.0 * std::pow(4.0, u * u * (3 - 2 * u));
        // Phases are summed sample by sample because the frequency keeps changing; multiplying the
        // current frequency by t would bend the pitch wrongly.
        ph1 += f / kRate;
        ph2 += f * 1.4983 / kRate;
        // The warble speeds up along with the pitch, from 4 to 12 cycles a second.
        trem += (4.0 + 8.0 * u) / kRate;
        double a = (0.55 + 0.45 * u) * (0.8 + 0.2 * fsin(trem)) * std::min(1.0, t / 0.05);
        if (t > hold) a *= std::exp(-(t - hold) / release);
        double v = fsin(ph1) + 0.15 * fsin(2 * ph1) + 0.45 * fsin(ph2);
        // The three partials add up to at most 1.6, so the sample stays within 0.8.
        o[i] = static_cast<float>(0.5 * a * v);
    }
    return fx("Sounds/Settings/reset_hold.wav", "rising warbling tone that reaches its top at 1.5 s and holds",
              "the settings' reset sound while the reset button is held (stopped on release)", o);
}

// ---------------------------------------------------------------- shop

Sound shop_enter() {
    Rng rng(601);
    Mono o = canvas(1.2);
    const double t0 = 0.155;
    noise_band(o, t0, 0.25, 400, 3200, 1.1, 0.3, rng, [](double t, double d) { return swell(t, d, 0.55); });
    const double notes[3] = {79, 84, 88};
    for (int i = 0; i < 3; ++i) {
        // The notes start at 0.165, 0.23 and 0.295 s, after the 0.15 s offset, each doubled an
        // octave lower by the marimba.
        v_celesta(o, secs(t0 + 0.01 + 0.065 * i), midi_hz(notes[i]), 0.55);
        v_marimba(o, secs(t0 + 0.01 + 0.065 * i), midi_hz(notes[i] - 12), 0.4);
    }
    sparkle(o, t0 + 0.2, 0.5, 6, 93, 103, 0.14, rng);
    return fx("Sounds/Shop/shop_enter.wav", "swish up and a three-note shop bell; silent until 0.155 s",
              "the shop's enter sound (from 0.15 s) when the shop opens", o, 0.0, {0.15});
}

Sound shop_exit() {
    Rng rng(602);
    Mono o = canvas(0.9);
    noise_band(o, 0.0, 0.25, 3200, 400, 1.1, 0.3, rng, [](double t, double d) { return swell(t, d, 0.25); });
    const double notes[2] = {88, 79};
    // Uses the outer two notes of the entry bell in falling order, with the same octave doubling.
    for (int i = 0; i < 2; ++i) {
        v_celesta(o, secs(0.005 + 0.08 * i), midi_hz(notes[i]), 0.5);
        v_marimba(o, secs(0.005 + 0.08 * i), midi_hz(notes[i] - 12), 0.4);
    }
    return fx("Sounds/Shop/shop_exit.wav", "swish down and two falling bell notes",
              "the shop's exit sound when the shop closes", o);
}

Sound shop_tab() {
    Rng rng(603);
    Mono o = canvas(0.25);
    noise_band(o, 0.001, 0.06, 2200, 3000, 1.0, 0.5, rng, hit(0.001, 0.014));
    tick(o, 0.001, 4000, 0.25, rng);
    // A steady 880 Hz tone that outlasts the paper noise, so the flick leaves a pitch behind.
    glide(o, 0.002, 0.25, 880, 880, 1.0, 0.35, hit(0.001, 0.06));
    room(o, 0.50);
    return fx("Sounds/Shop/shop_tab.wav", "paper tab flick with a soft tone",
              "the shop's tab sound on every change of tab (pitch 0.95-1.05)", o);
}

// ---------------------------------------------------------------- collection

Sound collection_enter() {
    Rng rng(701);
    Mono o = canvas(1.3);
    const double t0 = 0.155;
    noise_band(o, t0, 0.3, 700, 2400, 1.0, 0.28, rng, [](double t, double d) { return swell(t, d, 0.5); });
    // Nine notes at 35 ms steps, beginning 10 ms after the playback offset.
    harp_gliss(o, t0 + 0.005, 0.035, 9, 74, +1, 0.55, rng);
    return fx("Sounds/Collection/collection_enter.wav", "page swish and a harp run upwards; silent until 0.155 s",
              "the collection screen's enter sound (from 0.15 s)", o, 0.0, {0.15});
}

Sound collection_leave() {
    Rng rng(702);
    Mono o = canvas(1.1);
    noise_band(o, 0.0, 0.28, 2400, 700, 1.0, 0.26, rng, [](double t, double d) { return swell(t, d, 0.3); });
    // Fewer notes than on entering and in the other direction, so leaving sounds shorter; it plays
    // from 0 and needs no lead-in.
    harp_gliss(o, 0.004, 0.035, 7, 86, -1, 0.5, rng);
    return fx("Sounds/Collection/collection_leave.wav", "page swish and a harp run downwards",
              "the collection screen's leave sound", o);
}

Sound collection_hover() {
    Mono o = canvas(0.25);
    const double t0 = 0.023;
    // The pitch is given straight in Hz here. At the game's pitch of 0.65-0.75 it is heard at
    // 1430-1650 Hz, and the 3300 Hz tick keeps its 3:2 ratio to it.
    v_bell(o, secs(t0), 2200, 0.6, 0.05);
    glide(o, t0, 0.1, 3300, 3300, 1.0, 0.2, hit(0.0005, 0.012));
    room(o, 0.40);
    return fx("Sounds/Collection/collection_hover.wav", "glassy tick; silent until 0.023 s",
              "the collection screen's hover sound over a seen fish (from 0.02 s, pitch 0.65-0.75)", o, 0.0, {0.02});
}

// ---------------------------------------------------------------- announcement

Sound fanfare() {
    Rng rng(801);
    Mono o = canvas(2.8);
    // Pick-up triplet G4 C5 E5, then G5 over a C major chord.
    const double lead[3] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) {
        double t = 0.004 + 0.13 * i;
        // The celesta doubles the pick-up an octave above the other two instruments.
        v_celesta(o, secs(t), midi_hz(lead[i] + 12), 0.4);
        v_marimba(o, secs(t), midi_hz(lead[i]), 0.6);
        v_epiano(o, secs(t), midi_hz(lead[i]), 0.12, 0.45);
    }
    // The last pick-up note starts at 0.264 s, so the chord follows after 136 ms, close to the 130
    // ms step, and lands in time.
    const double top = 0.40;
    // The pad voice writes stereo, so it gets its own buffer of the same length and is then
    // averaged into the mono canvas.
    Stereo pad(o.size());
    const double chord[5] = {48, 60, 64, 67, 72};
    for (double m : chord) v_pad(pad, secs(top), midi_hz(m), 0.9, 0.55, 0.03, 0.9, rng);
    for (size_t i = 0; i < o.size(); ++i) o[i] += 0.5f * (pad.l[i] + pad.r[i]);
    v_celesta(o, secs(top), midi_hz(91), 0.6);
    v_marimba(o, secs(top), midi_hz(79), 0.6);
    v_epiano(o, secs(top), midi_hz(79), 1.0, 0.55);
    v_epiano(o, secs(top), midi_hz(76), 1.0, 0.4);
    v_epiano(o, secs(top), midi_hz(72), 1.0, 0.4);
    v_kick_soft(o, secs(top), 0.5);
    // Held back until 0.85 s, when the attack of the chord has passed, so that this high C is
    // heard separately.
    v_bell(o, secs(top + 0.45), midi_hz(96), 0.25, 0.5);
    sparkle(o, top + 0.1, 1.3, 14, 91, 105, 0.16, rng);
    return fx("Sounds/Announcement/fanfare.wav", "short happy fanfare: G-C-E pick-up landing on a bright C major chord",
              "the new-fish announcement's sound each time it shows a fish", o);
}

}  // namespace

// An effect is only made if it is listed here. Each group runs on its own thread, which works
// because a maker keeps its buffers and generator local and shares only constant tables. The group
// names are what --group compares, character for character. Variants that need an index are
// wrapped in lambdas, as a maker is called without arguments.
std::vector<Group> interface_groups() {
    return {
        {"interface", {pressed, mouse_entered, bump, [] { return mouth_flick(0); }, [] { return mouth_flick(1); },
                       [] { return mouth_flick(2); }, [] { return mouth_flick(3); }, open_snd, close_snd, snaps,
                       light_switch, evolve, keypress, select_snd, reset_hold}},
        {"money+cards+packs", {money_small, money_medium, money_large, card_painted, card_gold, card_new, card_add,
                               [] { return card_hover(0); }, [] { return card_hover(1); }, [] { return card_hover(2); },
                               [] { return card_hover(3); }, pack_hover, pack_click, pack_open, pack_appear}},
        {"food+shop+collection", {food_drop, food_eat, shop_enter, shop_exit, shop_tab, collection_enter,
                                  collection_leave, collection_hover, fanfare}},
    };
}

}  // namespace sg
