// Audio: buses added by name, their volumes and mutes, the high-pass filter's mapping onto EFX gains,
// and the silent backend's bookkeeping of every sound player.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Tween.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SoundPlayer.h"

namespace {

using gf::AudioServer;

// A PCM WAV file: `frames` frames of a square wave.
std::string make_wav(int rate, int channels, int bits, int frames) {
    std::string data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            bool high = (f / 50) % 2 == 0;
            if (bits == 8) data += char(high ? 255 : 0);
            else {
                int16_t v = high ? 16000 : -16000;
                data += char(v & 0xff);
                data += char((v >> 8) & 0xff);
            }
        }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string fmt = u16(1) + u16(uint16_t(channels)) + u32(uint32_t(rate)) +
                      u32(uint32_t(rate * channels * bits / 8)) + u16(uint16_t(channels * bits / 8)) + u16(uint16_t(bits));
    std::string body = "WAVE" + std::string("fmt ") + u32(uint32_t(fmt.size())) + fmt + "data" +
                       u32(uint32_t(data.size())) + data;
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

struct LogCapture {
    std::vector<std::string> lines;
    gf::LogSink old;
    LogCapture() { old = gf::set_log_sink([this](const std::string& l) { lines.push_back(l); }); }
    ~LogCapture() { gf::set_log_sink(std::move(old)); }
    size_t count(const std::string& part) const {
        return size_t(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; }));
    }
};

// Silent backend, a resource root with a one-second and a half-second sound, and three
// buses besides Master, the first with a high-pass filter.
class AudioTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::string old_root;
    LogCapture quiet;  // keeps the backend's start-up line out of the test output
    int music = -1, ambient = -1, effects = -1, music_highpass = -1;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("gf_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Sounds");
        std::ofstream(dir / "Sounds/one_second.wav", std::ios::binary) << make_wav(44100, 1, 16, 44100);
        std::ofstream(dir / "Sounds/half_stereo8.wav", std::ios::binary) << make_wav(22050, 2, 8, 11025);
        old_root = gf::res_root();
        gf::set_res_root(dir.string());
        auto& a = AudioServer::instance();
        a.init(false);
        a.clear_buses();
        music = a.add_bus("Music");
        ambient = a.add_bus("Ambient");
        effects = a.add_bus("Effects");
        music_highpass = a.add_bus_effect(music, gf::BusEffectKind::HIGH_PASS);
        a.reset_buses();  // Master too
        a.clear_cache();
        a.clear_played();
    }
    void TearDown() override {
        AudioServer::instance().reset_buses();
        AudioServer::instance().clear_buses();
        AudioServer::instance().clear_cache();
        gf::set_res_root(old_root);
        std::filesystem::remove_all(dir);
    }
};

TEST(AudioDecibels, ConvertToLinearGainWithSilenceAtTheFloor) {
    struct Case { double db, linear; };
    const Case bus[] = {{0, 1}, {-6, 0.501187}, {-20, 0.1}, {6, 1.995262}, {-29, 0.035481}, {-59.9, 0.001012},
                        {-60, 0}, {-80, 0}, {-1e9, 0}, {NAN, 0}};
    for (const auto& c : bus) EXPECT_NEAR(gf::bus_db_to_linear(c.db), c.linear, 1e-5) << c.db;
    // A sound's own volume fades further than a bus: the hover hum rests at -80.
    EXPECT_NEAR(gf::sound_db_to_linear(-60), 0.001, 1e-9);
    EXPECT_EQ(gf::sound_db_to_linear(-80), 0.0);
    for (double db : {-40.0, -6.0, 0.0, 6.0}) EXPECT_NEAR(gf::linear_to_db(gf::sound_db_to_linear(db)), db, 1e-9);
}

