/*
 * Turns a recipe's JSON text into a checked Recipe. parseRecipe reads the clip's own settings and
 * passes each layer to parseLayer, which fills the layer's events from either a string of notes or
 * a single tone. Each JSON object is read through a Fields, which refuses unknown members when
 * built, records every lookup, and at the end refuses members nobody looked up; a new setting
 * therefore has to be both listed as known and read before rejectUnused(). Checks on the clip's
 * total length wait until all layers are parsed. Any fault throws RecipeError with the path of the
 * member.
 */
#include "Recipe.h"

#include "JsonValue.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>

namespace sfx {
namespace {

// Music loops are clips too; two passes of a 16-bar tune stay well inside this.
constexpr double kMaxClipSeconds = 40.0;

/// Reads the members of one JSON object, remembering which were used so a misspelt member is an
/// error instead of a silently ignored setting.
class Fields final {
public:
    /// `known` lists every member this kind of object may have; any other is reported at once, before
    /// a missing member, since a misspelling is the likelier fault.
    Fields(const JsonValue& value, std::string path, std::initializer_list<std::string_view> known)
        : path_(std::move(path)) {
        if (!value.isObject()) {
            fail("", "expected an object, found " + std::string(value.kindName()));
        }
        // Points into the caller's JsonValue, which must outlive this object.
        object_ = &value.asObject();
        for (const auto& [key, member] : *object_) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                fail(key, "unknown member");
            }
        }
    }

    // Joins path and member, so "freq" in the first layer is reported as "layers[0].freq: ...". At
    // the root the path is empty and the member stands alone; an empty member blames the object
    // itself.
    [[noreturn]] void fail(std::string_view member, const std::string& what) const {
        std::string where = path_;
        if (!member.empty()) {
            where += (where.empty() ? "" : ".") + std::string(member);
        }
        throw RecipeError((where.empty() ? "" : where + ": ") + what);
    }

    // Marks the name as used even when it is absent, which does no harm because rejectUnused()
    // walks only the members present.
    const JsonValue* find(std::string_view name) {
        used_.insert(std::string(name));
        auto it = object_->find(name);
        return it == object_->end() ? nullptr : &it->second;
    }

    // Does not mark the member as used, so a branch chosen with it must still read the member.
    bool has(std::string_view name) const { return object_->contains(name); }

    // The fallback is returned without a range check. It may therefore lie outside lo .. hi to
    // mean "not given", as parseNotes does with a "freq" of 0.
    double number(std::string_view name, double fallback, double lo, double hi) {
        const JsonValue* v = find(name);
        if (v == nullptr) {
            return fallback;
        }
        if (!v->isNumber()) {
            fail(name, "expected a number, found " + std::string(v->kindName()));
        }
        double d = v->asNumber();
        // Negated so that a NaN would fail as well. An infinity, which strtod gives for 1e999, is
        // caught by the finite limits.
        if (!(d >= lo && d <= hi)) {
            std::ostringstream out;
            out << d << " is outside " << lo << " .. " << hi;
            fail(name, out.str());
        }
        return d;
    }

    double required(std::string_view name, double lo, double hi) {
        if (!has(name)) {
            fail(name, "is required");
        }
        // The 0.0 is never returned, because the member is known to be present.
        return number(name, 0.0, lo, hi);
    }

    bool boolean(std::string_view name, bool fallback) {
        const JsonValue* v = find(name);
        if (v == nullptr) {
            return fallback;
        }
        if (!v->isBool()) {
            fail(name, "expected true or false, found " + std::string(v->kindName()));
        }
        return v->asBool();
    }

    std::string text(std::string_view name, std::string fallback) {
        const JsonValue* v = find(name);
        if (v == nullptr) {
            return fallback;
        }
        if (!v->isString()) {
            fail(name, "expected a string, found " + std::string(v->kindName()));
        }
        return v->asString();
    }

