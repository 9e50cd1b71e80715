/*
 * Plays one sound at a time on a named bus, through an OpenAL source when the server has a device
 * and by a clock of its own when it has not. play() records the start and picks the path,
 * on_device_ remembers which one is in use, and advance(), called each frame from _process(),
 * notices the end and emits finished. The source is made at the first play that needs it and
 * reused until the device goes away. The server calls back through apply_gain(), apply_filter()
 * and device_lost().
 */
#include "engine/audio/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AlBackend.h"
#include "engine/audio/AudioServer.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"

namespace gf {

// Asked before the destructor touches the server: at exit the static server may already have been
// destroyed.
bool audio_server_alive();

namespace {
// OpenAL accepts only a pitch above zero, so the lower limit keeps 0 and negative values away from
// the source.
constexpr double MIN_PITCH = 0.01;
constexpr double MAX_PITCH = 16.0;
}  // namespace

// Registering here makes sure that the server can reach the player for each later bus or device
// change.
SoundPlayer::SoundPlayer() { AudioServer::instance().register_player(this); }

// Delegates to the default constructor, so the player is registered before its bus and stream are
// set.
SoundPlayer::SoundPlayer(const std::string& stream, const std::string& bus, double volume_db) : SoundPlayer() {
    set_bus(bus);
    volume_db_ = volume_db;
    set_stream(stream);
}

SoundPlayer::~SoundPlayer() {
    if (!audio_server_alive()) return;
    release_source();
    AudioServer::instance().unregister_player(this);
}

void SoundPlayer::bind(Binder<SoundPlayer>& b) {
    b.prop("stream", &SoundPlayer::stream, &SoundPlayer::set_stream);
    b.prop("bus", &SoundPlayer::bus, &SoundPlayer::set_bus);
    b.prop("volume_db", &SoundPlayer::volume_db, &SoundPlayer::set_volume_db);
    b.prop("pitch_scale", &SoundPlayer::pitch_scale, &SoundPlayer::set_pitch_scale);
    b.prop("autoplay", &SoundPlayer::autoplay, &SoundPlayer::set_autoplay);
    b.prop("loop", &SoundPlayer::loop, &SoundPlayer::set_loop);
    // Writing true while the sound plays restarts it, because play() stops a running sound first.
    b.prop("playing", &SoundPlayer::is_playing, [](SoundPlayer& p, bool on) {
        if (on) p.play();
        else p.stop();
    });
    b.getter("playback_position", &SoundPlayer::get_playback_position);
    b.getter("from_position", &SoundPlayer::from_position);
    b.getter("stream_length", &SoundPlayer::stream_length);
    b.method("play", &SoundPlayer::play_from_start);
    b.method("play_from", &SoundPlayer::play);
    b.method("stop", &SoundPlayer::stop);
    b.method("seek", &SoundPlayer::seek);
    b.method("is_playing", &SoundPlayer::is_playing);
    b.method("get_playback_position", &SoundPlayer::get_playback_position);
}

void SoundPlayer::set_stream(const std::string& path) {
    // The same path leaves a running sound alone. If its data is missing the load is tried again,
    // which helps once the cache has been cleared.
    if (path == stream_ && (data_ || path.empty())) return;
    if (playing_) stop();
    // Detaches the old sound's buffer before data_ lets go of it. The source has to be stopped for
    // that, hence the stop() above.
    if (source_) alSourcei(source_, AL_BUFFER, 0);
    stream_ = path;
    data_ = AudioServer::instance().load_sound(path);
}

double SoundPlayer::stream_length() const { return data_ ? data_->length() : 0.0; }

void SoundPlayer::set_bus(const std::string& name) {
    if (AudioServer::instance().get_bus_index(name) < 0)
        log_line("Audio: unknown bus '" + name + "' for " + this->name() + ", playing on Master");
    // An unknown name is kept, so the player moves to that bus as soon as add_bus() creates it.
    bus_ = name;
    apply_gain();
    apply_filter();
}

int SoundPlayer::bus_index() const {
    int i = AudioServer::instance().get_bus_index(bus_);
    return i < 0 ? AudioServer::BUS_MASTER : i;
}

void SoundPlayer::set_volume_db(double db) {
    if (std::isnan(db)) return;
    volume_db_ = db;
    apply_gain();
    // Until the first advance() with a positive delta the history entry follows changes, so
    // settings made right after play() are recorded as part of the start.
    if (fresh_ && playing_) AudioServer::instance().update_record(record_, pitch_, volume_db_);
}

void SoundPlayer::set_pitch_scale(double p) {
    if (std::isnan(p)) return;
    pitch_ = std::clamp(p, MIN_PITCH, MAX_PITCH);
    if (source_) alSourcef(source_, AL_PITCH, float(pitch_));
    if (fresh_ && playing_) AudioServer::instance().update_record(record_, pitch_, volume_db_);
}

void SoundPlayer::set_loop(bool on) {
    loop_ = on;
    if (source_) alSourcei(source_, AL_LOOPING, on ? AL_TRUE : AL_FALSE);
}

// A sound at -20 dB on a bus with an effective gain of 0.5 gives 0.1 * 0.5 = 0.05.
double SoundPlayer::effective_gain() const {
    return sound_db_to_linear(volume_db_) * AudioServer::instance().get_bus_effective_gain(bus_index());
}

void SoundPlayer::apply_gain() {
    if (source_) alSourcef(source_, AL_GAIN, float(effective_gain()));
}

void SoundPlayer::apply_filter() {
    auto* be = AudioServer::instance().backend();
    if (!source_ || !be || !be->efx) return;
    int b = bus_index();
    // The filter list can be shorter than the bus list, since add_bus() does not extend it. Filter
    // 0 is the null filter and removes whatever the source had before.
    ALuint f = size_t(b) < be->bus_filters.size() ? be->bus_filters[size_t(b)] : 0;
    // The source takes a copy of the filter's settings, so this runs again after every change.
    alSourcei(source_, AL_DIRECT_FILTER, ALint(f));
}

// False sends play() to the silent clock. Pitch, loop, gain and filter may have been set while
// there was no source, so a new one receives them all here.
bool SoundPlayer::ensure_source() {
    auto* be = AudioServer::instance().backend();
    if (!be) return false;
    if (source_) return true;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        log_line("Audio: out of voices, " + name() + " plays silently");
        return false;
    }
    source_ = s;
    // Interface sounds and music: heard as they are, wherever the listener is.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    // The default maximum is 1.0, which would cut off volumes above 0 dB; +6 dB needs a gain of
    // about 2.
    alSourcef(s, AL_MAX_GAIN, 16.0f);
    alSourcef(s, AL_PITCH, float(pitch_));
    alSourcei(s, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    apply_gain();
    apply_filter();
    return true;
}

// Without a backend there is no context to call into, so only the id is dropped.
void SoundPlayer::release_source() {
    if (!source_) return;
    if (AudioServer::instance().backend()) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
    }
    source_ = 0;
    on_device_ = false;
}