TEST_F(AudioTest, BusesByNameEveryOneScaledByMaster) {
    auto& a = AudioServer::instance();
    const char* names[] = {"Master", "Music", "Ambient", "Effects"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.get_bus_index(names[i]), i);
        EXPECT_EQ(a.get_bus_name(i), names[i]);
    }
    EXPECT_EQ(a.get_bus_index("music"), -1);
    EXPECT_EQ(a.get_bus_index("Sfx"), -1);

    a.set_bus_volume_db(music, -6);
    a.set_bus_volume_db(AudioServer::BUS_MASTER, -6);
    EXPECT_DOUBLE_EQ(a.get_bus_volume_db(music), -6);
    EXPECT_NEAR(a.get_bus_effective_gain(music), 0.501187 * 0.501187, 1e-5);
    EXPECT_NEAR(a.get_bus_effective_gain(AudioServer::BUS_MASTER), 0.501187, 1e-5);
    EXPECT_NEAR(a.get_bus_effective_gain(effects), 0.501187, 1e-5);

    // Muting one bus silences it alone and keeps its volume for later.
    a.set_bus_mute(music, true);
    EXPECT_EQ(a.get_bus_effective_gain(music), 0.0);
    EXPECT_GT(a.get_bus_effective_gain(ambient), 0.0);
    EXPECT_DOUBLE_EQ(a.get_bus_volume_db(music), -6);
    a.set_bus_mute(music, false);
    EXPECT_GT(a.get_bus_effective_gain(music), 0.0);

    // Master muted, or at -60 dB (the game's mute), silences every bus.
    for (bool by_mute : {true, false}) {
        if (by_mute) a.set_bus_mute(AudioServer::BUS_MASTER, true);
        else a.set_bus_volume_db(AudioServer::BUS_MASTER, -60);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(a.get_bus_effective_gain(i), 0.0) << i << by_mute;
        a.set_bus_mute(AudioServer::BUS_MASTER, false);
        a.set_bus_volume_db(AudioServer::BUS_MASTER, 0);
    }

    // A bus that does not exist changes nothing and says so.
    LogCapture log;
    a.set_bus_volume_db(7, -10);
    a.set_bus_mute(-1, true);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(a.get_bus_effective_gain(AudioServer::BUS_MASTER), 1.0);
}

TEST_F(AudioTest, PlayerGainFollowsItsBusAndItsOwnVolume) {
    auto& a = AudioServer::instance();
    gf::SoundPlayer p("Sounds/one_second.wav", "Effects", -6);
    a.set_bus_volume_db(effects, -6);
    EXPECT_NEAR(p.effective_gain(), 0.501187 * 0.501187, 1e-5);
    a.set_bus_mute(effects, true);
    EXPECT_EQ(p.effective_gain(), 0.0);
    // An unknown bus plays on Master, with one line in the log.
    LogCapture log;
    p.set_bus("Sfx");
    EXPECT_EQ(p.bus_index(), AudioServer::BUS_MASTER);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_NEAR(p.effective_gain(), 0.501187, 1e-5);
}

TEST(AudioFilter, HighPassMappingIsBoundedAndFallsAsTheCutoffRises) {
    gf::FilterGains prev = gf::highpass_gains(1);
    for (double hz = 10; hz <= 30000; hz *= 1.07) {
        gf::FilterGains g = gf::highpass_gains(hz);
        for (double v : {g.gain, g.gain_lf, g.gain_hf}) {
            EXPECT_GE(v, 0.0) << hz;
            EXPECT_LE(v, 1.0) << hz;
        }
        EXPECT_LE(g.gain_lf, prev.gain_lf) << hz;
        EXPECT_LE(g.gain, prev.gain) << hz;
        EXPECT_EQ(g.gain_hf, 1.0);
        // The bass always goes first.
        EXPECT_LE(g.gain_lf, g.gain) << hz;
        prev = g;
    }
    // The shop's two ends: 10 Hz leaves the music alone, 600 Hz thins it clearly but keeps the mids.
    EXPECT_GT(gf::highpass_gains(10).gain_lf, 0.999);
    EXPECT_GT(gf::highpass_gains(10).gain, 0.999);
    EXPECT_LT(gf::highpass_gains(600).gain_lf, 0.2);
    EXPECT_GT(gf::highpass_gains(600).gain, 0.9);
    // A low-pass goes the other way on the high band.
    EXPECT_LT(gf::lowpass_gains(1000).gain_hf, gf::lowpass_gains(4000).gain_hf);
    EXPECT_GT(gf::lowpass_gains(20000).gain_hf, 0.95);
}

