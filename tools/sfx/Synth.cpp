/*
 * Renders a Recipe into float samples at kSampleRate. synthesise() adds each layer's events into a
 * buffer of its own, filters it and sums it into the mix, then removes the constant offset, blends
 * the loop or fades the ends, and scales to the peak. One Noise generator serves all voices in
 * turn, and tonal voices draw from it too, so a change to one layer's events or pitch alters the
 * noise of those after it. The code relies on the ranges parseRecipe() enforces, such as
 * frequencies and releases above zero.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Band-limits the jump of a square or saw wave so high notes do not ring with aliased tones.
double polyBlep(double phase, double step) {
    // phase is the position in the cycle, 0 up to 1, and step its advance per sample. Only the
    // samples within one step of the jump are corrected. At phase 0 the result is -1, which brings
    // a square's +1 to 0, the middle of the jump.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Small, fast and the same on every machine, so a build makes byte-identical noise.
class Noise final {
public:
    explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1 .. 1: the largest state, 4294967295, gives 2 - 1 = 1.
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

// One oscillator for one event, starting at phase 0. It keeps references, so the layer and the
// generator must outlive it.
class Voice final {
public:
    Voice(const Layer& layer, Noise& noise) : layer_(layer), noise_(noise), held_(noise.next()) {}

    double sample(double phaseStep) {
        double out = 0.0;
        switch (layer_.wave) {
        case Wave::Square:
            out = phase_ < layer_.duty ? 1.0 : -1.0;
            out += polyBlep(phase_, phaseStep);
            // Shifts the phase so that the falling edge lands on 0: with duty 0.25, phase 0.25
            // becomes 0. It is subtracted because this jump goes down.
            out -= polyBlep(std::fmod(phase_ + 1.0 - layer_.duty, 1.0), phaseStep);
            break;
        case Wave::Triangle:
            // Runs from 1 at phase 0 to -1 at 0.5 and back; having no jump, it needs no
            // correction.
            out = 4.0 * std::abs(phase_ - 0.5) - 1.0;
            break;
        case Wave::Sine:
            out = std::sin(kTwoPi * phase_);
            break;
        case Wave::Saw:
            out = 2.0 * phase_ - 1.0 - polyBlep(phase_, phaseStep);
            break;
        case Wave::Noise:
            out = held_;
            break;
        }
        advance(phaseStep);
        return out;
    }

private:
    const Layer& layer_;
    Noise& noise_;
    double phase_ = 0.0;
    double held_;

    void advance(double phaseStep) {
        phase_ += phaseStep;
        if (phase_ >= 1.0) {
            phase_ -= std::floor(phase_);
            // Noise is sample-and-hold at the layer's frequency, like an old sound chip's noise channel:
            // a low rate rumbles, a high one hisses.
            held_ = noise_.next();
        }
    }
};

// The release lies inside the event and ends exactly at its length, scaling whatever level attack
// or decay has reached. With length 1 and release 0.02, t = 0.99 gives 0.5, squared to a quarter
// of the level. A decay of 0 never enters its branch, so it is not divided by.
double envelopeAt(const Envelope& env, double t, double length) {
    double level = env.sustain;
    if (t < env.attack) {
        level = t / env.attack;
    } else if (t < env.attack + env.decay) {
        level = 1.0 - (1.0 - env.sustain) * (t - env.attack) / env.decay;
    }
    double release = std::clamp((length - t) / env.release, 0.0, 1.0);
    return level * release * release;
}

double frequencyAt(const Layer& layer, const Event& e, double t) {
    double slideTime = layer.slideTime > 0 ? layer.slideTime : e.length;
    double progress = std::min(t / slideTime, 1.0);
    // Slides by equal ratios, so the pitch moves evenly to the ear: 440 to 880 Hz passes about 622
    // Hz halfway. Once progress reaches 1 the end pitch holds.
    double freq = e.freqStart * std::pow(e.freqEnd / e.freqStart, progress);
    if (!layer.arp.empty()) {
        // With rate 30 and three offsets, t = 0.05 gives 1.5, cut to step 1.
        auto step = static_cast<std::size_t>(t * layer.arpRate) % layer.arp.size();
        freq *= std::pow(2.0, layer.arp[step] / 12.0);
    }
    if (layer.vibratoRate > 0) {
        freq *= std::pow(2.0, layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t) / 12.0);
    }
    // Keeps the phase advance at half a cycle per sample or less.
    return std::min(freq, kSampleRate / 2.0);
}

void renderEvent(const Layer& layer, const Event& e, Noise& noise, std::vector<double>& out) {
    Voice voice(layer, noise);
    auto first = static_cast<std::size_t>(std::lround(e.start * kSampleRate));
    auto count = static_cast<std::size_t>(std::lround(e.length * kSampleRate));
    // Start and length are rounded separately and may add up to more than the buffer, and a loop's
    // events may run past it; the second test cuts them off.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double step = frequencyAt(layer, e, t) / kSampleRate;
        out[first + i] += layer.volume * envelopeAt(layer.envelope, t, e.length) * voice.sample(step);
    }
}

/// One-pole low-pass whose cutoff glides from the clip's first to its last sample.
void lowpass(const Layer& layer, std::vector<double>& samples) {
    if (layer.lowpass <= 0) {
        return;
    }
    double state = 0.0;
    const double n = static_cast<double>(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double cutoff =
            layer.lowpass * std::pow(layer.lowpassEnd / layer.lowpass, static_cast<double>(i) / n);
        // The share of the gap to the input closed by each sample; a higher cutoff brings it
        // nearer 1.
        double a = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
        state += a * (samples[i] - state);
        samples[i] = state;
    }
}

void removeDc(std::vector<double>& samples) {
    double lastIn = 0.0;
    double lastOut = 0.0;
    for (double& s : samples) {
        // Passes changes and lets a constant die away: a steady input of 1 comes out as 1, 0.9995,
        // 0.9990 and so on.
        double out = s - lastIn + 0.9995 * lastOut;
        lastIn = s;
        lastOut = out;
        s = out;
    }
}

void fadeEnds(std::vector<double>& samples) {
    // 132 samples in and 441 out, each held to a quarter of the clip so the fades of a short clip
    // never meet. Under four samples both are 0 and neither loop runs.
    const std::size_t in = std::min<std::size_t>(samples.size() / 4, kSampleRate * 3 / 1000);
    const std::size_t out = std::min<std::size_t>(samples.size() / 4, kSampleRate * 10 / 1000);
    for (std::size_t i = 0; i < in; ++i) {
        samples[i] *= static_cast<double>(i) / in;
    }
    for (std::size_t i = 0; i < out; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<double>(i) / out;
    }
}

std::size_t samplesOf(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

/// Blends what follows the loop's end into its start, so the last sample runs on into the first.
void crossfadeLoop(const Recipe& recipe, std::vector<double>& samples) {
    const std::size_t length = samplesOf(recipe.length);
    const std::size_t fade = samplesOf(recipe.crossfade);
    for (std::size_t i = 0; i < fade; ++i) {
        double w = static_cast<double>(i) / fade;
        // At i = 0 the first sample becomes samples[length], the natural successor of the last one
        // kept. The square roots keep the summed power of the two weights at 1.
        samples[i] = samples[i] * std::sqrt(w) + samples[length + i] * std::sqrt(1.0 - w);
    }
    samples.resize(length);
}

void normalise(double peakDb, std::vector<double>& samples) {
    double peak = 0.0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    // Silence has no peak to divide by and is left as it is.
    if (peak <= 0.0) {
        return;
    }
    // A peak of -20 dB asks for a loudest sample of 0.1.
    double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (double& s : samples) {
        s *= gain;
    }
}

/// Loops are counted in whole samples of their parts, so the cross-fade never reads past the end.
std::size_t clipSamples(const Recipe& recipe) {
    if (recipe.loop) {
        return samplesOf(recipe.length) + samplesOf(recipe.crossfade);
    }
    double end = 0.0;
    for (const Layer& layer : recipe.layers) {
        for (const Event& e : layer.events) {
            end = std::max(end, e.start + e.length);
        }
    }
    return samplesOf(end + recipe.tail);
}

} // namespace

std::vector<float> synthesise(const Recipe& recipe) {
    const std::size_t total = clipSamples(recipe);
    std::vector<double> mix(total, 0.0);
    Noise noise(recipe.seed);
    for (const Layer& layer : recipe.layers) {
        std::vector<double> voice(total, 0.0);
        for (const Event& e : layer.events) {
            renderEvent(layer, e, noise, voice);
        }
        // Filtered before mixing, as each layer has its own cutoff.
        lowpass(layer, voice);
        std::transform(mix.begin(), mix.end(), voice.begin(), mix.begin(), std::plus<>());
    }
    removeDc(mix);
    if (recipe.loop) {
        crossfadeLoop(recipe, mix);
    } else {
        fadeEnds(mix);
    }
    // Has to come last, since the steps before it change the peak.
    normalise(recipe.peakDb, mix);
    return {mix.begin(), mix.end()};
}

} // namespace sfx
