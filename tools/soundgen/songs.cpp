// The three songs of the music player. Each is composed here note by note:
// a written melody over a written chord progression, with accompaniment
// patterns generated from the chords, in the form intro, A, B, A', outro, and
// a clean ending on the tonic that rings out into silence.
//
//   song_1 "Morning Reef":  F major, 4/4, 84 BPM; marimba melody, FM electric
//                            piano, soft bass, pad, shaker and soft kick.
//   song_2 "Drifting Kelp": A minor, 3/4, 100 BPM; breathy flute over plucked
//                            guitar arpeggios, pad and bass; no drums.
//   song_3 "Lantern Tide":  E-flat major, 4/4, 70 BPM; celesta lullaby over
//                            kalimba arpeggios, a warm pad, sub bass, brushes.
#include <cstdio>
#include <cstdlib>

#include "music.hpp"
#include "sound.hpp"
#include "voices.hpp"

namespace sg {
namespace {

using namespace music;

// Beats to time, with a little human looseness and a ritardando into the
// final chord: from `rit_from` on, each beat takes a little longer than the last.
struct Timing {
    // Seconds per beat at the starting tempo, before the ritardando stretches it.
    double beat_s;
    Rng* rng;
    // Largest shift in seconds, early or late, that at() gives a note.
    double jitter_s = 0.006;
    // The huge default keeps x at zero for any real beat, so a Timing without its own rit_from
    // keeps a steady tempo.
    double rit_from = 1e9;
    double rit = 0.0;
    double rit_span = 4.0;  // after this many beats the slower tempo holds
    // Maps a beat to seconds in three stretches: straight, then quadratic for rit_span beats, then
    // straight again at the slower tempo. The last line carries on both the value and the slope of
    // the curve, so the tempo never jumps. With rit 0.05 and span 4, a beat ends up 1 + 2 * 0.05 *
    // 4 = 1.4 times as long as at the start.
    double sec(double beat) const {
        double x = std::max(0.0, beat - rit_from);
        if (x <= rit_span) return (beat + rit * x * x) * beat_s;
        return (beat + rit * rit_span * rit_span + 2 * rit * rit_span * (x - rit_span)) * beat_s;
    }
    // Takes the difference of two mapped times rather than dur * beat_s, so notes held through the
    // ritardando stretch with it. No jitter enters here.
    double len(double beat, double dur) const { return sec(beat + dur) - sec(beat); }
    // Clamped at zero because jitter could push a note on beat 0 before the start, and the result
    // is an unsigned position. Each call draws anew from rng: two calls for the same beat give
    // different positions, and adding a call shifts the draws that follow.
    size_t at(double beat) const { return secs(std::max(0.0, sec(beat) + rng->range(-jitter_s, jitter_s))); }
    // The range is lopsided, so levels come out slightly below the written value on average: 0.975
    // of it.
    double vel(double v) const { return v * rng->range(0.9, 1.05); }
};

// Takes the finished mix by value, fades its end and moves the channels into the Sound. end_s is
// where the fade begins, not where the file stops; the length is already fixed by the buffer.
Sound make_song(int n, std::string what, Stereo mixout, double end_s) {
    // Fade only the last stretch of the reverb tail, after every note has died away.
    size_t frames = mixout.size();
    // The min keeps an end_s beyond the buffer from starting past it; the loop then does nothing
    // and no fade is applied.
    size_t fstart = std::min(frames, secs(end_s));
    for (size_t i = fstart; i < frames; ++i) {
        double u = (double)(i - fstart) / (double)std::max<size_t>(1, frames - fstart);
        // Half a cosine: the gain starts at 1, passes 0.5 midway and comes close to 0 on the last
        // frame, with no corner at either end that could be heard.
        float g = static_cast<float>(0.5 + 0.5 * std::cos(kPi * u));
        mixout.l[i] *= g;
        mixout.r[i] *= g;
    }
    Sound s;
    s.path = "Sounds/song_" + std::to_string(n) + ".wav";
    s.what = std::move(what);
    s.where = "MusicPlayer: song \"song_" + std::to_string(n) + "\" of the rotation (Music bus)";
    s.kind = Kind::Song;
    s.stereo = true;
    s.l = std::move(mixout.l);
    s.r = std::move(mixout.r);
    return s;
}

// Appends without sorting or shifting beats, so sections must be added in playing order: the
// accompaniment loops hand each voicing on to the next chord in the list.
void add_chords(std::vector<Chord>& all, const std::vector<Chord>& part) { all.insert(all.end(), part.begin(), part.end()); }

// With GF_SOUNDGEN_DEBUG set, lists melody notes that are not chord tones and
// are either long or on a main beat: a guard against slips in the written
// melodies (short passing notes are fine and are not listed).
void report_clashes(const char* song, const Key& key, const std::vector<Chord>& ch, const std::vector<Note>& mel, int beats_per_bar) {
    // Only prints to stderr and changes no notes, so the rendered song is the same with or without
    // the variable.
    if (!std::getenv("GF_SOUNDGEN_DEBUG")) return;
    for (const Note& n : mel) {
        const Chord* c = nullptr;
        // Finds the chord sounding when the note starts. The small tolerance absorbs rounding and
        // gives a note right on a chord change to the new chord, not the old one.
        for (const Chord& x : ch)
            if (n.beat >= x.beat - 1e-9 && n.beat < x.beat + x.dur - 1e-9) c = &x;
        if (!c) {
            std::fprintf(stderr, "%s: note at beat %.1f has no chord\n", song, n.beat);
            continue;
        }
        // Pitch class counted from the tonic, the same base the chord tones are compared in. The
        // extra + 12 and % 12 are needed because % keeps the sign in C++: a note 3 semitones below
        // the tonic gives -3, then 9.
        int pc = ((static_cast<int>(n.midi) - key.tonic) % 12 + 12) % 12;
        bool tone = false;
        for (int t : c->tones) tone |= ((t % 12) + 12) % 12 == pc;
        // Position within the bar, counted from beat 0 of the song. It holds because the sections
        // start on whole bars; a section moved to a broken bar would shift what counts as strong.
        double in_bar = std::fmod(n.beat, beats_per_bar);
        // The first beat is strong in either meter; the third is strong only in four-beat bars.
        bool strong = std::fabs(in_bar) < 1e-9 || (beats_per_bar == 4 && std::fabs(in_bar - 2) < 1e-9);
        if (!tone && (strong || n.dur >= 1.0))
            std::fprintf(stderr, "%s: bar %d beat %.1f: note %d is not in the chord on degree %d\n", song,
                         static_cast<int>(n.beat / beats_per_bar) + 1, in_bar + 1, static_cast<int>(n.midi), c->root);
    }
}

// ------------------------------------------------------------------ song 1

Sound song_1() {
    const Key key{53, kMajor};  // F
    const double bpm = 84, bs = 60.0 / bpm;
    Rng rng(1001);
    // The ritardando starts with the chord at beat 180 and its four-beat span ends at 184, exactly
    // where the final eight-beat chord begins, so that chord rings at the settled slower tempo.
    Timing tm{bs, &rng, 0.006, 180, 0.05};
    // Section starts must match the lengths of the chord and melody strings. Progression A adds up
    // to 64 beats and runs from 16 to 80, B adds 32 and reaches 112, A' ends at 176 and the
    // outro's 16 beats end at 192. Changing a string's length means moving these too.
    const double A = 16, B = 80, A2 = 112, O = 176, END = 192;  // in beats

    const std::string progA = "1:4 6:4 4:4 5:4 1:4 3:4 4:4 5:4 1:4 6:4 2:4 5:4 3:4 6:4 2:2 5:2 1:4";
    std::vector<Chord> ch;
    add_chords(ch, chords(key, 0, "1:4 6:4 4:4 5s:4"));
    auto chA = chords(key, A, progA);
    auto chB = chords(key, B, "4:4 5:4 3:4 6:4 2:4 5:4 1:2 4:2 5:4");
    auto chA2 = chords(key, A2, progA);
    auto chO = chords(key, O, "4:4 5s:4 1a:8");
    add_chords(ch, chA);
    add_chords(ch, chB);
    add_chords(ch, chA2);
    add_chords(ch, chO);

    // Entries are scale degree and length in beats; a quote mark raises the degree an octave, a
    // comma lowers it and r is a rest. Each bar between strokes must add up to 4, as 1 + 1 + 1.5 +
    // 0.5 does in the first.
    const std::string melA =
        "3:1 5:1 1':1.5 7:0.5 | 6:2 5:1 3:1 | 4:1.5 5:0.5 6:1 1':1 | 7:1 6:1 5:2 | "
        "3:1 5:1 1':1.5 2':0.5 | 3':2 2':1 7:1 | 6:1 1':1 6:1 4:1 | 5:3 r:1 | "
        "3:1 5:1 1':1.5 7:0.5 | 6:2 5:1 3:1 | 2:1.5 4:0.5 6:1 4:1 | 5:1.5 4:0.5 2:1 7,:1 | "
        "3:1.5 5:0.5 7:2 | 6:1 1':1 3':2 | 2':1 1':1 7:1 6:0.5 7:0.5 | 1':3 r:1";
    const std::string melB = "6:2 5:1 4:1 | 5:3 3:1 | 3:2 5:1 7:1 | 6:3 5:1 | 4:2 2:1 4:1 | 5:2 4:1 3:1 | 3:2 6:2 | 5:2 7,:1 2:1";
    const std::string melC =
        "1:3 | 6,:3 | 5,:3 | 7,:2 3:1 | 2:3 | 7,:3 | 1:3 | 3:3 | 4:1 6:1 1':1 | 2':2 1':1 | 1':2 2':1 | 5:3";
    const std::string melO = "6:1 5:1 4:2 | 5:4 | 3:2 5:2 1':4";
    // The celesta gets the same strings as the marimba at 77 instead of 65, an octave higher, so
    // checking the marimba line for clashes covers the celesta's pitch classes too.
    std::vector<Note> mar, cel;
    melody(mar, key, 65, A, melA, 0.85);
    melody(cel, key, 77, B, melB, 0.5);
    melody(mar, key, 65, B, melB, 0.35);
    melody(mar, key, 65, A2, melA, 0.85);
    melody(cel, key, 77, A2, melA, 0.28);
    melody(mar, key, 65, O, melO, 0.75);
    melody(cel, key, 77, O, melO, 0.3);

    report_clashes("song_1", key, ch, mar, 4);
    std::vector<Note> ep, bass, padn;
    std::vector<int> prev, prev_pad;
    for (const Chord& c : ch) {
        // The previous voicing is passed back in so that the next can follow from it; changing one
        // chord can therefore alter the voicings after it.
        auto v = voice(key, c, 53, 72, prev);
        prev = v;
        const bool intro = c.beat < A, inB = c.beat >= B && c.beat < A2, outro = c.beat >= O;
        auto hitc = [&](double off, double dur, double vel) {
            for (int m : v) ep.push_back({c.beat + off, dur, (double)m, vel});
        };
        if (intro || outro) {
            hitc(0, c.dur - 0.1, 0.42);
        } else if (inB) {
            // Broken chord in eighths, up and back.
            static const int pat[8] = {0, 1, 2, 3, 2, 1, 2, 3};
            // Two eighths per beat, each held 0.9 beats so it overlaps the next. The modulo folds
            // the pattern onto smaller voicings: with three notes, index 3 becomes 0. The voicing
            // must not be empty.
            for (int k = 0; k < static_cast<int>(c.dur * 2); ++k)
                ep.push_back({c.beat + 0.5 * k, 0.9, (double)v[static_cast<size_t>(pat[k % 8]) % v.size()], k % 2 ? 0.3 : 0.38});
        } else if (c.dur >= 4) {
            hitc(0, 1.4, 0.5);
            hitc(1.5, 0.9, 0.36);
            hitc(3, 0.9, 0.4);
        } else {
            // Two-beat chords, such as the 2:2 5:2 near the end of A. The second hit ends at 1.5 +
            // 0.4 = 1.9, just before the next chord.
            hitc(0, 1.4, 0.5);
            hitc(1.5, 0.4, 0.34);
        }
        // The bass stays out for the first two intro chords and enters on the third, at beat 8.
        if (!intro || c.beat >= 8) {
            int r = root_at(key, c, 36);
            // A fixed seven semitones, whatever the chord. That fits degrees 1 to 6 of a major
            // key, which cover this song's chords; a chord on 7 would need six.
            int fifth = r + 7;
            if (outro || intro) {
                bass.push_back({c.beat, c.dur - 0.15, (double)r, 0.6});
            } else if (c.dur >= 4) {
                bass.push_back({c.beat, 1.8, (double)r, 0.65});
                bass.push_back({c.beat + 2, 0.9, (double)fifth, 0.5});
                bass.push_back({c.beat + 3, 0.9, (double)r, 0.55});
            } else {
                bass.push_back({c.beat, 1.8, (double)r, 0.62});
            }
        }
        // The pad rests through A, so prev_pad still holds the last intro voicing when B begins.
        if (intro || inB || c.beat >= A2) {
            auto pv = voice(key, c, 57, 77, prev_pad);
            prev_pad = pv;
            for (int m : pv) padn.push_back({c.beat, c.dur, (double)m, inB ? 0.36 : 0.28});
        }
    }

    // At beat 192 the stretched time is 196 beats, or 140 s at 84 BPM. Seven more seconds leave 4
    // s of ringing and 3 s for the fade. Tracks, pad and mix share this length.
    const size_t frames = secs(tm.sec(END) + 7.0);
    std::vector<Track> tr(7);
    // These references point into tr, so the vector must not be resized from here on.
    Track &tMar = tr[0], &tCel = tr[1], &tEp = tr[2], &tBass = tr[3], &tKick = tr[4], &tShk = tr[5], &tWood = tr[6];
    for (auto& t : tr) t.dry.assign(frames, 0.0f);
    for (const Note& n : mar) v_marimba(tMar.dry, tm.at(n.beat), midi_hz(n.midi), tm.vel(n.vel));
    for (const Note& n : cel) v_celesta(tCel.dry, tm.at(n.beat), midi_hz(n.midi), tm.vel(n.vel));
    for (const Note& n : ep) v_epiano(tEp.dry, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), tm.vel(n.vel));
    for (const Note& n : bass) v_bass(tBass.dry, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), tm.vel(n.vel));
    // The pad is rendered in stereo and so stays outside the mono tracks; mix() receives it
    // separately with its own level. Its note levels are not randomized, unlike those of the other
    // voices.
    Stereo pad(frames);
    for (const Note& n : padn) v_pad(pad, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), n.vel, 1.2, 1.8, rng);
    // Drums: soft groove in A and A', shaker only in B.
    for (double b = A; b < O; b += 4) {
        const bool inB = b >= B && b < A2;
        for (int e = 0; e < 8; ++e) {
            double beat = b + 0.5 * e;
            // B keeps only the shaker hits on the beat, which halves the pulse from eighths to
            // quarters.
            if (inB && e % 2) continue;
            v_shaker(tShk.dry, tm.at(beat), tm.vel(e % 2 ? 0.3 : 0.2), rng);
        }
        if (!inB) {
            v_kick_soft(tKick.dry, tm.at(b), 0.6);
            v_kick_soft(tKick.dry, tm.at(b + 2.5), 0.4);
            v_wood(tWood.dry, tm.at(b + 1), 1650, tm.vel(0.22));
            v_wood(tWood.dry, tm.at(b + 3), 1650, tm.vel(0.2));
            // An extra tap closes every fourth bar. A and A' both start on multiples of 16 beats,
            // so a remainder of 12 marks the last bar of each four-bar phrase.
            if (static_cast<int>(b) % 16 == 12) v_wood(tWood.dry, tm.at(b + 3.5), 1900, 0.14);
        }
    }
    v_celesta(tCel.dry, tm.at(O + 8), midi_hz(89), 0.4);  // a last high bell over the final chord

    // Each buffer is moved into a new Track along with its mix values and assigned back. This must
    // come after the last note is rendered and before mix(). The values are positional; tracks
    // that list fewer leave the later fields at their defaults.
    tMar = Track{std::move(tMar.dry), 1.0, -0.15, 0.22, 0.22};
    tCel = Track{std::move(tCel.dry), 0.8, 0.35, 0.35, 0.3};
    tEp = Track{std::move(tEp.dry), 0.45, 0.0, 0.25, 0.0, 0.35, 0.09};
    tBass = Track{std::move(tBass.dry), 0.75, 0.0, 0.05, 0.0};
    tKick = Track{std::move(tKick.dry), 0.55, 0.0, 0.05, 0.0};
    tShk = Track{std::move(tShk.dry), 0.8, 0.3, 0.12, 0.0};
    tWood = Track{std::move(tWood.dry), 0.9, -0.35, 0.18, 0.0};
    MixSettings ms;
    ms.room = 0.78;
    ms.damp = 0.45;
    // Three quarters of a beat, about 0.536 s, so the echoes fall on the sixteenth grid. It
    // follows the starting tempo and does not stretch with the ritardando.
    ms.delay_s = bs * 0.75;
    ms.delay_feedback = 0.3;
    ms.reverb_return = 1.25;
    ms.delay_return = 0.85;
    Stereo out = mix(tr, {{&pad, 0.4}}, ms, frames);
    return make_song(1, "\"Morning Reef\": F major, 84 BPM, marimba and electric piano with a light shaker groove; intro, A, B, A', outro, ends on F",
                     std::move(out), tm.sec(END) + 4.0);
}

