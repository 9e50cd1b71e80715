#pragma once
// The mixer: a "Master" bus and the buses the application adds, each with a volume
// in dB, a mute switch and a chain of filters, every bus routed to Master. Sounds
// come out of OpenAL Soft when a device is open; without one (CI, --headless, or no
// sound card) a silent backend keeps the very same state, so the program behaves
// the same and tests can ask what played.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/core/Object.h"

namespace gf {

class SoundPlayer;

// Decibels to a linear gain: 10^(db/20); -60 dB and below is silence.
double bus_db_to_linear(double db);
// The same for a single sound's own volume, whose floor is -80 dB.
double sound_db_to_linear(double db);
// A linear gain to decibels; 0 gives -80.
double linear_to_db(double linear);

// What the EFX filter of a bus is set to. EFX filters have no cutoff
// frequency: OpenAL Soft's high-pass is a fixed low shelf at 250 Hz with a
// gain below it (gain_lf) and an overall gain; its low-pass is a fixed high
// shelf at 5 kHz with gain_hf. A cutoff fc is mapped onto those gains by the
// magnitude of a second-order Butterworth filter at fc, taken at the shelf's
// own frequency for the shelf gain and at 1 kHz for the overall gain:
//   high-pass:  gain_lf = |H(250 Hz)|,  gain = |H(1 kHz)|,  |H(f)| = 1 / sqrt(1 + (fc / f)^4)
//   low-pass:   gain_hf = |H(5 kHz)|,   gain = |H(1 kHz)|,  |H(f)| = 1 / sqrt(1 + (f / fc)^4)
// A 10 Hz high-pass leaves the sound as it is (gain_lf 0.999999), 250 Hz takes
// 3 dB off the bass, 600 Hz gives gain_lf 0.171 and gain 0.94. Measured through
// OpenAL Soft 1.19 at 600 Hz: 80 Hz -23 dB, 440 Hz -7 dB, 1 kHz -0.8 dB, against
// -35, -6.5 and -0.5 dB for a true 600 Hz high-pass: the shelf matches the mids
// and flattens out deep in the bass. Every gain is in [0, 1] and falls as a
// high-pass cutoff rises (rises with a low-pass's).
struct FilterGains {
    double gain = 1.0;     // the whole band
    double gain_lf = 1.0;  // below the low shelf
    double gain_hf = 1.0;  // above the high shelf
};
FilterGains highpass_gains(double cutoff_hz);
FilterGains lowpass_gains(double cutoff_hz);

enum class BusEffectKind { LOW_PASS, HIGH_PASS };

struct BusEffect {
    BusEffectKind kind = BusEffectKind::HIGH_PASS;
    bool enabled = true;
    double cutoff_hz = 10.0;
};

struct AudioBus {
    std::string name;
    double volume_db = 0.0;
    bool mute = false;
    std::vector<BusEffect> effects;
    std::vector<BusEffect> start_effects;  // the effects as added, for reset_buses()
};

// One entry of the history of what played.
struct PlayRecord {
    uint64_t id = 0;
    std::string path;         // below the resource root, as given to the player
    std::string bus;          // the bus it played on
    double pitch = 1.0;       // pitch scale, as set by the time the first audio frame went out
    double volume_db = 0.0;   // the player's own volume, likewise
    double from_position = 0; // seconds into the sound
    double time = 0;          // game time of the start (seconds since the tree started)
    std::string node;         // the player's node path
    bool found = true;        // false when the file was missing (nothing was heard)
};

// Sound data decoded to 16-bit samples, cached per path.
struct SoundData {
    std::string path;
    int channels = 1;
    int rate = 44100;
    std::vector<int16_t> samples;  // interleaved
    unsigned al_buffer = 0;        // OpenAL buffer when a device is open
    double length() const {
        return samples.empty() ? 0.0 : double(samples.size() / size_t(channels)) / double(rate);
    }
};
// Decodes a WAV file from memory into 16-bit samples (mono or stereo); null when it is not one.
std::shared_ptr<SoundData> decode_wav(const std::string& bytes);

class AudioServer : public Object {
    GF_CLASS(AudioServer, Object)
public:
    // The bus that is always there; every other bus goes through it.
    enum { BUS_MASTER = 0 };

    static AudioServer& instance();
    // The same, by the shorter name; get(property) of Object stays reachable beside it.
    static AudioServer& get() { return instance(); }
    using Object::get;
    static void bind(Binder<AudioServer>& b);

