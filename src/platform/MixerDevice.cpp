#include "platform/MixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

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

} // namespace

void MixerDevice::ChunkFree::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        // The audio subsystem stays up (see the destructor): quitting it here would hold the start.
        error = Mix_GetError();
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice());
    Mix_AllocateChannels(device->channels_);
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    // SDL's audio subsystem is left up until the process ends: quitting it joins SDL's ALSA device
    // watcher, which looks for new devices every 100 ms, so it held every exit (and every start on a
    // machine without sound) for up to a tenth of a second. A later open finds it up and reuses it.
}

int MixerDevice::loadChunk(const std::filesystem::path& wav, double& duration, std::string& error) {
    Mix_Chunk* chunk = Mix_LoadWAV(wav.string().c_str());
    if (chunk == nullptr) {
        error = Mix_GetError();
        return -1;
    }
    chunks_.emplace_back(chunk);
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    // The mixer converts every clip to the device's format, so its length follows from that format.
    const double bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8.0 * channels;
    duration = chunk->alen / bytesPerFrame / frequency;
    return static_cast<int>(chunks_.size()) - 1;
}

int MixerDevice::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 && channels_ < kMaxChannels) {
        channel = channels_;
        channels_ *= 2;
        Mix_AllocateChannels(channels_);
    }
    return channel;
}

int MixerDevice::play(int chunk, float volume, bool loop) {
    int channel = freeChannel();
    if (channel < 0) {
        return -1;
    }
    // The volume is set while the channel is still idle, so no fragment is heard at an old volume.
    Mix_Volume(channel, mixerVolume(volume));
    return Mix_PlayChannel(channel, chunks_[static_cast<std::size_t>(chunk)].get(), loop ? -1 : 0);
}

void MixerDevice::stop(int channel) {
    Mix_HaltChannel(channel);
}

void MixerDevice::setVolume(int channel, float volume) {
    Mix_Volume(channel, mixerVolume(volume));
}

void MixerDevice::stopAll() {
    Mix_HaltChannel(-1);
}

void MixerDevice::setMasterMute(bool mute) {
    Mix_MasterVolume(mute ? 0 : MIX_MAX_VOLUME);
}

int MixerDevice::voicesSounding() const {
    return Mix_Playing(-1);
}

} // namespace platform
