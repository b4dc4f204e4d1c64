/*
 * Gives behaviours access to their scene and runs their messages, repeating calls and timed
 * sequences. Starting a call or sequence reports the component to the scene; runDueTimers() then
 * runs due repeats first and sequences second. Callbacks may add or cancel timers while these
 * lists are being walked, so the code works with ids, copies and deferred removal. When the last
 * timer goes, the scene's lists are marked stale.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <span>

namespace platform {

namespace {
// Slack in seconds for rounding: a call due at 0.3 still runs when the summed frame times give
// 0.2999999.
constexpr double timeEpsilon = 1e-6;
// A repeating call whose period is shorter than a frame catches up, but never in a burst.
constexpr int maxCatchUpCalls = 8;
constexpr std::size_t fewDue = 4;
} // namespace

namespace detail {
void emptyHandleDereferenced(const char* type) {
    std::fprintf(stderr, "brickfort: an empty handle of %s was dereferenced\n", type);
    std::abort();
}
} // namespace detail

// The token is shared, so a holder can still read that the component is gone after its
// destruction.
Component::Component() : life_(std::make_shared<detail::Life>()) {}

Component::~Component() {
    if (life_) {
        life_->alive = false;
    }
}

Scene& Component::scene() const {
    return object_->scene();
}
Engine& Component::engine() const {
    return object_->engine();
}
Time& Component::time() const {
    return object_->engine().time();
}
Transform& Component::transform() const {
    return object_->transform();
}
const std::string& Component::tag() const {
    return object_->tag();
}

void Component::callBeforeDraw() {
    object_->scene().drawList_.push_back(handleOf(*this));
}

void Component::onFrame() {
    frameHookUnused_ = true;
    object_->scene().listsStale_ = true;
}
void Component::onPhysicsStep() {
    physicsHookUnused_ = true;
    object_->scene().listsStale_ = true;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    object_->refreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ && !object_->isDestroyed() && object_->activeInHierarchy();
}

void Component::handleMessage(std::string name, std::function<void()> fn) {
    messages_.push_back({std::move(name), std::move(fn)});
}

bool Component::handlesMessage(std::string_view name) const {
    return std::any_of(messages_.begin(), messages_.end(), [&](const auto& m) { return m.name == name; });
}

bool Component::receiveMessage(std::string_view name) {
    bool handled = false;
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        if (messages_[i].name == name) {
            // A copy, because the handler may register another and make messages_ reallocate,
            // moving the stored function while it runs. The loop goes by index for the same
            // reason, and also reaches matching handlers added meanwhile.
            auto fn = messages_[i].fn;
            handled = true;
            fn();
            if (!life_->alive) {
                break;
            }
        }
    }
    return handled;
}

void Component::startSequence(Sequence sequence) {
    if (!sequence.valid() || !object_ || object_->isDestroyed() || !object_->activeInHierarchy()) {
        return;
    }
    auto running = std::make_unique<RunningSequence>();
    running->sequence = std::move(sequence);
    // Sequences are held by pointer, so this reference stays valid if the first resume starts
    // another sequence and the vector grows.
    RunningSequence& ref = *running;
    sequences_.push_back(std::move(running));
    scene().onTimersStarted(*this);
    const bool outer = resuming_;
    resuming_ = true;
    SequenceWait w = ref.sequence.resume();
    resuming_ = outer;
    scheduleSequence(ref, w);
    // Finished sequences are erased only by the outermost call. In a nested start, a sequence
    // further up the call stack is still running and must keep its place.
    if (!resuming_) {
        std::erase_if(sequences_, [](const auto& s) { return s->sequence.done(); });
        noteTimersEnded();
    }
}

void Component::noteTimersEnded() {
    if (inTimerList_ && repeats_.empty() && sequences_.empty()) {
        object_->scene().listsStale_ = true;
    }
}

void Component::scheduleSequence(RunningSequence& s, SequenceWait w) {
    const Time& t = time();
    s.wait = w;
    // Remembering the frame keeps a sequence from resuming again in the frame it suspended in,
    // even when its wait is zero.
    s.startFrame = t.frameCount();
    switch (w.kind) {
    case SequenceWait::Kind::Scaled:
        s.resumeAt = t.time() + w.seconds;
        break;
    case SequenceWait::Kind::Unscaled:
        s.resumeAt = t.unscaledTime() + w.seconds;
        break;
    default:
        s.resumeAt = 0.0;
        break;
    }
}

bool Component::sequenceDue(const RunningSequence& s) const {
    const Time& t = time();
    if (s.sequence.done() || t.frameCount() <= s.startFrame) {
        return false;
    }
    switch (s.wait.kind) {
    case SequenceWait::Kind::Scaled:
        return t.time() + timeEpsilon >= s.resumeAt;
    case SequenceWait::Kind::Unscaled:
        return t.unscaledTime() + timeEpsilon >= s.resumeAt;
    default:
        return true;
    }
}

void Component::stopSequences() {
    if (resuming_) {
        // A sequence may be stopping itself: its frame is destroyed once it has suspended.
        for (auto& s : sequences_) {
            s->wait.kind = SequenceWait::Kind::None;
            // This value marks a stopped sequence: sequenceDue() never finds it due,
            // runningSequences() leaves it out, and runDueTimers() erases it after its pass.
            s->startFrame = INT64_MAX;
        }
        return;
    }
    sequences_.clear();
    noteTimersEnded();
}

std::size_t Component::runningSequences() const {
    return static_cast<std::size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) {
        return !s->sequence.done() && s->startFrame != INT64_MAX;
    }));
}

void Component::repeat(std::string name, double first, double period, std::function<void()> fn) {
    if (!object_ || object_->isDestroyed() || !object_->activeInHierarchy()) {
        return;
    }
    // A negative delay counts as zero. A name already in use does not replace the older call; both
    // run, and cancelling the name removes both.
    const double at = time().time() + std::max(0.0, first);
    earliestRepeat_ = repeats_.empty() ? at : std::min(earliestRepeat_, at);
    repeats_.push_back({std::move(name), at, period, std::move(fn), nextRepeatId_++});
    scene().onTimersStarted(*this);
}

void Component::cancelRepeat(std::string_view name) {
    // earliestRepeat_ is left alone and may now be too early; that costs one extra walk, which
    // recomputes it.
    std::erase_if(repeats_, [&](const auto& r) { return r.name == name; });
    noteTimersEnded();
}

void Component::cancelRepeats() {
    repeats_.clear();
    noteTimersEnded();
}

bool Component::isRepeating(std::string_view name) const {
    return std::any_of(repeats_.begin(), repeats_.end(), [&](const auto& r) { return r.name == name; });
}

void Component::stopTimers() {
    cancelRepeats();
    stopSequences();
}

bool Component::runDueRepeats(const Time& t) {
    // The ids of the calls due now, taken first: a call may add or cancel others. Most frames one or
    // two are due, and their ids stay on the stack.
    std::array<std::uint64_t, fewDue> few{};
    std::vector<std::uint64_t> many;
    std::size_t count = 0;
    for (const auto& r : repeats_) {
        if (t.time() + timeEpsilon < r.nextAt) {
            continue;
        }
        // The fifth due id moves the four from the stack into the vector, which then holds them
        // all.
        if (count == few.size()) {
            many.assign(few.begin(), few.end());
        }
        if (count < few.size()) {
            few[count] = r.id;
        } else {
            many.push_back(r.id);
        }
        ++count;
    }
    const std::span<const std::uint64_t> due =
        count <= few.size() ? std::span<const std::uint64_t>(few.data(), count) : std::span(many);
    for (std::uint64_t id : due) {
        for (int calls = 0; calls < maxCatchUpCalls; ++calls) {
            // Looked up afresh by id each time, since the previous call may have erased entries or
            // made the vector reallocate.
            auto it =
                std::find_if(repeats_.begin(), repeats_.end(), [&](const auto& r) { return r.id == id; });
            if (it == repeats_.end() || t.time() + timeEpsilon < it->nextAt) {
                break;
            }
            auto fn = it->fn;
            // The entry is updated before the call, as `it` may be invalid afterwards. Adding the
            // period to nextAt rather than to the current time avoids drift: with period 0.1 and
            // nextAt 1.0, a frame at 1.35 makes four calls and leaves 1.4. Calls beyond the limit
            // stay owed to later frames. A one-time call is erased first, so it can schedule
            // itself again under the same name.
            if (it->period > 0.0) {
                it->nextAt += it->period;
            } else {
                repeats_.erase(it);
            }
            fn();
            if (!life_->alive || object_->isDestroyed()) {
                return false;
            }
        }
    }
    // Recomputed from what is left, including calls added during the pass; these were not in `due`
    // and wait for a later pass.
    earliestRepeat_ = std::numeric_limits<double>::infinity();
    for (const auto& r : repeats_) {
        earliestRepeat_ = std::min(earliestRepeat_, r.nextAt);
    }
    return true;
}

// Most components' calls are not due at a given frame: the time of the earliest tells, so the
// calls are walked only when one is.
void Component::runDueTimers() {
    const Time& t = time();
    if (!repeats_.empty() && t.time() + timeEpsilon >= earliestRepeat_ && !runDueRepeats(t)) {
        return;
    }
    // While this is set, stopSequences() only marks entries and nested starts erase nothing, so
    // the indices below stay valid. Sequences started during the pass are appended and reached by
    // the loop, but are not due in this frame.
    resuming_ = true;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        RunningSequence& s = *sequences_[i];
        if (sequenceDue(s)) {
            SequenceWait w = s.sequence.resume();
            // Scheduling would overwrite the stop mark if the sequence was stopped while it ran.
            if (s.startFrame != INT64_MAX) {
                scheduleSequence(s, w);
            }
        }
    }
    resuming_ = false;
    std::erase_if(sequences_, [](const auto& s) { return s->sequence.done() || s->startFrame == INT64_MAX; });
    noteTimersEnded();
}

} // namespace platform
