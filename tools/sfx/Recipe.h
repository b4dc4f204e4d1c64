#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace sfx {

inline constexpr int kSampleRate = 44100;

enum class Wave { Square, Triangle, Sine, Saw, Noise };

/// Attack-decay-sustain-release, in seconds and a 0..1 sustain level. Attack and release never go
/// below a millisecond and three milliseconds, so no note starts or stops with a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.02;
};

/// One sounding note of a layer: when it starts, how long it sounds, and the pitch it slides across.
struct Event {
    double start = 0.0;
    double length = 0.0;
    double freqStart = 440.0;
    double freqEnd = 440.0;
};

/// One voice of a clip: an oscillator or noise with its envelope and pitch movement, playing its events.
struct Layer {
    Wave wave = Wave::Square;
    double duty = 0.5;         ///< share of the period a square wave is high, 0..1
    double volume = 1.0;       ///< mix level before the clip is normalised
    Envelope envelope;         ///< applied to every event
    double slideTime = 0.0;    ///< seconds a pitch slide takes; 0 = the whole event
    std::vector<double> arp;   ///< semitone offsets cycled through while a note sounds
    double arpRate = 30.0;     ///< arpeggio steps per second
    double vibratoRate = 0.0;  ///< Hz; 0 = none
    double vibratoDepth = 0.0; ///< semitones
    double lowpass = 0.0;      ///< one-pole low-pass cutoff in Hz at the clip's start; 0 = off
    double lowpassEnd = 0.0;   ///< cutoff at the clip's end (defaults to lowpass)
    std::vector<Event> events;
};

/// A whole clip as read from one recipe file.
struct Recipe {
    double peakDb = -1.0;    ///< the clip is normalised so its loudest sample sits here (dBFS)
    bool loop = false;       ///< seamless loop: no fades, the end is cross-faded into the start
    double length = 0.0;     ///< loop length in seconds (loops only; others end with their last note)
    double crossfade = 0.05; ///< seconds of the loop's end blended into its start
    double tail = 0.0;       ///< silence added after the last note (one-shots)
    std::uint32_t seed = 1;  ///< noise seed, so every build makes the same file
    std::vector<Layer> layers;
};

/// Reads a recipe from its JSON text. Throws RecipeError naming the member at fault.
Recipe parseRecipe(std::string_view jsonText);

} // namespace sfx