// ------------------------------------------------------------------ song 2

Sound song_2() {
    const Key key{57, kMinor};  // A minor
    const double bpm = 100, bs = 60.0 / bpm;
    Rng rng(2002);
    // The slowdown runs from beat 216 to 222, where the final chord starts, and settles at 1 + 2 *
    // 0.03 * 6 = 1.36 times the beat length.
    Timing tm{bs, &rng, 0.008, 216, 0.03, 6.0};
    // beats (3 per bar); C is the bridge: it lets go of the waltz (held chords,
    // the flute low) and then builds back into A'.
    const double A = 24, B = 72, C = 120, CB = 144, A2 = 156, O = 204, END = 228;

    const std::string progA = "1:3 6:3 3:3 7:3 1:3 6:3 4:3 5:3 1:3 6:3 3:3 7:3 4:3 5:3 1:6";
    std::vector<Chord> ch;
    add_chords(ch, chords(key, 0, "1:3 6:3 3:3 7:3 1:3 6:3 4:3 5:3"));
    add_chords(ch, chords(key, A, progA));
    add_chords(ch, chords(key, B, "3:3 7:3 6:3 3:3 4:3 7:3 3:6 6:3 7:3 5:3 1:3 4:3 5:3 6:3 5:3"));
    add_chords(ch, chords(key, C, "6:6 3t:6 7t:6 1:6 4:3 2:3 5s:3 5:3"));
    add_chords(ch, chords(key, A2, progA));
    add_chords(ch, chords(key, O, "1:3 6:3 3:3 7:3 4:3 5:3 1a:6"));

    const std::string melA =
        "1:2 3:1 | 5:2 3:1 | 7,:1.5 1:0.5 3:1 | 4:3 | 1:2 3:1 | 6:2 5:1 | 4:1 3:1 1:1 | 2:3 | "
        "1:2 3:1 | 5:2 6:1 | 7:1.5 6:0.5 5:1 | 4:2 2:1 | 3:1 4:1 6:1 | 5:2 4:1 | 3:1.5 2:0.5 1:1 | 1:3";
    const std::string melB =
        "5:2 7:1 | 7:2 4:1 | 6:1 5:1 3:1 | 5:3 | 4:1 6:1 1':1 | 7:2 6:1 | 5:3 | 5:1 3:1 2:1 | "
        "1:2 3:1 | 2:2 4:1 | 5:2 7:1 | 1':3 | 6:1 1':1 6:1 | 5:2 4:1 | 3:2 1:1 | 2:3";
    const std::string melC =
        "1:3 | 6,:3 | 5,:3 | 7,:2 3:1 | 2:3 | 7,:3 | 1:3 | 3:3 | 4:1 6:1 1':1 | 2':2 1':1 | 1':2 2':1 | 5:3";
    const std::string melO = "1:2 3:1 | 5:3 | 7,:1.5 1:0.5 3:1 | 4:3 | 3:1 4:1 6:1 | 5:3 | 1:6";
    std::vector<Note> flute, dbl;
    melody(flute, key, 69, A, melA, 0.8);
    melody(flute, key, 69, B, melB, 0.85);
    melody(flute, key, 69, C, melC, 0.68);
    melody(flute, key, 69, A2, melA, 0.8);
    // The plucked guitar doubles the flute an octave lower in A' only.
    melody(dbl, key, 57, A2, melA, 0.42);
    melody(flute, key, 69, O, melO, 0.7);

    report_clashes("song_2", key, ch, flute, 3);
    std::vector<Note> arp, bass, padn;
    std::vector<int> prev, prev_pad;
    for (const Chord& c : ch) {
        auto v = voice(key, c, 55, 72, prev);
        prev = v;
        const bool inB = c.beat >= B && c.beat < C, last = c.beat >= O + 18;
        const bool held = c.beat >= C && c.beat < CB, build = c.beat >= CB && c.beat < A2;
        int r = root_at(key, c, 40);
        // The root goes in front of the voiced notes, so index 0 in the patterns below is the root
        // and the voicing starts at 1.
        std::vector<int> tones{r};
        tones.insert(tones.end(), v.begin(), v.end());
        if (last) {
            // Final A minor (add 9): a slow strum that rings out.
            for (size_t k = 0; k < tones.size(); ++k) arp.push_back({c.beat + 0.12 * (double)k, 5.5, (double)tones[k], 0.5});
            arp.push_back({c.beat + 0.12 * (double)tones.size(), 5.5, (double)(tones.back() + 5), 0.35});
            bass.push_back({c.beat, 5.5, (double)root_at(key, c, 33), 0.55});
            // Leaves before the pad code as well, so the last pad chord is the one at beat 219 and
            // the ending is left to guitar, bass and flute.
            continue;
        }
        if (held) {
            // The bridge lets go: one slow strum per chord, a soft low root.
            for (size_t k = 0; k < tones.size(); ++k) arp.push_back({c.beat + 0.09 * (double)k, c.dur, (double)tones[k], 0.36});
            bass.push_back({c.beat, c.dur * 0.95, (double)root_at(key, c, 33), 0.4});
        } else {
            static const int patA[6] = {0, 1, 2, 3, 2, 1};
            static const int patB[6] = {0, 2, 3, 4, 3, 1};
            for (int k = 0; k < static_cast<int>(c.dur * 2); ++k) {
                int idx = (inB || build ? patB : patA)[k % 6];
                // Pattern B reaches index 4, so a chord with only four tones repeats its top one
                // instead of reading past the end.
                idx = std::min<int>(idx, static_cast<int>(tones.size()) - 1);
                double vel = k % 6 == 0 ? 0.55 : (k % 2 ? 0.32 : 0.4);
                // The build grows from a whisper back to full strength.
                if (build) vel *= 0.55 + 0.5 * (c.beat + 0.5 * k - CB) / (A2 - CB);
                arp.push_back({c.beat + 0.5 * k, 1.6, (double)tones[static_cast<size_t>(idx)], vel});
            }
            if (c.beat >= A) {
                int br = root_at(key, c, 33);
                // Steps by bars, so a six-beat chord restates its root in the second bar.
                for (double off = 0; off < c.dur; off += 3) {
                    bass.push_back({c.beat + off, c.beat >= A2 && c.beat < O ? 1.8 : 2.7, (double)br, 0.6});
                    // In A' the bass walks: the fifth on the third beat.
                    if (c.beat >= A2 && c.beat < O) bass.push_back({c.beat + off + 2, 0.9, (double)(br + 7), 0.45});
                }
            }
        }
        if (c.beat >= 12) {
            auto pv = voice(key, c, 57, 76, prev_pad);
            prev_pad = pv;
            double pv_vel = held ? 0.4 : (inB || build ? 0.34 : 0.26);
            for (int m : pv) padn.push_back({c.beat, c.dur, (double)m, pv_vel});
        }
    }

    const size_t frames = secs(tm.sec(END) + 7.0);
    std::vector<Track> tr(5);
    for (auto& t : tr) t.dry.assign(frames, 0.0f);
    // Each flute note is asked to stop 4 percent early, which separates it from the next.
    for (const Note& n : flute) v_flute(tr[0].dry, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur) * 0.96, tm.vel(n.vel), rng);
    for (const Note& n : arp) v_pluck(tr[1].dry, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), tm.vel(n.vel), 0.35, 2.4, rng);
    for (const Note& n : dbl) v_pluck(tr[2].dry, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), tm.vel(n.vel), 0.6, 1.8, rng);
    for (const Note& n : bass) v_bass(tr[3].dry, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), tm.vel(n.vel));
    // Brushes on the second and third beats through B; silent in the held
    // bridge, then every half beat of the build, rising; all three beats in A'.
    for (double b = B; b < O; b += 3) {
        if (b >= C && b < CB) continue;
        if (b >= CB && b < A2) {
            // The level climbs from 0.08 to about 0.23 over the twelve beats, before the random
            // variation.
            for (double h = 0; h < 3; h += 0.5) v_brush(tr[4].dry, tm.at(b + h), tm.vel(0.08 + 0.16 * (b + h - CB) / (A2 - CB)), rng);
            continue;
        }
        if (b >= A2) v_brush(tr[4].dry, tm.at(b), tm.vel(0.14), rng);
        v_brush(tr[4].dry, tm.at(b + 1), tm.vel(0.22), rng);
        v_brush(tr[4].dry, tm.at(b + 2), tm.vel(0.18), rng);
    }
    Stereo pad(frames);
    for (const Note& n : padn) v_pad(pad, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), n.vel, 1.5, 2.2, rng);

    tr[0] = Track{std::move(tr[0].dry), 0.8, 0.15, 0.3, 0.18};
    tr[1] = Track{std::move(tr[1].dry), 1.8, -0.2, 0.25, 0.0, 0.25, 0.07};
    tr[2] = Track{std::move(tr[2].dry), 2.0, 0.4, 0.3, 0.15};
    tr[3] = Track{std::move(tr[3].dry), 0.75, 0.0, 0.05, 0.0};
    tr[4] = Track{std::move(tr[4].dry), 1.2, 0.25, 0.2, 0.0};
    MixSettings ms;
    ms.room = 0.85;
    ms.damp = 0.55;
    ms.predelay = 0.03;
    // One and a half beats is 0.9 s, half of a waltz bar.
    ms.delay_s = bs * 1.5;
    ms.delay_feedback = 0.28;
    ms.delay_tone = 2500;
    ms.reverb_return = 1.0;
    ms.delay_return = 0.45;
    ms.air_shelf_db = -3.0;
    Stereo out = mix(tr, {{&pad, 0.45}}, ms, frames);
    return make_song(2, "\"Drifting Kelp\": A minor waltz, 100 BPM, breathy flute over plucked guitar, pad and bass; intro, A, B, a held bridge that builds back, A', outro, ends on A minor",
                     std::move(out), tm.sec(END) + 5.0);
}