    // Builds the path for a nested Fields, such as "layers[0].envelope".
    std::string child(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    /// Call last: a known member that was not read has no effect in this object (a tone's member in a
    /// track of notes, or the other way round).
    void rejectUnused() const {
        for (const auto& [key, value] : *object_) {
            if (!used_.contains(key)) {
                fail(key, "has no effect here");
            }
        }
    }

private:
    const JsonValue::Object* object_ = nullptr;
    std::string path_;
    std::set<std::string, std::less<>> used_;
};

Wave parseWave(Fields& f) {
    std::string name = f.text("wave", "square");
    static const std::pair<std::string_view, Wave> waves[] = {{"square", Wave::Square},
                                                              {"triangle", Wave::Triangle},
                                                              {"sine", Wave::Sine},
                                                              {"saw", Wave::Saw},
                                                              {"noise", Wave::Noise}};
    for (const auto& [text, wave] : waves) {
        if (name == text) {
            return wave;
        }
    }
    // fail() never returns, so no value is needed after the loop.
    f.fail("wave", "unknown wave \"" + name + "\" (square, triangle, sine, saw, noise)");
}

// Without an "envelope" member the struct's defaults apply, and each member left out keeps its own
// default.
Envelope parseEnvelope(Fields& layer) {
    Envelope env;
    const JsonValue* v = layer.find("envelope");
    if (v == nullptr) {
        return env;
    }
    Fields f(*v, layer.child("envelope"), {"attack", "decay", "sustain", "release"});
    env.attack = std::max(0.001, f.number("attack", env.attack, 0.0, kMaxClipSeconds));
    env.decay = f.number("decay", env.decay, 0.0, kMaxClipSeconds);
    env.sustain = f.number("sustain", env.sustain, 0.0, 1.0);
    // A written 0 is raised to 0.003 rather than refused. envelopeAt() divides by the release, so
    // it must stay above zero.
    env.release = std::max(0.003, f.number("release", env.release, 0.0, kMaxClipSeconds));
    f.rejectUnused();
    return env;
}

// An empty result means no arpeggio, which is what leaving the member out gives; a written empty
// array is an error.
std::vector<double> parseArp(Fields& f) {
    std::vector<double> steps;
    const JsonValue* v = f.find("arp");
    if (v == nullptr) {
        return steps;
    }
    if (!v->isArray() || v->asArray().empty()) {
        f.fail("arp", "expected a non-empty array of semitone offsets");
    }
    for (const JsonValue& step : v->asArray()) {
        // The type test must come first, as asNumber() throws a different exception on any other
        // kind.
        if (!step.isNumber() || std::abs(step.asNumber()) > 48) {
            f.fail("arp", "every step must be a number of semitones within -48 .. 48");
        }
        steps.push_back(step.asNumber());
    }
    return steps;
}

/// "C5", "F#4", "Bb3" → frequency in Hz, or a negative value when the token is no pitch name.
double pitchFrequency(std::string_view name) {
    static constexpr int offsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return -1.0;
    }
    int semitone = offsets[name[0] - 'A'];
    std::size_t i = 1;
    // The size check above guarantees a second character. Lower-case b is the flat sign and
    // upper-case B the note, so "Bb3" is unambiguous.
    if (name[i] == '#' || name[i] == 'b') {
        semitone += name[i] == '#' ? 1 : -1;
        ++i;
    }
    // Exactly one octave digit must remain. The length is compared first, so "C#" is refused
    // before name[i] is read past its end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        return -1.0;
    }
    // C4 gives 12 * 5 + 0 = 60 and A4 gives 12 * 5 + 9 = 69, which is 440 Hz. Accidentals may
    // cross the octave: B#4 gives 72, the same as C5.
    int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Settings shared by every note of one layer: tempo in beats per minute, gate as the sounding
// share of a note, slide in semitones. A baseFreq of 0 means that no "freq" was given.
struct Track {
    double tempo = 120.0;
    double gate = 1.0;
    double slide = 0.0;
    double baseFreq = 0.0;
    int repeat = 1;
};