TEST_F(AudioTest, BusesAndFiltersAreAddedByNameAndResetToHowTheyWereAdded) {
    auto& a = AudioServer::instance();
    // Added in order after Master; adding a name again gives the same bus.
    EXPECT_EQ(a.bus_count(), 4);
    EXPECT_EQ(a.get_bus_index("Music"), music);
    EXPECT_EQ(a.add_bus("Music"), music);
    EXPECT_EQ(a.bus_count(), 4);
    ASSERT_EQ(a.get_bus_effect_count(music), 1);
    EXPECT_EQ(a.find_bus_effect(music, gf::BusEffectKind::HIGH_PASS), music_highpass);
    EXPECT_EQ(a.find_bus_effect(music, gf::BusEffectKind::LOW_PASS), -1);
    EXPECT_EQ(a.find_bus_effect(effects, gf::BusEffectKind::HIGH_PASS), -1);
    EXPECT_TRUE(a.is_bus_effect_enabled(music, music_highpass));
    EXPECT_DOUBLE_EQ(a.get_bus_effect_cutoff_hz(music, music_highpass), 10.0);
    {
        LogCapture log;
        EXPECT_EQ(a.add_bus_effect(9, gf::BusEffectKind::HIGH_PASS), -1);
        EXPECT_EQ(log.lines.size(), 1u);
    }

    // Kept in range; no second effect, and no effects on other buses.
    a.set_bus_effect_cutoff_hz(music, music_highpass, 1.0);
    EXPECT_DOUBLE_EQ(a.get_bus_effect_cutoff_hz(music, music_highpass), 10.0);
    {
        LogCapture log;
        a.set_bus_effect_cutoff_hz(music, music_highpass + 1, 500);
        a.set_bus_effect_cutoff_hz(AudioServer::BUS_MASTER, 0, 500);
        EXPECT_EQ(log.lines.size(), 2u);
    }

    // A filter added later goes into the chain: a low-pass starts wide open and off when asked.
    int lowpass = a.add_bus_effect(music, gf::BusEffectKind::LOW_PASS, false);
    EXPECT_EQ(lowpass, music_highpass + 1);
    EXPECT_FALSE(a.is_bus_effect_enabled(music, lowpass));
    EXPECT_DOUBLE_EQ(a.get_bus_effect_cutoff_hz(music, lowpass), 20000.0);

    // A reset keeps the buses and their filters, with the values they were added with.
    a.set_bus_effect_cutoff_hz(music, music_highpass, 600);
    a.set_bus_effect_enabled(music, lowpass, true);
    a.set_bus_volume_db(effects, -12);
    a.set_bus_mute(ambient, true);
    a.reset_buses();
    EXPECT_EQ(a.bus_count(), 4);
    EXPECT_DOUBLE_EQ(a.get_bus_effect_cutoff_hz(music, music_highpass), 10.0);
    EXPECT_FALSE(a.is_bus_effect_enabled(music, lowpass));
    EXPECT_DOUBLE_EQ(a.get_bus_volume_db(effects), 0.0);
    EXPECT_FALSE(a.is_bus_mute(ambient));

    // Cleared, only Master is left, and a player of a bus gone plays on Master.
    gf::SoundPlayer p("Sounds/one_second.wav", "Effects", 0);
    EXPECT_EQ(p.bus_index(), effects);
    a.clear_buses();
    EXPECT_EQ(a.bus_count(), 1);
    EXPECT_EQ(a.get_bus_index("Effects"), -1);
    EXPECT_EQ(p.bus_index(), AudioServer::BUS_MASTER);
    a.set_bus_volume_db(AudioServer::BUS_MASTER, -6);
    EXPECT_NEAR(p.effective_gain(), 0.501187, 1e-5);
}

TEST_F(AudioTest, HighPassTweensThroughTheBusNode) {
    auto& a = AudioServer::instance();
    gf::SceneTree tree;
    auto* node = tree.root()->add_child(std::make_unique<gf::AudioBusNode>("Music"));
    node->set_name("MusicBus");
    EXPECT_DOUBLE_EQ(*node->get("highpass_cutoff"), 10.0);

    // The shop opening: 10 -> 600 Hz over 0.3 s, linear.
    tree.create_tween(node)->tween_property(node, "highpass_cutoff", 600.0, 0.3).set_trans(gf::Trans::LINEAR);
    tree.step(0.15);
    EXPECT_NEAR(a.get_bus_effect_cutoff_hz(music, music_highpass), 305.0, 1.0);
    EXPECT_NEAR(a.get_bus_filter_gains(music).gain_lf, gf::highpass_gains(305).gain_lf, 1e-9);
    tree.step(0.2);
    EXPECT_DOUBLE_EQ(a.get_bus_effect_cutoff_hz(music, music_highpass), 600.0);
    // Only the music is filtered.
    EXPECT_EQ(a.get_bus_filter_gains(effects).gain_lf, 1.0);

    // Volume and mute of the bus it names; another bus by its "bus" property.
    EXPECT_TRUE(node->set("volume_db", -12.0));
    EXPECT_DOUBLE_EQ(a.get_bus_volume_db(music), -12.0);
    EXPECT_TRUE(node->set("bus", "Ambient"));
    EXPECT_TRUE(node->set("mute", true));
    EXPECT_TRUE(a.is_bus_mute(ambient));
    EXPECT_FALSE(a.is_bus_mute(music));
    // A bus without a high-pass has none to set.
    LogCapture log;
    EXPECT_TRUE(node->set("highpass_cutoff", 300.0));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(a.get_bus_effect_cutoff_hz(music, music_highpass), 600.0);
}

