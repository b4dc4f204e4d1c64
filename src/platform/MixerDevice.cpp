#include "platform/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;
// Overlapping one-shots rarely need more than a few dozen voices; past this a play is dropped.
constexpr int kMaxChannels = 256;

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// SDL_mixer and the dozen codec libraries it links are loaded when a device is first opened, not
// with the program: a window opens its device after the first picture, and every library loaded at
// start makes the start and each later symbol look-up (the GL driver's) longer.
#define BRICKFORT_MIXER_CALLS(X)                                                                             \
    X(Mix_OpenAudio)                                                                                         \
    X(Mix_CloseAudio)                                                                                        \
    X(Mix_AllocateChannels)                                                                                  \
    X(Mix_HaltChannel)                                                                                       \
    X(Mix_LoadWAV_RW)                                                                                        \
    X(Mix_FreeChunk)                                                                                         \
    X(Mix_QuerySpec)                                                                                         \
    X(Mix_GroupAvailable)                                                                                    \
    X(Mix_Volume)                                                                                            \
    X(Mix_PlayChannelTimed)                                                                                  \
    X(Mix_MasterVolume)                                                                                      \
    X(Mix_Playing)

struct Mixer {
#define BRICKFORT_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    BRICKFORT_MIXER_CALLS(BRICKFORT_MIXER_POINTER)
#undef BRICKFORT_MIXER_POINTER
    std::string error; ///< why it could not be loaded; empty once loaded
};

Mixer loadMixer() {
    Mixer m;
    void* library = SDL_LoadObject(BRICKFORT_MIXER_LIBRARY);
    if (library == nullptr) {
        m.error = SDL_GetError();
        return m;
    }
#define BRICKFORT_MIXER_LOOKUP(name)                                                                         \
    m.name = reinterpret_cast<decltype(&::name)>(SDL_LoadFunction(library, #name));                          \
    if (m.name == nullptr) {                                                                                 \
        m.error = std::string(BRICKFORT_MIXER_LIBRARY) + " lacks " #name;                                    \
        return m;                                                                                            \
    }
    BRICKFORT_MIXER_CALLS(BRICKFORT_MIXER_LOOKUP)
#undef BRICKFORT_MIXER_LOOKUP
    // Loaded once, for the process: SDL's audio subsystem stays up as long (see the destructor).
    return m;
}

const Mixer& mixer() {
    static const Mixer loaded = loadMixer();
    return loaded;
}

} // namespace

void MixerDevice::ChunkFree::operator()(Mix_Chunk* chunk) const {
    mixer().Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& error) {
    const Mixer& m = mixer();
    if (!m.error.empty()) {
        error = m.error;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (m.Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        // The audio subsystem stays up (see the destructor): quitting it here would hold the start.
        error = Mix_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    m.Mix_AllocateChannels(device->channels_);
    return device;
}

MixerDevice::~MixerDevice() {
    mixer().Mix_HaltChannel(-1);
    chunks_.clear();
    mixer().Mix_CloseAudio();
    // SDL's audio subsystem is left up until the process ends: quitting it joins SDL's ALSA device
    // watcher, which looks for new devices every 100 ms, so it held every exit (and every start on a
    // machine without sound) for up to a tenth of a second. A later open finds it up and reuses it.
}

int MixerDevice::loadChunk(const std::filesystem::path& wav, double& duration, std::string& error) {
    Mix_Chunk* chunk = mixer().Mix_LoadWAV_RW(SDL_RWFromFile(wav.string().c_str(), "rb"), 1);
    if (chunk == nullptr) {
        error = Mix_GetError();
        return -1;
    }
    chunks_.emplace_back(chunk);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    mixer().Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer converts every clip to the device's format, so its length follows from that format.
    const double bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    duration = chunk->alen / bytesPerFrame / frequency;
    return static_cast<int>(chunks_.size()) - 1;
}

int MixerDevice::freeChannel() {
    int channel = mixer().Mix_GroupAvailable(-1);
    if (channel < 0 && channels_ < kMaxChannels) {
        channel = channels_;
        channels_ *= 2;
        mixer().Mix_AllocateChannels(channels_);
    }
    return channel;
}

int MixerDevice::play(int chunk, float volume, bool loop) {
    int channel = freeChannel();
    if (channel < 0) {
        return -1;
    }
    // The volume is set while the channel is still idle, so no fragment is heard at an old volume.
    mixer().Mix_Volume(channel, mixerVolume(volume));
    return mixer().Mix_PlayChannelTimed(channel, chunks_[static_cast<std::size_t>(chunk)].get(),
                                        loop ? -1 : 0, -1);
}

void MixerDevice::stop(int channel) {
    mixer().Mix_HaltChannel(channel);
}

void MixerDevice::setVolume(int channel, float volume) {
    mixer().Mix_Volume(channel, mixerVolume(volume));
}

void MixerDevice::stopAll() {
    mixer().Mix_HaltChannel(-1);
}

void MixerDevice::setMasterMute(bool mute) {
    mixer().Mix_MasterVolume(mute ? 0 : MIX_MAX_VOLUME);
}

int MixerDevice::voicesSounding() const {
    return mixer().Mix_Playing(-1);
}

} // namespace platform
