#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Log;
class MixerDevice;

/// A loaded sound clip. The default value is invalid (a clip that could not be loaded).
struct ClipId {
    int value = -1;
    bool valid() const { return value >= 0; }
    friend bool operator==(ClipId, ClipId) = default;
};

/// One play of a clip. The default value is invalid (a play that never started).
struct PlayId {
    std::uint64_t value = 0;
    bool valid() const { return value != 0; }
    friend bool operator==(PlayId, PlayId) = default;
};

/// The sound output: WAV clips played as overlapping one-shots through SDL_mixer.
///
/// Whether a play is still sounding is decided by game-loop time (fed through `update`) and the clip's
/// duration, with a device or without one, so the game behaves the same in a window, headless, and on a
/// machine without sound. Without a device (none in containers, or `silent` asked for) nothing is heard
/// but every play is tracked all the same.
class Audio final {
public:
    /// Opens the sound device unless `silent`, or with `openLater` not before `openDevice` (a
    /// window's start shows its first picture first); a device that fails to open is logged once and
    /// the output runs silent. `log` must outlive this object.
    Audio(Log& log, bool silent, bool openLater = false);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// True when nothing can be heard (no device, silent asked for, or not opened yet).
    bool silent() const { return device_ == nullptr; }
    /// Opens the device put off by `openLater`, once: clips loaded until now are loaded into it and
    /// plays still sounding start on it (a one-shot from its beginning), so nothing asked for
    /// before is lost. Nothing otherwise.
    void openDevice();
    /// Voices the device is sounding now (0 without a device).
    int voicesSounding() const;

    /// Loads a WAV clip, once per path. A missing or unreadable file gives an invalid id and one log
    /// line; asking again for the same path gives the invalid id without another line.
    ClipId load(const std::filesystem::path& wav);
    /// The clip last resolved under this name (see AudioClip), if one was: a clip played often (a
    /// shot's sound) is looked up by its name instead of its normalised path.
    std::optional<ClipId> named(const std::string& name) const;
    void rememberName(const std::string& name, ClipId id);
    /// The clip's length in seconds; 0 for an invalid id.
    double duration(ClipId clip) const;

    /// Starts a one-shot of `clip` at `volume` (0..1) on top of whatever is playing. An invalid clip
    /// plays nothing and gives an invalid id.
    PlayId play(ClipId clip, float volume);
    /// Starts `clip` looping without end at `volume` (0..1), for music; it sounds until `stop`.
    PlayId playLoop(ClipId clip, float volume);
    /// Ends one play at once (a loop, or a one-shot before its end).
    void stop(PlayId play);
    /// True from the play's start until its clip's duration has passed in game-loop time (a loop:
    /// until it is stopped).
    bool isPlaying(PlayId play) const;
    /// Changes the volume (0..1) of a play that is still sounding; others are left alone.
    void setVolume(PlayId play, float volume);
    /// Ends every play at once.
    void stopAll();

    /// Silences (or restores) all output. Plays go on and are still tracked while muted.
    void setMasterMute(bool mute);
    bool masterMute() const { return masterMute_; }

    /// Advances game-loop time (unscaled seconds, never decreasing); call once a frame.
    void update(double unscaledNow);
    double now() const { return now_; }

private:
    struct Clip {
        double duration = 0.0;
        int chunk = -1; ///< the device's copy, -1 without a device
    };
    struct Play {
        int clip = -1;
        double end = 0.0;
        int channel = -1; ///< the device channel, -1 once it may belong to a newer play
        float volume = 1.0f;
        bool loop = false;
    };

    Log& log_;
    std::unique_ptr<MixerDevice> device_;
    std::vector<Clip> clips_;
    std::unordered_map<std::string, ClipId> clipsByPath_;
    std::unordered_map<std::string, ClipId> clipsByName_;
    std::unordered_map<std::uint64_t, Play> plays_;
    std::uint64_t nextPlay_ = 1;
    double now_ = 0.0;
    bool masterMute_ = false;
    bool deviceLater_ = false; ///< `openDevice` is still to come

    double readDuration(const std::filesystem::path& wav, std::string& error) const;
    void releaseChannel(int channel);
    void startOnDevice(Play& play);
    PlayId start(ClipId clip, float volume, bool loop);
};

} // namespace platform