// ------------------------------------------------------------------ song 3

Sound song_3() {
    const Key key{51, kMajor};  // E-flat
    const double bpm = 70, bs = 60.0 / bpm;
    Rng rng(3003);
    Timing tm{bs, &rng, 0.007, 180, 0.05};
    const double A = 16, B = 80, A2 = 112, O = 176, END = 192;

    const std::string progA = "1:4 5:4 6:4 3:4 4:4 1:4 2:4 5:4 1:4 5:4 6:4 3:4 4:4 5:4 1:8";
    std::vector<Chord> ch;
    add_chords(ch, chords(key, 0, "1:4 5:4 6:4 4:4"));
    add_chords(ch, chords(key, A, progA));
    add_chords(ch, chords(key, B, "6:4 4:4 1:4 5:4 6:4 2:4 4:4 5:4"));
    add_chords(ch, chords(key, A2, progA));
    add_chords(ch, chords(key, O, "4:4 5s:4 1a:8"));

    const std::string melA =
        "5:1.5 3:0.5 1':2 | 7:1.5 6:0.5 5:2 | 6:1 5:1 3:1 1:1 | 5:1 3:1 2:2 | "
        "1:1.5 3:0.5 6:2 | 5:3 3:1 | 4:1 6:1 1':1 6:1 | 5:3 r:1 | "
        "5:1.5 3:0.5 1':2 | 2':1.5 1':0.5 7:2 | 1':1 7:1 6:1 5:1 | 5:2 3:2 | "
        "6:1.5 5:0.5 4:1 3:1 | 2:2 4:1 2:1 | 1:4 | r:4";
    const std::string melB = "3':2 2':1 1':1 | 1':3 6:1 | 5:2 6:1 5:1 | 4:1 3:1 2:2 | 3:1 5:1 1':2 | 2':2 1':1 6:1 | 6:3 5:1 | 4:2 2:2";
    const std::string melC =
        "1:3 | 6,:3 | 5,:3 | 7,:2 3:1 | 2:3 | 7,:3 | 1:3 | 3:3 | 4:1 6:1 1':1 | 2':2 1':1 | 1':2 2':1 | 5:3";
    const std::string melO = "6:2 1':2 | 5:4 | 3:2 2:1 1:5";
    std::vector<Note> cel, kal2;
    melody(cel, key, 75, A, melA, 0.75);
    melody(cel, key, 75, B, melB, 0.8);
    melody(cel, key, 75, A2, melA, 0.75);
    melody(kal2, key, 63, A2, melA, 0.4);
    melody(cel, key, 75, O, melO, 0.65);

    report_clashes("song_3", key, ch, cel, 4);
    std::vector<Note> kal, bass, padn;
    std::vector<int> prev, prev_pad;
    for (const Chord& c : ch) {
        auto v = voice(key, c, 58, 72, prev);
        prev = v;
        const bool intro = c.beat < A, inB = c.beat >= B && c.beat < A2, outro = c.beat >= O;
        std::vector<int> tones = v;
        // The lowest note is repeated an octave up as the top of the figure. The pattern below
        // reads up to index 4, so it relies on voicings of at least four notes.
        tones.push_back(v[0] + 12);
        static const int pat[8] = {0, 2, 1, 3, 2, 4, 3, 1};
        const int eighths = static_cast<int>(c.dur * 2);
        for (int k = 0; k < eighths; ++k) {
            // Dropping the odd eighths in the intro and on the final chord leaves pattern entries
            // 0, 1, 2, 3: a plain rising arpeggio in quarters.
            if ((intro || (outro && c.beat >= O + 8)) && k % 2) continue;
            // The final chord lasts 16 eighths, but the kalimba stops after the first half so that
            // the rest can ring out.
            if (outro && c.beat >= O + 8 && k >= 8) break;
            int idx = pat[k % 8];
            double vel = k % 4 == 0 ? 0.5 : 0.34;
            if (inB) vel *= 1.08;
            kal.push_back({c.beat + 0.5 * k, 1.0, (double)tones[static_cast<size_t>(idx)], vel});
        }
        if (c.beat >= 8) bass.push_back({c.beat, c.dur - 0.2, (double)root_at(key, c, 34), outro ? 0.5 : 0.58});
        auto pv = voice(key, c, 55, 75, prev_pad);
        prev_pad = pv;
        for (int m : pv) padn.push_back({c.beat, c.dur, (double)m, inB ? 0.34 : 0.26});
    }

    const size_t frames = secs(tm.sec(END) + 7.0);
    std::vector<Track> tr(5);
    for (auto& t : tr) t.dry.assign(frames, 0.0f);
    for (const Note& n : cel) v_celesta(tr[0].dry, tm.at(n.beat), midi_hz(n.midi), tm.vel(n.vel));
    for (const Note& n : kal) v_kalimba(tr[1].dry, tm.at(n.beat), midi_hz(n.midi), tm.vel(n.vel));
    for (const Note& n : kal2) v_kalimba(tr[2].dry, tm.at(n.beat), midi_hz(n.midi), tm.vel(n.vel));
    for (const Note& n : bass) v_bass(tr[3].dry, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), tm.vel(n.vel));
    // Kick and brushes share track 4, so its mix settings act on both.
    for (double b = A2; b < O; b += 4) {
        v_brush(tr[4].dry, tm.at(b + 1), tm.vel(0.2), rng);
        v_brush(tr[4].dry, tm.at(b + 3), tm.vel(0.2), rng);
        v_kick_soft(tr[4].dry, tm.at(b), 0.3);
    }
    // B comes earlier in the song than the loop above, but the order of rendering does not matter
    // for placement: the beat sets the position. It does decide which random draws each hit gets.
    for (double b = B; b < A2; b += 4) v_brush(tr[4].dry, tm.at(b + 2), tm.vel(0.16), rng);
    // Two closing bells, the tonic at 87 and the fifth above it at 94, fall with the last two
    // kalimba notes.
    v_celesta(tr[0].dry, tm.at(O + 10), midi_hz(87), 0.35);
    v_celesta(tr[0].dry, tm.at(O + 11), midi_hz(94), 0.3);
    Stereo pad(frames);
    for (const Note& n : padn) v_pad(pad, tm.at(n.beat), midi_hz(n.midi), tm.len(n.beat, n.dur), n.vel, 1.6, 2.6, rng);

    tr[0] = Track{std::move(tr[0].dry), 0.9, 0.25, 0.35, 0.2};
    tr[1] = Track{std::move(tr[1].dry), 0.55, -0.3, 0.3, 0.35, 0.3, 0.05};
    tr[2] = Track{std::move(tr[2].dry), 0.6, 0.1, 0.3, 0.1};
    tr[3] = Track{std::move(tr[3].dry), 0.85, 0.0, 0.05, 0.0};
    tr[4] = Track{std::move(tr[4].dry), 0.6, -0.1, 0.2, 0.0};
    MixSettings ms;
    ms.room = 0.9;
    ms.damp = 0.6;
    ms.predelay = 0.035;
    ms.delay_s = bs * 0.75;
    ms.delay_feedback = 0.38;
    ms.delay_tone = 2200;
    ms.reverb_return = 0.85;
    ms.delay_return = 0.8;
    ms.air_shelf_db = -2.5;
    Stereo out = mix(tr, {{&pad, 0.5}}, ms, frames);
    // The end of the last beat falls at 168 s, so the fade covers the last 2 s of a 175 s buffer.
    return make_song(3, "\"Lantern Tide\": E-flat major lullaby, 70 BPM, celesta over kalimba arpeggios and a warm pad; intro, A, B, A', outro, ends on E-flat",
                     std::move(out), tm.sec(END) + 5.0);
}

}  // namespace

// Lists the render functions without calling them. Each song builds its own Rng from a fixed seed
// and shares no changing state with the others here, so the order in which they are rendered does
// not matter.
std::vector<Group> music_groups() { return {{"song_1", {song_1}}, {"song_2", {song_2}}, {"song_3", {song_3}}}; }

}  // namespace sg
