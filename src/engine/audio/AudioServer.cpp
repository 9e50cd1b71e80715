/*
 * Keeps the buses, the sound cache, the play history and the list of players together, and mirrors
 * the bus settings into OpenAL while a device is open. A change to a bus is stored first and then
 * pushed by buses_changed(), which rewrites the bus's filter and has the affected players fetch
 * gain and filter again. Without a backend the stored state still answers every query. Sounds are
 * loaded once per path and get an OpenAL buffer only when first played on a device. Code that
 * deletes buffers must first make the players give up their sources.
 */
#include "engine/audio/AudioServer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AlBackend.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"

namespace gf {

namespace {
// The two floors differ: -70 dB silences a bus, but as a sound's own volume it still gives a gain
// of about 0.0003.
constexpr double SILENT_BUS_DB = -60.0;
constexpr double SILENT_SOUND_DB = -80.0;
constexpr double MIN_CUTOFF_HZ = 10.0;
constexpr double MAX_CUTOFF_HZ = 22050.0;
constexpr double HIGHPASS_START_HZ = 10.0;
constexpr double LOWPASS_START_HZ = 20000.0;
constexpr size_t MAX_RECORDS = 4096;

// Where OpenAL Soft's shelves sit, and the middle of the band.
constexpr double LOW_BAND_HZ = 250.0;
constexpr double MID_BAND_HZ = 1000.0;
constexpr double HIGH_BAND_HZ = 5000.0;

// Second-order Butterworth magnitudes.
double butterworth_highpass(double f, double fc) { return 1.0 / std::sqrt(1.0 + std::pow(fc / f, 4.0)); }
// At f = fc both formulas give 1 / sqrt(2), about 0.707 or -3 dB. The callers clamp fc to at least
// 10 Hz, so neither division meets a zero.
double butterworth_lowpass(double f, double fc) { return 1.0 / std::sqrt(1.0 + std::pow(f / fc, 4.0)); }

// True from the server's constructor to the end of its destructor. Being a plain bool, it can
// still be read at exit after the static server is gone.
bool g_alive = false;

}  // namespace

// -20 dB gives 0.1 and +6 dB about 2, since nothing caps the upper end. Exactly -60 dB gives 0,
// not 0.001.
double bus_db_to_linear(double db) {
    if (!(db > SILENT_BUS_DB)) return 0.0;  // also NaN
    return std::pow(10.0, db / 20.0);
}

// -60 dB still gives 0.001 here. NaN fails the comparison and comes out silent.
double sound_db_to_linear(double db) {
    if (!(db > SILENT_SOUND_DB)) return 0.0;
    return std::pow(10.0, db / 20.0);
}

// 0.0001 is exactly -80 dB, so the floor meets the curve without a jump; 0.5 gives about -6.02.
// Zero, negative and NaN input take the floor and never reach log10.
double linear_to_db(double linear) {
    if (!(linear > 0.0001)) return SILENT_SOUND_DB;
    return 20.0 * std::log10(linear);
}

// A cutoff of 1000 Hz gives gain_lf = 1 / sqrt(1 + 4^4), about 0.062, and gain about 0.707.
// gain_hf keeps its 1.0, so the result can be multiplied with a low-pass's gains.
FilterGains highpass_gains(double cutoff_hz) {
    double fc = std::clamp(cutoff_hz, MIN_CUTOFF_HZ, MAX_CUTOFF_HZ);
    FilterGains g;
    g.gain_lf = butterworth_highpass(LOW_BAND_HZ, fc);
    g.gain = butterworth_highpass(MID_BAND_HZ, fc);
    return g;
}

// A cutoff of 5000 Hz gives gain_hf about 0.707 and gain = 1 / sqrt(1 + 0.2^4), about 0.999;
// gain_lf stays 1.0.
FilterGains lowpass_gains(double cutoff_hz) {
    double fc = std::clamp(cutoff_hz, MIN_CUTOFF_HZ, MAX_CUTOFF_HZ);
    FilterGains g;
    g.gain_hf = butterworth_lowpass(HIGH_BAND_HZ, fc);
    g.gain = butterworth_lowpass(MID_BAND_HZ, fc);
    return g;
}

// Converts only the sample format and the channel count. The file's own rate is kept and handed to
// OpenAL with the buffer.
std::shared_ptr<SoundData> decode_wav(const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The 1 makes SDL close rw itself, on failure as well, so no path here has to free it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return nullptr;
    int out_channels = spec.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    // Returns 0 when the data already has the wanted format, 1 when a conversion is needed and a
    // negative value on error; the code below depends on all three.
    int rc = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Uint8(out_channels), spec.freq);
    if (rc < 0) { SDL_FreeWAV(buf); return nullptr; }
    // SDL converts in place, so the buffer needs room for the largest intermediate form: len bytes
    // times len_mult.
    std::vector<Uint8> work(size_t(len) * size_t(std::max(cvt.len_mult, 1)));
    std::copy(buf, buf + len, work.begin());
    SDL_FreeWAV(buf);
    cvt.buf = work.data();
    cvt.len = int(len);
    if (rc == 1 && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    // len_cvt holds the converted size only after SDL_ConvertAudio has run; without a conversion
    // the loaded length counts.
    size_t out_bytes = rc == 1 ? size_t(cvt.len_cvt) : size_t(len);
    auto d = std::make_shared<SoundData>();
    d->channels = out_channels;
    d->rate = spec.freq > 0 ? spec.freq : 44100;
    // Integer division drops an incomplete last frame: 1002 bytes of stereo make 250 frames of 4
    // bytes, so 500 samples are copied and 2 bytes are left out.
    size_t frames = out_bytes / (sizeof(int16_t) * size_t(out_channels));
    d->samples.resize(frames * size_t(out_channels));
    std::memcpy(d->samples.data(), work.data(), d->samples.size() * sizeof(int16_t));
    return d;
}

// ---- OpenAL backend ---------------------------------------------------------

ALuint AudioServer::Backend::buffer_for(SoundData& d) {
    // A non-zero id must belong to the open device. forget_buffers() zeroes the ids when buffers
    // are deleted, otherwise a dead id would be returned here.
    if (d.al_buffer) return d.al_buffer;
    if (d.samples.empty()) return 0;
    // Clears any older error, so that the check below speaks for alGenBuffers alone.
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, d.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, d.samples.data(),
                 ALsizei(d.samples.size() * sizeof(int16_t)), d.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    d.al_buffer = b;
    // This list owns the buffer. shutdown() and clear_cache() delete from it, which also covers
    // sounds the cache no longer holds.
    buffers.push_back(b);
    return b;
}

// Changes the filter object only. Sources hold their own copy of the settings, so
// SoundPlayer::apply_filter() must run afterwards for the change to be heard.
void AudioServer::Backend::update_filter(int bus, const FilterGains& g, bool any_effect) {
    if (!efx || bus < 0 || size_t(bus) >= bus_filters.size()) return;
    ALuint f = bus_filters[size_t(bus)];
    if (!f) return;
    // With no enabled effect the filter becomes a null filter, which lets the sound through
    // unchanged.
    if (!any_effect) {
        filteri(f, AL_FILTER_TYPE, AL_FILTER_NULL);
        return;
    }
    // A band-pass carries both shelves at once: the high-pass's low gain and the low-pass's high gain.
    filteri(f, AL_FILTER_TYPE, AL_FILTER_BANDPASS);
    filterf(f, AL_BANDPASS_GAIN, float(std::clamp(g.gain, 0.0, 1.0)));
    filterf(f, AL_BANDPASS_GAINLF, float(std::clamp(g.gain_lf, 0.0, 1.0)));
    filterf(f, AL_BANDPASS_GAINHF, float(std::clamp(g.gain_hf, 0.0, 1.0)));
}

// ---- the server -------------------------------------------------------------

AudioServer& AudioServer::instance() {
    static AudioServer s;
    return s;
}

void AudioServer::bind(Binder<AudioServer>& b) {
    b.getter("has_device", [](const AudioServer& a) { return a.has_device(); });
    b.getter("playing_count", [](const AudioServer& a) { return a.playing_count(); });
    b.method("set_bus_volume_db", &AudioServer::set_bus_volume_db);
    b.method("get_bus_volume_db", &AudioServer::get_bus_volume_db);
    b.method("set_bus_mute", &AudioServer::set_bus_mute);
    b.method("is_bus_mute", &AudioServer::is_bus_mute);
    b.method("get_bus_index", &AudioServer::get_bus_index);
    b.method("set_bus_effect_cutoff_hz", &AudioServer::set_bus_effect_cutoff_hz);
    b.method("get_bus_effect_cutoff_hz", &AudioServer::get_bus_effect_cutoff_hz);
}

// Looked up by name at each call, so the node may exist before its bus does and survives
// clear_buses().
int AudioBusNode::bus_index() const { return AudioServer::instance().get_bus_index(bus_); }

void AudioBusNode::bind(Binder<AudioBusNode>& b) {
    b.prop("bus", &AudioBusNode::bus, &AudioBusNode::set_bus);
    b.prop("volume_db", [](const AudioBusNode& n) { return AudioServer::instance().get_bus_volume_db(n.bus_index()); },
           [](AudioBusNode& n, double v) { AudioServer::instance().set_bus_volume_db(n.bus_index(), v); });
    b.prop("mute", [](const AudioBusNode& n) { return AudioServer::instance().is_bus_mute(n.bus_index()); },
           [](AudioBusNode& n, bool v) { AudioServer::instance().set_bus_mute(n.bus_index(), v); });
    // The first filter of each kind on the bus.
    const std::pair<const char*, BusEffectKind> filters[] = {{"highpass", BusEffectKind::HIGH_PASS},
                                                             {"lowpass", BusEffectKind::LOW_PASS}};
    // Makes highpass_cutoff, highpass_enabled, lowpass_cutoff and lowpass_enabled. The effect is
    // searched for at each access; with none of that kind the index is -1, which reads as 0 Hz and
    // disabled, while a write is logged and ignored.
    for (const auto& [prefix, filter_kind] : filters) {
        const BusEffectKind kind = filter_kind;  // a copy the lambda can capture (clang 14 cannot capture a binding)
        auto effect = [kind](const AudioBusNode& n) { return AudioServer::instance().find_bus_effect(n.bus_index(), kind); };
        b.prop(std::string(prefix) + "_cutoff",
               [effect](const AudioBusNode& n) { return AudioServer::instance().get_bus_effect_cutoff_hz(n.bus_index(), effect(n)); },
               [effect](AudioBusNode& n, double v) { AudioServer::instance().set_bus_effect_cutoff_hz(n.bus_index(), effect(n), v); });
        b.prop(std::string(prefix) + "_enabled",
               [effect](const AudioBusNode& n) { return AudioServer::instance().is_bus_effect_enabled(n.bus_index(), effect(n)); },
               [effect](AudioBusNode& n, bool v) { AudioServer::instance().set_bus_effect_enabled(n.bus_index(), effect(n), v); });
    }
}

// Master takes index 0, which BUS_MASTER relies on. No method removes it, so buses_ is never
// empty.
AudioServer::AudioServer() {
    g_alive = true;
    buses_.push_back(AudioBus{"Master", 0.0, false, {}, {}});
}

// Clearing g_alive lets a player destroyed later see that it must not call the server any more.
AudioServer::~AudioServer() {
    shutdown();
    for (auto* p : players_) p->device_lost();
    g_alive = false;
}

// start_effects grows and is cleared together with effects, so the copy restores switches and
// cutoffs while effect indices held by callers stay valid.
void AudioServer::reset_buses() {
    for (AudioBus& b : buses_) {
        b.volume_db = 0.0;
        b.mute = false;
        b.effects = b.start_effects;
    }
    for (int i = 0; i < bus_count(); ++i) buses_changed(i);
}

int AudioServer::add_bus(const std::string& name) {
    if (int i = get_bus_index(name); i >= 0) return i;
    buses_.push_back(AudioBus{name, 0.0, false, {}, {}});
    int i = bus_count() - 1;
    // Players that already named this bus were sounding on Master until now; this moves them to
    // the new bus's gain and filter.
    buses_changed(i);
    return i;
}

int AudioServer::add_bus_effect(int bus, BusEffectKind kind, bool enabled) {
    if (!valid_bus(bus, "adding an effect")) return -1;
    BusEffect e{kind, enabled, kind == BusEffectKind::HIGH_PASS ? HIGHPASS_START_HZ : LOWPASS_START_HZ};
    AudioBus& b = buses_[size_t(bus)];
    b.effects.push_back(e);
    b.start_effects.push_back(e);
    // The filter object must exist before buses_changed() writes the gains into it, so these two
    // calls keep this order.
    sync_filters();
    buses_changed(bus);
    return int(b.effects.size()) - 1;
}

int AudioServer::find_bus_effect(int bus, BusEffectKind kind) const {
    for (int i = 0; i < get_bus_effect_count(bus); ++i)
        if (buses_[size_t(bus)].effects[size_t(i)].kind == kind) return i;
    return -1;
}

// Master's volume and mute stay as they are. Indices of the other buses become invalid, but
// players refer to buses by name and find them again once they are added.
void AudioServer::clear_buses() {
    buses_.resize(1);
    buses_[BUS_MASTER].effects.clear();
    buses_[BUS_MASTER].start_effects.clear();
    sync_filters();
    buses_changed(BUS_MASTER);  // reaches every player: their buses now play on Master
}

// bus_filters runs parallel to buses_. New filters carry no settings yet, so callers follow up
// with buses_changed().
void AudioServer::sync_filters() {
    if (!backend_ || !backend_->efx) return;
    std::vector<ALuint>& filters = backend_->bus_filters;
    // Goes before the resize, which would drop the ids of removed buses: with 4 filters and 1 bus
    // left, entries 1 to 3 are deleted here.
    for (size_t i = buses_.size(); i < filters.size(); ++i)
        if (filters[i]) backend_->delete_filters(1, &filters[i]);
    filters.resize(buses_.size(), 0);
    for (size_t i = 0; i < buses_.size(); ++i) {
        if (buses_[i].effects.empty() || filters[i]) continue;
        alGetError();
        backend_->gen_filters(1, &filters[i]);
        // 0 means no filter, so after a failure the bus simply plays unfiltered.
        if (alGetError() != AL_NO_ERROR) filters[i] = 0;
    }
}

// The new backend stays in a local until everything has opened. On each early return backend_ is
// still null, which is what the silent backend means to the rest of the code.
bool AudioServer::init(bool want_device) {
    shutdown();
    if (!want_device) {
        log_line("Audio: silent backend");
        return false;
    }
    auto be = std::make_unique<Backend>();
    be->device = alcOpenDevice(nullptr);
    if (!be->device) {
        log_line("Audio: no output device, sounds are silent");
        return false;
    }
    be->context = alcCreateContext(be->device, nullptr);
    if (!be->context || !alcMakeContextCurrent(be->context)) {
        log_line("Audio: could not start the output device, sounds are silent");
        // The context goes before its device, because a device cannot be closed while it still has
        // a context.
        if (be->context) alcDestroyContext(be->context);
        alcCloseDevice(be->device);
        return false;
    }
    if (alcIsExtensionPresent(be->device, "ALC_EXT_EFX")) {
        be->gen_filters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
        be->delete_filters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
        be->filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
        be->filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
        // All four functions are needed; if one is missing, EFX counts as absent and none of them
        // is called.
        be->efx = be->gen_filters && be->delete_filters && be->filteri && be->filterf;
    }
    if (!be->efx) log_line("Audio: no EFX filters on this device, the bus filters are left out");
    const char* name = alcGetString(be->device, ALC_DEVICE_SPECIFIER);
    log_line(std::string("Audio: playing on ") + (name ? name : "the default device"));
    backend_ = std::move(be);
    sync_filters();
    // Buses are usually set up without regard to the device, so settings made before it opened are
    // written to the new filters here. A sound already playing silently stays silent until its
    // next play().
    for (int i = 0; i < bus_count(); ++i) buses_changed(i);
    return true;
}

void AudioServer::shutdown() {
    if (!backend_) return;
    // Sources go first, since OpenAL refuses to delete a buffer that a source still uses. backend_
    // must still be set here, because release_source() makes its OpenAL calls only then.
    for (auto* p : players_) p->device_lost();
    forget_buffers();
    if (!backend_->buffers.empty()) alDeleteBuffers(ALsizei(backend_->buffers.size()), backend_->buffers.data());
    if (backend_->efx)
        for (ALuint f : backend_->bus_filters)
            if (f) backend_->delete_filters(1, &f);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(backend_->context);
    alcCloseDevice(backend_->device);
    backend_.reset();
}

bool AudioServer::has_device() const { return backend_ != nullptr; }

int AudioServer::get_bus_index(const std::string& name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return int(i);
    return -1;
}

std::string AudioServer::get_bus_name(int bus) const {
    return bus >= 0 && bus < bus_count() ? buses_[size_t(bus)].name : std::string();
}

// Setters use this check and log a bad index; getters test the range themselves and quietly return
// a default.
bool AudioServer::valid_bus(int bus, const char* what) const {
    if (bus >= 0 && bus < bus_count()) return true;
    log_line(std::string("Audio: ") + what + " on a bus that does not exist: " + std::to_string(bus));
    return false;
}

bool AudioServer::valid_effect(int bus, int effect, const char* what) const {
    if (!valid_bus(bus, what)) return false;
    if (effect >= 0 && effect < int(buses_[size_t(bus)].effects.size())) return true;
    log_line(std::string("Audio: ") + what + " on an effect that bus " + std::to_string(bus) +
             " does not have: " + std::to_string(effect));
    return false;
}

void AudioServer::set_bus_volume_db(int bus, double db) {
    // NaN is dropped, because once stored it would read as silence and stay in the state.
    if (!valid_bus(bus, "volume") || std::isnan(db)) return;
    buses_[size_t(bus)].volume_db = db;
    buses_changed(bus);
}

double AudioServer::get_bus_volume_db(int bus) const {
    return bus >= 0 && bus < bus_count() ? buses_[size_t(bus)].volume_db : 0.0;
}

void AudioServer::set_bus_mute(int bus, bool mute) {
    if (!valid_bus(bus, "mute")) return;
    buses_[size_t(bus)].mute = mute;
    buses_changed(bus);
}

bool AudioServer::is_bus_mute(int bus) const {
    return bus >= 0 && bus < bus_count() && buses_[size_t(bus)].mute;
}

// An index out of range counts as Master. A bus at -6 dB under a Master at -20 dB gives 0.501 *
// 0.1, about 0.05.
double AudioServer::get_bus_effective_gain(int bus) const {
    if (bus < 0 || bus >= bus_count()) bus = BUS_MASTER;
    auto own = [this](int i) {
        const AudioBus& b = buses_[size_t(i)];
        return b.mute ? 0.0 : bus_db_to_linear(b.volume_db);
    };
    double g = own(bus);
    // Skipped for Master itself, whose gain would otherwise be squared.
    if (bus != BUS_MASTER) g *= own(BUS_MASTER);
    return g;
}

int AudioServer::get_bus_effect_count(int bus) const {
    return bus >= 0 && bus < bus_count() ? int(buses_[size_t(bus)].effects.size()) : 0;
}

BusEffectKind AudioServer::get_bus_effect_kind(int bus, int effect) const {
    if (effect < 0 || effect >= get_bus_effect_count(bus)) return BusEffectKind::HIGH_PASS;
    return buses_[size_t(bus)].effects[size_t(effect)].kind;
}

void AudioServer::set_bus_effect_enabled(int bus, int effect, bool on) {
    if (!valid_effect(bus, effect, "enabling an effect")) return;
    buses_[size_t(bus)].effects[size_t(effect)].enabled = on;
    buses_changed(bus);
}

bool AudioServer::is_bus_effect_enabled(int bus, int effect) const {
    if (effect < 0 || effect >= get_bus_effect_count(bus)) return false;
    return buses_[size_t(bus)].effects[size_t(effect)].enabled;
}

void AudioServer::set_bus_effect_cutoff_hz(int bus, int effect, double hz) {
    if (!valid_effect(bus, effect, "setting a cutoff") || std::isnan(hz)) return;
    // 5 Hz is stored as 10 and 30000 Hz as 22050, so the getter may return another value than was
    // set.
    buses_[size_t(bus)].effects[size_t(effect)].cutoff_hz = std::clamp(hz, MIN_CUTOFF_HZ, MAX_CUTOFF_HZ);
    buses_changed(bus);
}

double AudioServer::get_bus_effect_cutoff_hz(int bus, int effect) const {
    if (effect < 0 || effect >= get_bus_effect_count(bus)) return 0.0;
    return buses_[size_t(bus)].effects[size_t(effect)].cutoff_hz;
}

FilterGains AudioServer::get_bus_filter_gains(int bus) const {
    FilterGains total;
    if (bus < 0 || bus >= bus_count()) return total;
    for (const BusEffect& e : buses_[size_t(bus)].effects) {
        if (!e.enabled) continue;
        FilterGains g = e.kind == BusEffectKind::HIGH_PASS ? highpass_gains(e.cutoff_hz) : lowpass_gains(e.cutoff_hz);
        total.gain *= g.gain;
        total.gain_lf *= g.gain_lf;
        total.gain_hf *= g.gain_hf;
    }
    return total;
}

// Needs a valid index, as it reads buses_ unchecked when a backend is open. The filter is updated
// before the players run, because their sources copy it.
void AudioServer::buses_changed(int bus) {
    if (backend_) {
        bool any = false;
        for (const BusEffect& e : buses_[size_t(bus)].effects) any = any || e.enabled;
        backend_->update_filter(bus, get_bus_filter_gains(bus), any);
    }
    // Master scales every bus; a filter change only touches its own bus.
    for (auto* p : players_) {
        if (bus == BUS_MASTER || p->bus_index() == bus) {
            p->apply_gain();
            p->apply_filter();
        }
    }
}

std::shared_ptr<SoundData> AudioServer::load_sound(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = cache_.find(path);
    if (it != cache_.end()) return it->second;
    std::shared_ptr<SoundData> d;
    auto bytes = read_res_file(path);
    if (!bytes) {
        // A whole folder missing is one line, not one per sound in it.
        const size_t slash = path.find('/');
        // Only the first path component is tested: for "sounds/ui/click.wav" that is "sounds". If
        // it exists, the file itself is reported instead.
        const std::string folder = path.substr(0, slash);
        if (slash != std::string::npos && !res_exists(folder)) {
            if (missing_folders_.insert(folder).second)
                log_line("Sound folder not found: " + res_root() + "/" + folder + "; its sounds stay silent");
        } else {
            log_line("Missing sound: " + path);
        }
    } else {
        d = decode_wav(*bytes);
        if (!d) log_line("Unreadable sound: " + path + " (" + SDL_GetError() + ")");
        else d->path = path;
    }
    // A null is cached too, so a missing or unreadable file is neither read nor logged again until
    // clear_cache().
    cache_[path] = d;
    return d;
}

// Stops every player. Their data stays alive through their own pointers, and set_stream() with the
// same path keeps it; a file is read again only when the path is next looked up here.
void AudioServer::clear_cache() {
    for (auto* p : players_) p->stop();
    if (backend_) {
        // Deletes the sources so that no buffer is in use when the buffers are deleted below.
        for (auto* p : players_) p->device_lost();
        if (!backend_->buffers.empty()) alDeleteBuffers(ALsizei(backend_->buffers.size()), backend_->buffers.data());
        backend_->buffers.clear();
        forget_buffers();
    }
    cache_.clear();
}

void AudioServer::forget_buffers() {
    // Players keep their data when the cache lets go of it; its buffer is made again on the next play.
    for (auto& [path, d] : cache_)
        if (d) d->al_buffer = 0;
    for (auto* p : players_)
        if (SoundData* d = p->sound_data()) d->al_buffer = 0;
}

// Counts silent playback as well, so the number does not depend on a device.
int AudioServer::playing_count() const {
    int n = 0;
    for (auto* p : players_) n += p->is_playing() ? 1 : 0;
    return n;
}

// The pointers are not owned; a player adds itself on construction and must remove itself before
// it dies.
void AudioServer::register_player(SoundPlayer* p) { players_.push_back(p); }

void AudioServer::unregister_player(SoundPlayer* p) { std::erase(players_, p); }

// Ids start at 1 and only grow, so played_ stays sorted by id. With no current tree the time stays
// as the caller left it.
uint64_t AudioServer::add_record(PlayRecord r) {
    r.id = next_record_++;
    if (SceneTree* t = SceneTree::current()) r.time = t->elapsed();
    played_.push_back(std::move(r));
    while (played_.size() > MAX_RECORDS) played_.pop_front();
    return played_.back().id;
}

// Searches from the newest entry, where the record normally is.
void AudioServer::update_record(uint64_t id, double pitch, double volume_db) {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it) {
        if (it->id == id) {
            it->pitch = pitch;
            it->volume_db = volume_db;
            return;
        }
        // Ids fall on the way back, so the first smaller one proves that the record is gone.
        if (it->id < id) return;
    }
}

// Lets SoundPlayer find out whether the server is still there at exit.
bool audio_server_alive() { return g_alive; }

}  // namespace gf