    // Chooses the backend: OpenAL on the default device when `want_device` and one opens,
    // the silent backend otherwise. Returns true when a device is in use. May be called again.
    bool init(bool want_device);
    // Closes the device (if any); the players carry on silently.
    void shutdown();
    bool has_device() const;

    int bus_count() const { return int(buses_.size()); }
    // Adds a bus routed to Master and returns its index; a name already taken returns that bus.
    int add_bus(const std::string& name);
    // Adds an effect to the end of a bus's chain and returns its index there (-1 for no such bus).
    // A high-pass starts at 10 Hz (leaving the sound as it is), a low-pass at 20 kHz.
    int add_bus_effect(int bus, BusEffectKind kind, bool enabled = true);
    // The first effect of that kind on the bus, -1 when it has none.
    int find_bus_effect(int bus, BusEffectKind kind) const;
    // Drops every bus but Master, and Master's effects (the application registers its own again).
    void clear_buses();
    // -1 for an unknown name.
    int get_bus_index(const std::string& name) const;
    std::string get_bus_name(int bus) const;
    void set_bus_volume_db(int bus, double db);
    double get_bus_volume_db(int bus) const;
    void set_bus_mute(int bus, bool mute);
    bool is_bus_mute(int bus) const;
    // The bus's own gain times Master's (Master's is its own), 0 when either is muted or at -60 dB.
    double get_bus_effective_gain(int bus) const;

    int get_bus_effect_count(int bus) const;
    BusEffectKind get_bus_effect_kind(int bus, int effect) const;
    void set_bus_effect_enabled(int bus, int effect, bool on);
    bool is_bus_effect_enabled(int bus, int effect) const;
    // Cutoff in Hz, kept within 10 .. 22050.
    void set_bus_effect_cutoff_hz(int bus, int effect, double hz);
    double get_bus_effect_cutoff_hz(int bus, int effect) const;
    // The combined filter gains a sound on `bus` goes through (its own filters only).
    FilterGains get_bus_filter_gains(int bus) const;

    // Sound data by path below the resource root, loaded once; null (one log line) when missing.
    std::shared_ptr<SoundData> load_sound(const std::string& path);
    void clear_cache();

    // Every start of a sound, oldest first (the last few thousand).
    const std::deque<PlayRecord>& played() const { return played_; }
    void clear_played() { played_.clear(); }
    // The number of players currently sounding.
    int playing_count() const;

    // Puts all buses back to 0 dB, unmuted, filters as they were added (tests, a reset).
    void reset_buses();

    // Used by SoundPlayer.
    void register_player(SoundPlayer* p);
    void unregister_player(SoundPlayer* p);
    uint64_t add_record(PlayRecord r);
    void update_record(uint64_t id, double pitch, double volume_db);
    struct Backend;
    Backend* backend() const { return backend_.get(); }

    AudioServer();
    ~AudioServer() override;

private:
    bool valid_bus(int bus, const char* what) const;
    bool valid_effect(int bus, int effect, const char* what) const;
    void buses_changed(int bus);
    // Gives the device a filter for every bus that has effects, and none for buses gone.
    void sync_filters();
    void forget_buffers();

    std::vector<AudioBus> buses_;
    std::vector<SoundPlayer*> players_;
    std::map<std::string, std::shared_ptr<SoundData>> cache_;
    std::set<std::string> missing_folders_;  // reported once each
    std::deque<PlayRecord> played_;
    uint64_t next_record_ = 1;
    std::unique_ptr<Backend> backend_;
};

// One bus's settings as a node of the scene, so scripts and tweens can reach them by
// path ("/root/MusicBus highpass_cutoff"). Every property reads and writes the server;
// a bus that does not exist reads as Master's defaults and ignores writes.
class AudioBusNode : public Node {
    GF_CLASS(AudioBusNode, Node)
public:
    AudioBusNode() = default;
    explicit AudioBusNode(std::string bus) : bus_(std::move(bus)) {}
    static void bind(Binder<AudioBusNode>& b);

    const std::string& bus() const { return bus_; }
    void set_bus(const std::string& name) { bus_ = name; }
    // The bus's index now, -1 when there is no bus of that name.
    int bus_index() const;

private:
    std::string bus_ = "Master";
};

}  // namespace gf