TEST_F(AudioTest, DecodesWavToSixteenBitAndKnowsItsLength) {
    auto& a = AudioServer::instance();
    auto mono = a.load_sound("Sounds/one_second.wav");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_NEAR(mono->length(), 1.0, 1e-9);
    EXPECT_EQ(mono->samples[0], 16000);
    auto st = a.load_sound("Sounds/half_stereo8.wav");
    ASSERT_TRUE(st);
    EXPECT_EQ(st->channels, 2);
    EXPECT_EQ(st->rate, 22050);
    EXPECT_NEAR(st->length(), 0.5, 1e-9);
    EXPECT_GT(st->samples[0], 30000);  // 8-bit 255 widened to 16 bits
    EXPECT_LT(st->samples[2 * 50], -30000);
    EXPECT_EQ(a.load_sound("Sounds/one_second.wav"), mono);  // cached
    EXPECT_FALSE(gf::decode_wav("RIFF....WAVEjunk"));
}

TEST_F(AudioTest, SilentPlayerKeepsPositionPitchAndEndsAfterItsLength) {
    gf::SceneTree tree;
    auto* p = tree.root()->make_child<gf::SoundPlayer>("Click");
    p->set_stream("Sounds/one_second.wav");
    p->set_bus("Effects");
    p->set_volume_db(-6);
    p->set_pitch_scale(2.0);
    int finished = 0;
    p->finished.connect(nullptr, "count", [&] { ++finished; });

    p->play(0.25);
    EXPECT_TRUE(p->is_playing());
    EXPECT_EQ(*p->get("playing"), true);
    EXPECT_DOUBLE_EQ(p->get_playback_position(), 0.25);
    ASSERT_EQ(AudioServer::instance().played().size(), 1u);
    const gf::PlayRecord& r = AudioServer::instance().played().back();
    EXPECT_EQ(r.path, "Sounds/one_second.wav");
    EXPECT_EQ(r.bus, "Effects");
    EXPECT_DOUBLE_EQ(r.pitch, 2.0);
    EXPECT_DOUBLE_EQ(r.volume_db, -6.0);
    EXPECT_DOUBLE_EQ(r.from_position, 0.25);
    EXPECT_EQ(r.node, "/root/Click");
    EXPECT_TRUE(r.found);

    // 0.75 s of sound left at double speed: 0.375 s of game time.
    tree.step(0.1);
    EXPECT_NEAR(p->get_playback_position(), 0.45, 1e-9);
    tree.step(0.1);
    tree.step(0.1);
    EXPECT_TRUE(p->is_playing());
    EXPECT_EQ(finished, 0);
    tree.step(0.1);
    EXPECT_FALSE(p->is_playing());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(p->get_playback_position(), 0.0);
    tree.step(1.0);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioTest, PitchSetJustAfterStartIsWhatPlayed) {
    gf::SceneTree tree;
    auto* p = tree.root()->make_child<gf::SoundPlayer>("SFXPressed");
    p->set_stream("Sounds/one_second.wav");
    // The interface sounds start, then draw their pitch.
    p->play(0.061);
    p->set_pitch_scale(1.03);
    EXPECT_DOUBLE_EQ(AudioServer::instance().played().back().pitch, 1.03);
    // Once the sound is under way a change no longer rewrites what was heard at the start.
    tree.step(0.016);
    p->set_pitch_scale(0.5);
    p->set_volume_db(-20);
    EXPECT_DOUBLE_EQ(AudioServer::instance().played().back().pitch, 1.03);
    EXPECT_DOUBLE_EQ(AudioServer::instance().played().back().volume_db, 0.0);
}

TEST_F(AudioTest, StopLoopRestartAndStartsPastTheEnd) {
    gf::SceneTree tree;
    auto* p = tree.root()->make_child<gf::SoundPlayer>("Music");
    p->set_stream("Sounds/half_stereo8.wav");
    int finished = 0;
    p->finished.connect(nullptr, "count", [&] { ++finished; });

    // Stopping is not finishing.
    p->play();
    tree.step(0.2);
    p->stop();
    EXPECT_FALSE(p->is_playing());
    tree.step(1.0);
    EXPECT_EQ(finished, 0);

    // A loop wraps around and never finishes.
    p->set_loop(true);
    p->play(0.4);
    tree.step(0.3);
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->get_playback_position(), 0.2, 1e-9);
    p->set_loop(false);

    // Playing again restarts from the new offset.
    p->play(0.1);
    EXPECT_NEAR(p->get_playback_position(), 0.1, 1e-9);

    // A start past the end ends at the next frame.
    p->play(5.0);
    EXPECT_TRUE(p->is_playing());
    tree.step(0.016);
    EXPECT_EQ(finished, 1);

    // A handler that plays the next song straight away keeps it playing.
    p->finished.connect(nullptr, "next", [&] { p->play(); });
    p->play(0.45);
    tree.step(0.1);
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(p->is_playing());
    EXPECT_EQ(AudioServer::instance().played().back().from_position, 0.0);

    // Leaving the tree stops the sound without a notice.
    p->finished.disconnect(nullptr, "next");
    auto kept = tree.root()->remove_child(p);
    EXPECT_FALSE(p->is_playing());
    EXPECT_EQ(finished, 2);
}