void SoundPlayer::device_lost() {
    // Carry on silently from where the device was.
    if (playing_ && on_device_) position_ = get_playback_position();
    release_source();
}

// A start without data still enters the history, with found false, but the player does not become
// playing. An empty stream leaves no record at all.
void SoundPlayer::play(double from_position) {
    if (std::isnan(from_position) || from_position < 0) from_position = 0;
    if (playing_) stop();
    if (stream_.empty()) return;
    PlayRecord r;
    r.path = stream_;
    r.bus = AudioServer::instance().get_bus_name(bus_index());
    r.pitch = pitch_;
    r.volume_db = volume_db_;
    r.from_position = from_position;
    r.node = path();
    r.found = data_ != nullptr;
    uint64_t id = AudioServer::instance().add_record(std::move(r));
    if (!data_) return;  // missing file: logged when it was loaded, nothing to hear

    record_ = id;
    fresh_ = true;
    playing_ = true;
    position_ = from_position;
    from_position_ = from_position;
    on_device_ = false;
    // A start at or past the end runs out at the next step, on either backend.
    if (from_position < data_->length() && ensure_source()) {
        ALuint buf = AudioServer::instance().backend()->buffer_for(*data_);
        if (buf) {
            alSourceRewind(source_);
            alSourcei(source_, AL_BUFFER, ALint(buf));
            alSourcef(source_, AL_SEC_OFFSET, float(from_position));
            alSourcePlay(source_);
            on_device_ = true;
        }
    }
}

// Does not emit finished, which is kept for sounds that run out. The source is kept for the next
// play().
void SoundPlayer::stop() {
    playing_ = false;
    fresh_ = false;
    position_ = 0;
    if (source_ && on_device_) alSourceStop(source_);
    on_device_ = false;
}

double SoundPlayer::get_playback_position() const {
    if (!playing_) return 0.0;
    if (on_device_ && source_) {
        ALfloat off = 0;
        alGetSourcef(source_, AL_SEC_OFFSET, &off);
        return double(off);
    }
    return position_;
}

void SoundPlayer::seek(double position) {
    if (!playing_ || !data_ || std::isnan(position)) return;
    position_ = std::max(0.0, position);
    if (on_device_ && source_) {
        // Seeking to 5 s in a 2 s sound stops the source and leaves the rest to the silent clock,
        // which ends a sound that does not loop at the next advance().
        if (position_ < data_->length()) alSourcef(source_, AL_SEC_OFFSET, float(position_));
        else { alSourceStop(source_); on_device_ = false; }
    }
}

void SoundPlayer::advance(double delta) {
    if (!playing_) return;
    if (delta > 0) fresh_ = false;
    bool ended = false;
    if (on_device_ && source_) {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        // A looping source never reaches AL_STOPPED by itself, so loops need no case of their own
        // here.
        ended = state == AL_STOPPED;
    } else {
        double len = data_ ? data_->length() : 0.0;
        // Pitch scales the time: 0.5 s at pitch 2 moves the position by 1 s.
        position_ += std::max(0.0, delta) * pitch_;
        if (position_ >= len) {
            // Keeps the overshoot, so the loop does not drift: 2.3 s in a 2 s sound goes on at 0.3
            // s. The length test keeps a zero out of fmod.
            if (loop_ && len > 0) position_ = std::fmod(position_, len);
            else ended = true;
        }
    }
    if (!ended) return;
    playing_ = false;
    position_ = 0;
    on_device_ = false;
    // Comes last, with the state already cleared, so that a handler can call play() and the new
    // start is not undone.
    finished.emit();
}

void SoundPlayer::_enter_tree() {
    Node::_enter_tree();
    // A sound started before the node entered the tree goes on and is not restarted.
    if (autoplay_ && !playing_) play();
}

void SoundPlayer::_exit_tree() {
    Node::_exit_tree();
    // Outside the tree _process() no longer runs, so nothing would notice the end of the sound.
    stop();
}

void SoundPlayer::_process(double delta) {
    Node::_process(delta);
    advance(delta);
}

}  // namespace gf
