/*
 * Plays sprite clips in states chosen from named parameters. Changing a parameter marks the rules
 * stale; a frame tick then advances the clip time, consults the rules if they are stale and writes
 * the clip's current frame into a sprite renderer. Entering a state restarts the time and marks
 * the rules stale again, so one change can lead through several states over successive ticks.
 * Recent rule answers and the last written frame are remembered to save repeated work.
 */
#include "platform/Animator.h"

#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
const std::string noState;
} // namespace

// A null controller becomes an empty one, so `controller_` can be dereferenced without a check;
// the bounds tests on `state_` cover having no states.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(controller ? std::move(controller) : std::make_shared<const AnimatorController>()) {}

int Animator::parameter(std::string_view name) const {
    for (const auto& p : parameters_) {
        if (p.name == name) {
            return p.value;
        }
    }
    return 0;
}

// Parameters are appended and keep their place, which lets remembered choices compare values by
// position. A first value of 0 does not make the rules stale, since an unset parameter already
// reads as 0.
void Animator::setParameter(std::string_view name, int value) {
    for (auto& p : parameters_) {
        if (p.name == name) {
            rulesStale_ = rulesStale_ || p.value != value;
            p.value = value;
            return;
        }
    }
    parameters_.push_back({std::string(name), value});
    rulesStale_ = rulesStale_ || value != 0;
}

void Animator::setInteger(std::string_view name, int value) {
    setParameter(name, value);
}
int Animator::getInteger(std::string_view name) const {
    return parameter(name);
}
void Animator::setBool(std::string_view name, bool value) {
    setParameter(name, value ? 1 : 0);
}
bool Animator::getBool(std::string_view name) const {
    return parameter(name) != 0;
}

const std::string& Animator::currentStateName() const {
    return state_ < controller_->states.size() ? controller_->states[state_].name : noState;
}

float Animator::normalizedTime() const {
    if (state_ >= controller_->states.size()) {
        return 0.0f;
    }
    const AnimationClip& clip = controller_->states[state_].clip;
    if (clip.frames.empty() || clip.framesPerSecond <= 0.0f) {
        return 0.0f;
    }
    return time_ * clip.framesPerSecond / static_cast<float>(clip.frames.size());
}

bool Animator::play(std::string_view state) {
    const auto& states = controller_->states;
    auto it =
        std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
    if (it == states.end()) {
        return false;
    }
    enter(static_cast<std::size_t>(it - states.begin()));
    showFrame();
    return true;
}

void Animator::enter(std::size_t state) {
    state_ = state;
    time_ = 0.0f;
    rulesStale_ = true;
    shownFrame_ = -1;
}

std::size_t Animator::ruledState() const {
    const auto& states = controller_->states;
    // The first rule that holds ends the search even if it names an unknown state; the animator
    // then stays where it is.
    for (const AnimatorRule& rule : controller_->rules) {
        if (!rule.when || !rule.when(*this)) {
            continue;
        }
        auto it = std::find_if(states.begin(), states.end(),
                               [&](const AnimatorState& s) { return s.name == rule.state; });
        return it != states.end() ? static_cast<std::size_t>(it - states.begin()) : state_;
    }
    return state_;
}

void Animator::chooseState() {
    if (!rulesStale_) {
        return;
    }
    // Cleared before `enter`, which sets it again so that the rules are checked from the new state
    // on the next tick.
    rulesStale_ = false;
    const std::size_t count = parameters_.size();
    const auto sameValues = [&](const Choice& c) {
        // The count is compared before the values: a known entry holds at most `maxValues`, so
        // `std::equal` cannot run past the array.
        return c.known && c.from == state_ && c.count == count &&
               std::equal(parameters_.begin(), parameters_.end(), c.values.begin(),
                          [](const Parameter& p, int v) { return p.value == v; });
    };
    const auto known = std::find_if(choices_.begin(), choices_.end(), sameValues);
    std::size_t to = 0;
    if (known != choices_.end()) {
        to = known->to;
    } else {
        to = ruledState();
        if (count <= Choice::maxValues) {
            // Entries are overwritten in turn, oldest first. `from` must be taken before `enter`
            // changes `state_`.
            Choice& c = choices_[nextChoice_];
            nextChoice_ = (nextChoice_ + 1) % choices_.size();
            for (std::size_t i = 0; i < count; ++i) {
                c.values[i] = parameters_[i].value;
            }
            c.count = count;
            c.from = state_;
            c.to = to;
            c.known = true;
        }
    }
    if (to != state_) {
        enter(to);
    }
}

SpriteRenderer* Animator::target() {
    if (!target_) {
        const std::string& name = controller_->target;
        Object* holder = name.empty() ? &object() : object().findDescendant(name);
        target_ = handleOf(holder ? holder->getComponent<SpriteRenderer>() : nullptr);
        shownFrame_ = -1;
    }
    return target_.get();
}

void Animator::showFrame() {
    if (state_ >= controller_->states.size()) {
        return;
    }
    const AnimationClip& clip = controller_->states[state_].clip;
    if (clip.frames.empty()) {
        return;
    }
    // With 4 frames at 12 per second, 0.5 s gives 6 played: a loop shows 6 % 4 = 2, a clip that
    // holds shows min(6, 3) = 3.
    long long frame = 0;
    if (const auto n = static_cast<long long>(clip.frames.size()); n > 1) {
        const auto played = static_cast<long long>(std::floor(time_ * std::max(clip.framesPerSecond, 0.0f)));
        frame = clip.loop ? played % n : std::min(played, n - 1);
    }
    // A target that went is looked for again (and shown the frame) even when the frame is the same.
    if (frame == shownFrame_ && target_) {
        return;
    }
    if (SpriteRenderer* sprite = target()) {
        sprite->setSprite(clip.frames[static_cast<std::size_t>(frame)]);
        shownFrame_ = frame;
    }
}

void Animator::onCreate() {
    chooseState();
    showFrame();
}

void Animator::onEnable() {
    shownFrame_ = -1;
    showFrame();
}

void Animator::onFrame() {
    // Time advances before the state is chosen, so a state entered in this tick starts on its
    // first frame instead of being moved on by the delta.
    time_ += time().deltaTime();
    chooseState();
    showFrame();
}

} // namespace platform
