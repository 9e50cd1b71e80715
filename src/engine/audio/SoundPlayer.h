#pragma once
// A node that plays one sound file on a bus: volume in dB, pitch, a start
// offset, looping, and a `finished` signal when the sound runs out. Its state
// (playing, position, what it plays) is the same with or without a device;
// without one the position simply advances with game time.
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/core/Signal.h"

namespace gf {

struct SoundData;

class SoundPlayer : public Node {
    GF_CLASS(SoundPlayer, Node)
public:
    SoundPlayer();
    explicit SoundPlayer(const std::string& stream, const std::string& bus = "Master", double volume_db = 0.0);
    ~SoundPlayer() override;
    static void bind(Binder<SoundPlayer>& b);

    // The sound file below the resource root ("Sounds/click.wav"); empty for none.
    // Changing it while playing stops the old sound.
    void set_stream(const std::string& path);
    const std::string& stream() const { return stream_; }
    // Known length of the sound in seconds (0 when none or missing).
    double stream_length() const;

    // A bus by name; an unknown name plays on "Master" (with a log line).
    void set_bus(const std::string& name);
    const std::string& bus() const { return bus_; }
    int bus_index() const;

    void set_volume_db(double db);
    double volume_db() const { return volume_db_; }
    // Speed and pitch together, 1 is unchanged; kept within 0.01 .. 16.
    void set_pitch_scale(double p);
    double pitch_scale() const { return pitch_; }
    void set_autoplay(bool on) { autoplay_ = on; }
    bool autoplay() const { return autoplay_; }
    void set_loop(bool on);
    bool loop() const { return loop_; }

    // Starts (or restarts) the sound `from_position` seconds in. A missing file plays nothing.
    void play(double from_position = 0.0);
    void play_from_start() { play(0.0); }
    // Stops at once, without `finished`.
    void stop();
    bool is_playing() const { return playing_; }
    // Seconds into the sound; 0 when stopped.
    double get_playback_position() const;
    // Moves a playing sound to another position.
    void seek(double position);
    // Where the last play() started.
    double from_position() const { return from_position_; }

    // Emitted once when the sound reaches its end (not when looping or stopped).
    Signal<> finished;

    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

    // Steps the sound by `delta` seconds of game time and emits `finished` when it ended.
    // Called from _process; public for players kept outside a tree.
    void advance(double delta);

    // Used by the audio server when the device or the buses change.
    void device_lost();
    void apply_gain();
    void apply_filter();
    double effective_gain() const;
    SoundData* sound_data() const { return data_.get(); }

private:
    bool ensure_source();
    void release_source();

    std::string stream_;
    std::string bus_ = "Master";
    double volume_db_ = 0.0;
    double pitch_ = 1.0;
    bool autoplay_ = false;
    bool loop_ = false;

    std::shared_ptr<SoundData> data_;
    bool playing_ = false;
    double position_ = 0.0;       // tracked with game time when there is no source
    double from_position_ = 0.0;
    uint64_t record_ = 0;         // history entry of the current play
    bool fresh_ = false;          // no time has passed since play()
    unsigned source_ = 0;         // OpenAL source, 0 for none
    bool on_device_ = false;      // the current play runs on the OpenAL source
};

}  // namespace gf