/// Reads one "pitch:beats" token into an event; returns the token's length in seconds.
double addNote(const std::string& token, double at, const Track& track, Layer& layer, Fields& f) {
    // Without a colon find() gives npos, so the whole token is the pitch and the note lasts one
    // beat.
    std::size_t colon = token.find(':');
    std::string pitch = token.substr(0, colon);
    double beats = 1.0;
    if (colon != std::string::npos) {
        char* end = nullptr;
        std::string count = token.substr(colon + 1);
        beats = std::strtod(count.c_str(), &end);
        // strtod must use up the whole length, so "C4:2x" fails. It also accepts "nan", which the
        // negated range test refuses.
        if (count.empty() || end != count.c_str() + count.size() || !(beats > 0 && beats <= 64)) {
            f.fail("notes", "bad length in \"" + token + "\" (beats must be a number above 0)");
        }
    }
    double seconds = beats * 60.0 / track.tempo;
    // A rest adds no event but still returns its length, which moves the next note back in time.
    if (pitch == "R") {
        return seconds;
    }
    double freq = pitch == "x" ? track.baseFreq : pitchFrequency(pitch);
    if (pitch == "x" && freq <= 0) {
        f.fail("notes", "\"x\" plays the layer's \"freq\", which is not set");
    }
    if (freq <= 0) {
        f.fail("notes", "unknown pitch \"" + pitch + "\" (use C4, F#5, Bb3, R for a rest, x for freq)");
    }
    // The gate shortens only the sound, not the returned length, so later notes keep their place.
    // At tempo 120, "C4:0.5" takes 0.25 s and with gate 0.5 sounds for 0.125 s. A slide of 12 ends
    // one octave up.
    layer.events.push_back({at, seconds * track.gate, freq, freq * std::pow(2.0, track.slide / 12.0)});
    return seconds;
}

void parseNotes(Fields& f, double start, Layer& layer) {
    Track track;
    track.tempo = f.required("tempo", 10, 2000);
    track.gate = f.number("gate", 1.0, 0.01, 1.0);
    track.slide = f.number("slide", 0.0, -96, 96);
    track.baseFreq = f.number("freq", 0.0, 1.0, kSampleRate / 2.0);
    // The cast drops a fraction, so 2.9 gives two passes; the lower limit ensures at least one.
    track.repeat = static_cast<int>(f.number("repeat", 1, 1, 64));
    std::string notes = f.text("notes", "");
    double at = start;
    // The time in "at" carries over between passes, so each repeat starts where the last one
    // ended, closing rests included.
    for (int r = 0; r < track.repeat; ++r) {
        std::istringstream tokens(notes);
        std::string token;
        while (tokens >> token) {
            at += addNote(token, at, track, layer, f);
        }
    }
    // Catches a missing or blank string as well as one made only of rests.
    if (layer.events.empty()) {
        f.fail("notes", "has no sounding note");
    }
}

// Makes the layer's only event. Without "freqEnd" the pitch stays level, because the fallback is
// the start pitch.
void parseTone(Fields& f, double start, Layer& layer) {
    double freq = f.required("freq", 1.0, kSampleRate / 2.0);
    double freqEnd = f.number("freqEnd", freq, 1.0, kSampleRate / 2.0);
    double duration = f.required("duration", 0.001, kMaxClipSeconds);
    layer.events.push_back({start, duration, freq, freqEnd});
}