TEST_F(AudioTest, AutoplayAndScriptProperties) {
    gf::SceneTree tree;
    auto p = std::make_unique<gf::SoundPlayer>();
    p->set_name("Hover");
    EXPECT_TRUE(p->set("stream", "Sounds/one_second.wav"));
    EXPECT_TRUE(p->set("bus", "Ambient"));
    EXPECT_TRUE(p->set("volume_db", -27.0));
    EXPECT_TRUE(p->set("autoplay", true));
    auto* raw = tree.root()->add_child(std::move(p));
    EXPECT_TRUE(raw->is_playing());
    EXPECT_EQ(AudioServer::instance().played().back().bus, "Ambient");
    EXPECT_TRUE(raw->set("playing", false));
    EXPECT_FALSE(raw->is_playing());
    EXPECT_TRUE(raw->call("play_from", {0.5}));
    EXPECT_DOUBLE_EQ(*raw->get("playback_position"), 0.5);
    EXPECT_DOUBLE_EQ(*raw->get("stream_length"), 1.0);
    EXPECT_EQ(AudioServer::instance().playing_count(), 1);
}

// The OpenAL path, on OpenAL Soft's output-less "null" driver so it runs without a sound card.
TEST_F(AudioTest, DeviceBackendPlaysSeeksAndHandsOverToSilence) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    auto& a = AudioServer::instance();
    bool device = a.init(true);
    unsetenv("ALSOFT_DRIVERS");
    if (!device) GTEST_SKIP() << "OpenAL Soft has no null driver here";

    gf::SceneTree tree;
    auto* p = tree.root()->make_child<gf::SoundPlayer>("Song");
    p->set_stream("Sounds/one_second.wav");
    p->set_bus("Music");
    a.set_bus_effect_cutoff_hz(music, music_highpass, 600);
    p->set_pitch_scale(1.5);
    p->play(0.5);
    EXPECT_TRUE(p->is_playing());
    EXPECT_NEAR(p->get_playback_position(), 0.5, 0.05);
    EXPECT_DOUBLE_EQ(a.played().back().from_position, 0.5);

    // The sound runs out on the device's own time; wait for it (the bound is generous).
    int finished = 0;
    p->finished.connect(nullptr, "count", [&] { ++finished; });
    auto start = std::chrono::steady_clock::now();
    while (!finished && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        tree.step(0.01);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p->is_playing());

    // Closing the device mid-sound carries on silently from the same place.
    p->play(0.25);
    a.shutdown();
    EXPECT_TRUE(p->is_playing());
    double at = p->get_playback_position();
    EXPECT_GE(at, 0.25);
    tree.step(0.1);
    EXPECT_NEAR(p->get_playback_position(), at + 0.15, 1e-9);
}

TEST_F(AudioTest, MissingFileLogsOncePerPathAndPlaysNothing) {
    LogCapture log;
    gf::SceneTree tree;
    auto* a = tree.root()->make_child<gf::SoundPlayer>("A");
    auto* b = tree.root()->make_child<gf::SoundPlayer>("B");
    a->set_stream("Sounds/not_there.wav");
    b->set_stream("Sounds/not_there.wav");
    int finished = 0;
    a->finished.connect(nullptr, "count", [&] { ++finished; });
    a->play();
    b->play(0.3);
    EXPECT_FALSE(a->is_playing());
    EXPECT_FALSE(b->is_playing());
    tree.step(1.0);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(log.count("not_there.wav"), 1u);
    // The attempt is in the history, marked as not heard.
    ASSERT_EQ(AudioServer::instance().played().size(), 2u);
    EXPECT_FALSE(AudioServer::instance().played().back().found);
    // A path that leaves the resources is refused the same way.
    a->set_stream("../outside.wav");
    a->play();
    EXPECT_FALSE(a->is_playing());
}

}  // namespace
