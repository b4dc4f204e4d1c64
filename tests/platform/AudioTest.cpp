/*
 * Checks that plays start, overlap, loop, mute and end by the time handed to update(), not by the
 * wall clock. The tests write small WAV files to a temporary folder, load them into an Audio and
 * ask about plays directly or through a SoundSourceState. The parameterised cases run with and
 * without a device; the others cover a device that fails to open, one opened late, and the built
 * clips. The log is part of the contract: counted lines show that a fault is told once. Tests that
 * change SDL_AUDIODRIVER put it back.
 */
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/SoundSourceState.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

/// A silent 16-bit mono 44100 Hz WAV of `seconds`, as the build's clips are.
std::string silentWav(double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    std::string bytes;
    // Appends the low byte first, the order WAV uses whatever the host's own is: put(44100, 4)
    // adds 44 AC 00 00 in hex.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    bytes += "RIFF";
    // The RIFF size leaves out the eight bytes up to and including itself: 36 header bytes plus
    // two per frame. Half a second is 22050 frames, so 44136.
    put(36 + frames * 2, 4);
    bytes += "WAVEfmt ";
    // A format block of 16 bytes: PCM, one channel, the rate, the bytes per second, two bytes per
    // frame and 16 bits per sample.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(44100 * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes += "data";
    put(frames * 2, 4);
    bytes.append(frames * 2, '\0');
    return bytes;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
long linesContaining(const Log& log, std::string_view text) {
    return std::count_if(log.lines().begin(), log.lines().end(),
                         [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

/// Runs every case on the silent backend and on a real mixer device (SDL's dummy driver under ctest),
/// since both must track plays the same way.
class AudioTest : public ::testing::TestWithParam<bool> {
protected:
    // Going through quietLog() turns the echo off before the Audio is constructed, so whatever it
    // logs while opening stays out of the test output.
    AudioTest() : audio(quietLog(), GetParam()) {
        half = audio.load(dir.write("half.wav", silentWav(0.5)));
        fifth = audio.load(dir.write("fifth.wav", silentWav(0.2)));
    }

    Log& quietLog() {
        log.setEcho(false);
        return log;
    }

    // The declaration order matters: the log must exist before the audio that is given it, and on
    // teardown the audio goes first, while the log and folder are still there.
    test::TempDir dir;
    Log log;
    Audio audio;
    ClipId half;
    ClipId fifth;
};

TEST_P(AudioTest, PlayLastsItsClipsDurationInLoopTime) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // A device is demanded only under the dummy driver. Elsewhere the machine may have none, and
    // the timing checks below must hold all the same.
    if (!GetParam() && driver != nullptr && std::string(driver) == "dummy") {
        EXPECT_FALSE(audio.silent()) << "SDL's dummy driver always opens";
    }
    ASSERT_TRUE(half.valid());
    EXPECT_NEAR(audio.duration(half), 0.5, 1e-3);
    EXPECT_NEAR(audio.duration(fifth), 0.2, 1e-3);

    // Time is absolute, not a step. The play starts at 10.0 and lasts 0.5, so it is still on at
    // 10.49 and over at exactly 10.5: the end itself is excluded.
    audio.update(10.0);
    PlayId play = audio.play(half, 1.0f);
    EXPECT_TRUE(audio.isPlaying(play));
    audio.update(10.49);
    EXPECT_TRUE(audio.isPlaying(play));
    audio.update(10.5);
    EXPECT_FALSE(audio.isPlaying(play));
}

TEST_P(AudioTest, SameClipIsLoadedOnceAndInvalidPlaysNothing) {
    EXPECT_EQ(audio.load(dir / "half.wav"), half);
    // Another spelling of the same path must lead to the same clip, so a lookup by raw text would
    // not do.
    EXPECT_EQ(audio.load(dir / "." / "half.wav"), half);
    EXPECT_NE(half, fifth);
    EXPECT_FALSE(audio.play(ClipId{}, 1.0f).valid());
    EXPECT_EQ(audio.duration(ClipId{}), 0.0);
}

TEST_P(AudioTest, MissingOrBrokenClipLogsOnce) {
    const auto missing = dir / "nowhere.wav";
    EXPECT_FALSE(audio.load(missing).valid());
    // The second try must fail without a new line, so a failed load has to be remembered as well
    // as a good one.
    EXPECT_FALSE(audio.load(missing).valid());
    EXPECT_EQ(linesContaining(log, "nowhere.wav"), 1);

    EXPECT_FALSE(audio.load(dir.write("broken.wav", "RIFF not really")).valid());
    EXPECT_EQ(linesContaining(log, "broken.wav"), 1);

    SoundSourceState source(audio);
    // An invalid clip passes through a source quietly: no play starts and the log does not grow.
    source.playOneShot(audio.load(missing), 1.0f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(linesContaining(log, "nowhere.wav"), 1);
}

TEST_P(AudioTest, OneShotsOfASourceOverlap) {
    SoundSourceState source(audio);
    EXPECT_FALSE(source.isPlaying());
    source.playOneShot(half, 1.0f); // 0.0 .. 0.5
    audio.update(0.4);
    source.playOneShot(fifth, 0.5f); // 0.4 .. 0.6
    source.playOneShot(half, 1.0f);  // 0.4 .. 0.9
    // The first one-shot ended at 0.5; the short one and the second long one still run.
    audio.update(0.55);
    EXPECT_TRUE(source.isPlaying());
    audio.update(0.85);
    EXPECT_TRUE(source.isPlaying()) << "the latest one-shot runs until 0.9";
    audio.update(0.9);
    EXPECT_FALSE(source.isPlaying());

    SoundSourceState other(audio);
    // Starts at 0.9, after the first source's plays have ended, so an answer shared between
    // sources would show here.
    other.playOneShot(fifth, 1.0f);
    EXPECT_FALSE(source.isPlaying()) << "a source answers for its own plays only";
    EXPECT_TRUE(other.isPlaying());
}

TEST_P(AudioTest, MutedSourceStillPlaysSilently) {
    SoundSourceState source(audio);
    source.setMute(true);
    source.playOneShot(half, 1.0f);
    EXPECT_TRUE(source.mute());
    EXPECT_TRUE(source.isPlaying()) << "mute silences a play but does not cancel it";
    source.setMute(false);
    EXPECT_TRUE(source.isPlaying());

    // The master mute must not stop time for a play either. Both one-shots began at 0, so they end
    // at 0.5 and 0.2 and are over by 0.6.
    audio.setMasterMute(true);
    source.playOneShot(fifth, 1.0f);
    EXPECT_TRUE(audio.masterMute());
    audio.update(0.6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(AudioTest, StopAllEndsEveryPlay) {
    SoundSourceState source(audio);
    source.playOneShot(half, 1.0f);
    // Started without a source, to show that stopAll reaches plays no source knows of.
    PlayId direct = audio.play(fifth, 1.0f);
    audio.stopAll();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(audio.isPlaying(direct));
    EXPECT_TRUE(audio.isPlaying(audio.play(half, 1.0f))) << "clips stay loaded";
}

TEST_P(AudioTest, LoopSoundsUntilStoppedAndFollowsItsSourcesMute) {
    SoundSourceState source(audio);
    source.playLoop(fifth);
    source.playOneShot(half, 1.0f);
    // The one-shot ended at 0.5, so only the loop can keep the source playing here.
    audio.update(30.0);
    EXPECT_TRUE(source.isPlaying()) << "a loop outlasts its clip";
    EXPECT_TRUE(source.isLooping());
    source.setMute(true);
    EXPECT_TRUE(source.isPlaying()) << "a muted loop goes on silently, ready to be heard again";
    source.playLoop(half);
    // A single stop has to be enough. Had the first loop survived the second playLoop, the source
    // would still report playing.
    source.stopLoop();
    EXPECT_FALSE(source.isPlaying()) << "a new loop replaces the old one, and stopping ends it";
    EXPECT_FALSE(source.isLooping());

    PlayId direct = audio.playLoop(half, 1.0f);
    audio.update(60.0);
    EXPECT_TRUE(audio.isPlaying(direct));
    audio.stop(direct);
    EXPECT_FALSE(audio.isPlaying(direct));
    audio.stop(direct); // a second stop is harmless
    EXPECT_FALSE(audio.playLoop(ClipId{}, 1.0f).valid());
}

TEST_P(AudioTest, ManyOverlappingPlaysAreAllTracked) {
    std::vector<PlayId> plays;
    // No update comes between the plays, so none has run out, and a handle lost or reused among
    // the hundred would show as not playing.
    for (int i = 0; i < 100; ++i) {
        plays.push_back(audio.play(half, 0.1f));
    }
    EXPECT_TRUE(std::all_of(plays.begin(), plays.end(), [this](PlayId p) { return audio.isPlaying(p); }));
}

// The parameter is the Audio's second constructor argument: true asks for silence, false for a
// device.
INSTANTIATE_TEST_SUITE_P(Backends, AudioTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "Device"; });

TEST(AudioDeviceTest, DeviceThatCannotOpenRunsSilentWithOneLine) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the text getenv points to. Afterwards the pointer
    // is only compared with null, to choose between restoring and unsetting.
    const std::string saved = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log log;
    log.setEcho(false);
    {
        Audio audio(log, false);
        EXPECT_TRUE(audio.silent());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("running silent"));
    }
    Audio asked(log, true);
    EXPECT_TRUE(asked.silent());
    EXPECT_EQ(log.lines().size(), 1u) << "silence that was asked for is not a fault";
    before != nullptr ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
}

// A window opens the device only after its first picture: what the game asked for until then is
// heard once it opens (the tune and a one-shot still sounding), and what has ended stays unheard.
TEST(AudioDeviceTest, PlaysAskedForBeforeALateOpenSoundOnTheDevice) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempDir dir;
    Log log;
    log.setEcho(false);
    // The third argument puts off the opening until openDevice(). Clips can be loaded and plays
    // started before that.
    Audio audio(log, false, true);
    EXPECT_TRUE(audio.silent()) << "nothing is opened before it is asked for";
    const ClipId music = audio.load(dir.write("music.wav", silentWav(0.5)));
    const ClipId blast = audio.load(dir.write("blast.wav", silentWav(3.0)));
    const ClipId blip = audio.load(dir.write("blip.wav", silentWav(0.1)));
    const PlayId tune = audio.playLoop(music, 0.5f);
    audio.play(blip, 1.0f);
    // The blip ran from 0 to 0.1 and is over. The blast starts now, at 0.2, and is due to end at
    // 3.2.
    audio.update(0.2);
    const PlayId boom = audio.play(blast, 1.0f);

    audio.openDevice();
    // Restored before the ASSERT, which may leave the test early and would otherwise pass the
    // changed driver on to later tests.
    before != nullptr ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    ASSERT_FALSE(audio.silent()) << "SDL's dummy driver always opens";
    EXPECT_EQ(audio.voicesSounding(), 2) << "the tune and the blast, not the blip that has ended";
    EXPECT_TRUE(audio.isPlaying(tune));
    audio.stop(tune);
    EXPECT_EQ(audio.voicesSounding(), 1);
    audio.update(3.1);
    EXPECT_TRUE(audio.isPlaying(boom)) << "a play keeps the length it had when it was asked for";
    audio.update(3.2);
    EXPECT_FALSE(audio.isPlaying(boom));
    EXPECT_TRUE(audio.play(blast, 1.0f).valid()) << "clips loaded before the open play on the device";
    // The tune was stopped, so the two are the new blast and the first one. That one is over in
    // loop time, but the device runs in real time and is still sounding it.
    EXPECT_EQ(audio.voicesSounding(), 2);
    EXPECT_EQ(log.lines().size(), 0u);
}

/// The game's own clips, as the build makes them: every one loads, and each lasts what its use allows.
TEST(GeneratedClipsTest, EveryClipLoadsWithAFittingLength) {
    // The clips come from the build, so without their folder the test is skipped instead of
    // failed.
    const char* assets = std::getenv("BRICKFORT_ASSETS");
    if (assets == nullptr) {
        GTEST_SKIP() << "BRICKFORT_ASSETS is not set";
    }
    struct Case {
        const char* name;
        double shortest;
        double longest;
    };
    // The shortest and longest length allowed, in seconds, both ends included.
    const Case cases[] = {
        {"shot", 0.05, 0.4},          {"hit", 0.03, 0.3},         {"death", 0.2, 1.2},
        {"base_explosion", 0.5, 2.5}, {"bot_shot", 0.05, 0.4},    {"wall_broken", 0.1, 0.6},
        {"item_appears", 0.2, 1.0},   {"item_taken", 0.2, 1.0},   {"counting_tick", 0.02, 0.15},
        {"engine", 0.2, 2.0},         {"battle_start", 1.0, 3.0}, {"gameover1", 1.5, 3.0},
        {"gameover2", 1.5, 3.0},      {"win1", 1.5, 3.0},         {"win2", 1.5, 3.0},
    };
    Log log;
    log.setEcho(false);
    // Silent on purpose: lengths are known without a device, so the test does not depend on the
    // machine's sound.
    Audio audio(log, true);
    for (const Case& c : cases) {
        ClipId clip = audio.load(std::filesystem::path(assets) / "sfx" / (std::string(c.name) + ".wav"));
        ASSERT_TRUE(clip.valid()) << c.name;
        EXPECT_GE(audio.duration(clip), c.shortest) << c.name;
        EXPECT_LE(audio.duration(clip), c.longest) << c.name;
    }
    // Music loops last a whole number of bars: long enough not to tire, short enough to stay small.
    for (const char* name : {"title", "levelpick", "battle", "result"}) {
        ClipId clip = audio.load(std::filesystem::path(assets) / "music" / (std::string(name) + ".wav"));
        ASSERT_TRUE(clip.valid()) << name;
        EXPECT_GE(audio.duration(clip), 8.0) << name;
        EXPECT_LE(audio.duration(clip), 20.0) << name;
    }
}

} // namespace
} // namespace platform