Layer parseLayer(const JsonValue& value, const std::string& path) {
    // The list joins the members of tones and of notes. A mix such as "duration" beside "notes"
    // passes here and is caught by rejectUnused() below.
    Fields f(value, path,
             {"wave",        "duty",         "volume",  "envelope",   "slideTime", "arp",   "arpRate",
              "vibratoRate", "vibratoDepth", "lowpass", "lowpassEnd", "start",     "freq",  "freqEnd",
              "duration",    "tempo",        "notes",   "gate",       "slide",     "repeat"});
    Layer layer;
    layer.wave = parseWave(f);
    layer.duty = f.number("duty", layer.duty, 0.01, 0.99);
    layer.volume = f.number("volume", layer.volume, 0.0, 4.0);
    layer.envelope = parseEnvelope(f);
    layer.slideTime = f.number("slideTime", 0.0, 0.0, kMaxClipSeconds);
    layer.arp = parseArp(f);
    layer.arpRate = f.number("arpRate", layer.arpRate, 0.5, 200);
    layer.vibratoRate = f.number("vibratoRate", 0.0, 0.0, 50);
    layer.vibratoDepth = f.number("vibratoDepth", 0.0, 0.0, 12);
    layer.lowpass = f.number("lowpass", 0.0, 0.0, kSampleRate / 2.0);
    layer.lowpassEnd = f.number("lowpassEnd", layer.lowpass, 0.0, kSampleRate / 2.0);
    // The filter is skipped when its starting cutoff is 0, so an end cutoff alone would do
    // nothing.
    if (layer.lowpassEnd > 0 && layer.lowpass == 0) {
        f.fail("lowpassEnd", "needs \"lowpass\" as well");
    }
    double start = f.number("start", 0.0, 0.0, kMaxClipSeconds);
    if (f.has("notes")) {
        parseNotes(f, start, layer);
    } else {
        parseTone(f, start, layer);
    }
    f.rejectUnused();
    return layer;
}

// Layers overlap and may start late, so the latest end is searched for over all events. The
// recipe's tail is not counted.
double lastEnd(const Recipe& recipe) {
    double end = 0.0;
    for (const Layer& layer : recipe.layers) {
        for (const Event& e : layer.events) {
            end = std::max(end, e.start + e.length);
        }
    }
    return end;
}

} // namespace

Recipe parseRecipe(std::string_view jsonText) {
    JsonValue root = JsonValue::parse(jsonText);
    Fields f(root, "", {"description", "peak", "loop", "crossfade", "tail", "seed", "length", "layers"});
    Recipe recipe;
    // The text is dropped; the call checks that it is a string and marks it as used.
    f.text("description", "");
    recipe.peakDb = f.number("peak", recipe.peakDb, -40.0, 0.0);
    recipe.loop = f.boolean("loop", false);
    recipe.crossfade = f.number("crossfade", recipe.crossfade, 0.001, 1.0);
    recipe.tail = f.number("tail", 0.0, 0.0, 2.0);
    // The limits are 1 and the largest 32-bit value, which a double holds exactly, so the cast
    // cannot overflow.
    recipe.seed = static_cast<std::uint32_t>(f.number("seed", 1, 1, 4294967295.0));
    // Read only for loops, so a "length" in a one-shot is reported by rejectUnused().
    if (recipe.loop) {
        recipe.length = f.required("length", 0.05, kMaxClipSeconds);
    }
    const JsonValue* layers = f.find("layers");
    if (layers == nullptr || !layers->isArray() || layers->asArray().empty()) {
        f.fail("layers", "expected a non-empty array of layers");
    }
    for (std::size_t i = 0; i < layers->asArray().size(); ++i) {
        recipe.layers.push_back(parseLayer(layers->asArray()[i], "layers[" + std::to_string(i) + "]"));
    }
    f.rejectUnused();
    // The limits on single members do not bound their sum: a start of 30 with a duration of 20
    // ends at 50 seconds.
    if (lastEnd(recipe) > kMaxClipSeconds) {
        f.fail("layers", "the clip runs past 40 seconds");
    }
    // crossfadeLoop() blends in what sounds after the loop's end: a length of 2 with a cross-fade
    // of 0.05 needs sound up to 2.05 seconds.
    if (recipe.loop && lastEnd(recipe) < recipe.length + recipe.crossfade) {
        f.fail("layers", "a loop's layers must sound for its length plus the cross-fade");
    }
    return recipe;
}

} // namespace sfx
