/*
 * Tracks sound plays against the game clock and mirrors them on a mixer device when there is one.
 * Loading stores a clip's duration under an index that serves as its id; starting a play works out
 * its end from that duration and the current time, and `update` drops plays whose end has passed.
 * Stops and volume changes reach the device through the play's channel while it still has one. A
 * device opened late receives the clips, the mute setting and the unfinished plays, in that order.
 */
#include "platform/Audio.h"

#include "platform/Log.h"
#include "platform/MixerDevice.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace platform {

Audio::Audio(Log& log, bool silent, bool openLater) : log_(log), deviceLater_(!silent) {
    if (!openLater) {
        openDevice();
    }
}

void Audio::openDevice() {
    if (!deviceLater_) {
        return;
    }
    // Cleared before the attempt, so a device that fails to open is not tried again.
    deviceLater_ = false;
    std::string error;
    device_ = MixerDevice::open(error);
    if (device_ == nullptr) {
        log_.warn("sound: no audio device (" + error + "), running silent");
        return;
    }
    for (const auto& [path, id] : clipsByPath_) {
        if (!id.valid()) {
            continue;
        }
        // Not stored: the duration measured at load stays, because the ends of running plays were
        // computed from it.
        double converted = 0.0;
        clips_[static_cast<std::size_t>(id.value)].chunk = device_->loadChunk(path, converted, error);
        if (!error.empty()) {
            log_.warn("sound: cannot load clip " + path + " (" + error + ")");
            error.clear();
        }
    }
    // Applied before the plays start, so a mute asked for earlier already covers them.
    device_->setMasterMute(masterMute_);
    for (auto& [id, play] : plays_) {
        if (now_ < play.end) {
            startOnDevice(play);
        }
    }
}

int Audio::voicesSounding() const {
    return device_ != nullptr ? device_->voicesSounding() : 0;
}

Audio::~Audio() = default;

ClipId Audio::load(const std::filesystem::path& wav) {
    const std::string key = wav.lexically_normal().string();
    if (auto found = clipsByPath_.find(key); found != clipsByPath_.end()) {
        return found->second;
    }
    Clip clip;
    std::string error;
    if (device_ != nullptr) {
        clip.chunk = device_->loadChunk(wav, clip.duration, error);
    } else {
        clip.duration = readDuration(wav, error);
    }
    ClipId id;
    if (error.empty()) {
        // The id is the clip's index, so entries must not be removed or reordered. A failed clip
        // takes no slot.
        id.value = static_cast<int>(clips_.size());
        clips_.push_back(clip);
    } else {
        log_.warn("sound: cannot load clip " + key + " (" + error + ")");
    }
    // A failure is remembered too, so a clip asked for every frame logs its absence only once.
    clipsByPath_.emplace(key, id);
    return id;
}

std::optional<ClipId> Audio::named(const std::string& name) const {
    if (auto found = clipsByName_.find(name); found != clipsByName_.end()) {
        return found->second;
    }
    return std::nullopt;
}

void Audio::rememberName(const std::string& name, ClipId id) {
    clipsByName_.emplace(name, id);
}

double Audio::readDuration(const std::filesystem::path& wav, std::string& error) const {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(wav.string().c_str(), &spec, &buffer, &length) == nullptr) {
        error = SDL_GetError();
        return 0.0;
    }
    SDL_FreeWAV(buffer);
    // For 16-bit stereo this is 16 / 8 * 2 = 4 bytes, so 176400 bytes at 44100 Hz last 176400 / 4
    // / 44100 = 1 s.
    const double bytesPerFrame = SDL_AUDIO_BITSIZE(spec.format) / 8.0 * spec.channels;
    return length / bytesPerFrame / spec.freq;
}

double Audio::duration(ClipId clip) const {
    if (!clip.valid() || clip.value >= static_cast<int>(clips_.size())) {
        return 0.0;
    }
    return clips_[static_cast<std::size_t>(clip.value)].duration;
}

PlayId Audio::play(ClipId clip, float volume) {
    return start(clip, volume, false);
}

PlayId Audio::playLoop(ClipId clip, float volume) {
    return start(clip, volume, true);
}

PlayId Audio::start(ClipId clip, float volume, bool loop) {
    if (!clip.valid() || clip.value >= static_cast<int>(clips_.size())) {
        return {};
    }
    const Clip& source = clips_[static_cast<std::size_t>(clip.value)];
    // An infinite end keeps a loop out of the sweep in `update`; it goes when stopped.
    const double end = loop ? std::numeric_limits<double>::infinity() : now_ + source.duration;
    Play play{clip.value, end, -1, volume, loop};
    startOnDevice(play);
    PlayId id{nextPlay_++};
    plays_.emplace(id.value, play);
    return id;
}

void Audio::startOnDevice(Play& play) {
    const int chunk = clips_[static_cast<std::size_t>(play.clip)].chunk;
    if (device_ == nullptr || chunk < 0) {
        return;
    }
    const int channel = device_->play(chunk, play.volume, play.loop);
    // Release comes before the assignment: when called from `openDevice`, this play is already in
    // `plays_` and would otherwise lose its own new channel.
    releaseChannel(channel);
    play.channel = channel;
}

// Takes the channel away from older plays; otherwise stopping one of them or changing its volume
// would act on the newer sound.
void Audio::releaseChannel(int channel) {
    if (channel < 0) {
        return;
    }
    // The mixer hands out only idle channels, so an older play on this one has ended for the device.
    for (auto& [id, play] : plays_) {
        if (play.channel == channel) {
            play.channel = -1;
        }
    }
}

void Audio::stop(PlayId play) {
    auto found = plays_.find(play.value);
    if (found == plays_.end()) {
        return;
    }
    if (found->second.channel >= 0 && device_ != nullptr) {
        device_->stop(found->second.channel);
    }
    plays_.erase(found);
}

bool Audio::isPlaying(PlayId play) const {
    auto found = plays_.find(play.value);
    return found != plays_.end() && now_ < found->second.end;
}

void Audio::setVolume(PlayId play, float volume) {
    auto found = plays_.find(play.value);
    if (found == plays_.end()) {
        return;
    }
    // Kept even without a channel, since `openDevice` starts the play at this volume.
    found->second.volume = volume;
    if (found->second.channel >= 0 && device_ != nullptr) {
        device_->setVolume(found->second.channel, volume);
    }
}

void Audio::stopAll() {
    if (device_ != nullptr) {
        device_->stopAll();
    }
    plays_.clear();
}

void Audio::setMasterMute(bool mute) {
    masterMute_ = mute;
    if (device_ != nullptr) {
        device_->setMasterMute(mute);
    }
}

void Audio::update(double unscaledNow) {
    now_ = std::max(now_, unscaledNow);
    // An end equal to the current time counts as passed, matching the strict test in `isPlaying`.
    // The device is not told: this ends the tracking, not the sound.
    std::erase_if(plays_, [this](const auto& entry) { return entry.second.end <= now_; });
}

} // namespace platform
