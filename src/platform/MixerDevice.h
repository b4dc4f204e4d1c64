#pragma once

// Private to the platform: Audio's link to SDL_mixer. Keeps SDL out of Audio.h.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform {

/// The opened SDL_mixer device and the clips loaded into it. Owned by Audio.
class MixerDevice final {
public:
    /// Opens SDL's audio subsystem and the mixer (44100 Hz, 16-bit, stereo, 32 channels to start).
    /// Gives nullptr and the reason in `error` when no device can be opened.
    static std::unique_ptr<MixerDevice> open(std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    /// Loads a WAV file; gives its index and length in seconds, or -1 and the reason in `error`.
    int loadChunk(const std::filesystem::path& wav, double& duration, std::string& error);
    /// Starts a loaded clip once on a free channel at `volume` (0..1); gives the channel, or -1 when
    /// even a grown channel pool is full.
    int play(int chunk, float volume, bool loop = false);
    /// Ends what is playing on `channel`.
    void stop(int channel);
    void setVolume(int channel, float volume);
    void stopAll();
    void setMasterMute(bool mute);
    /// Channels playing now.
    int voicesSounding() const;

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };

    MixerDevice() = default;
    int freeChannel();

    std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    int channels_ = 32;
};

} // namespace platform
