/*
 * Collects key, touch and controller events as they arrive and turns them into one state that
 * holds still for a frame. The push methods and releaseAll() only queue events or set pending
 * values; beginFrame() applies them in order, works out what went down or up, and empties the
 * queues. The queries read that applied state, minus what swallowKey() and swallowPad() have
 * taken. Swallowing acts at once, so it has to come after beginFrame() and before the code that
 * must not see the press.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Key names are stored and looked up in lower case, so "Space" and "space" are one key and
// keysDown() lists "space". The lambda takes an unsigned char because tolower() is undefined for
// negative values.
std::string normalized(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}
} // namespace

// Most frames no key is held or changes (always on a phone): those answer without a look-up.
bool Input::key(std::string_view name) const {
    if (heldCount_ == 0) {
        return false;
    }
    const std::string n = normalized(name);
    auto it = held_.find(n);
    return it != held_.end() && it->second && !contains(swallowed_, n);
}
bool Input::keyDown(std::string_view name) const {
    if (downs_.empty()) {
        return false;
    }
    const std::string n = normalized(name);
    // A press still held is hidden through `swallowed_`, a tap already over through
    // `tapsSwallowed_`.
    return contains(downs_, n) && !contains(swallowed_, n) && !contains(tapsSwallowed_, n);
}
bool Input::keyUp(std::string_view name) const {
    return !ups_.empty() && contains(ups_, normalized(name));
}

bool Input::keyPressed(std::string_view name) const {
    return key(name) || keyDown(name);
}

bool Input::pad(PadButton b) const {
    const int i = static_cast<int>(b);
    return padHeld_[i] && !padSwallowed_[i];
}
bool Input::padDown(PadButton b) const {
    const int i = static_cast<int>(b);
    // Compares the state after this frame's events with the one before them, so a button that went
    // down and up between two frames shows in padPressed() only.
    return padHeld_[i] && !padPrev_[i] && !padSwallowed_[i];
}

// A tap that went down and up before this frame is taken too, for this frame only: the UI acted on
// it, the game must not.
void Input::swallowKey(std::string_view name) {
    const std::string n = normalized(name);
    auto it = held_.find(n);
    if (it != held_.end() && it->second) {
        if (!contains(swallowed_, n)) {
            swallowed_.push_back(n);
        }
    } else if (contains(downs_, n)) {
        tapsSwallowed_.push_back(n);
    }
}

void Input::swallowPad(PadButton b) {
    const int i = static_cast<int>(b);
    // Assigned rather than only set: a held button is taken until its release, a finished tap for
    // this frame, and a button that did neither is left alone.
    padSwallowed_[i] = padHeld_[i];
    padTapSwallowed_[i] = !padHeld_[i] && padTapped_[i];
}

bool Input::padPressed(PadButton b) const {
    const int i = static_cast<int>(b);
    return (padHeld_[i] || padTapped_[i]) && !padSwallowed_[i] && !padTapSwallowed_[i];
}

void Input::pushKey(std::string_view name, bool down) {
    keyEvents_.push_back({normalized(name), down});
}

void Input::pushTouch(int id, TouchPhase phase, glm::vec2 p) {
    touchEvents_.push_back({id, phase, p});
}

void Input::pushPadButton(PadButton b, bool down, int pad) {
    padEvents_.emplace_back(b, down);
    pendingPadInUse_ = pad;
}

void Input::pushPadConnected(int pad, bool connected) {
    padConnections_.emplace_back(pad, connected);
}

void Input::pushPadStick(glm::vec2 stick, int pad) {
    pendingPadInUse_ = pad;
    pendingStick_ = stick;
    // Distance is the larger of the two axes: after (0.9, 0.1), a move to (0.7, 0.7) measures 0.7
    // and leaves the peak where it was.
    if (std::max(std::abs(stick.x), std::abs(stick.y)) >
        std::max(std::abs(pendingPeak_.x), std::abs(pendingPeak_.y))) {
        pendingPeak_ = stick;
    }
}

void Input::releaseAll() {
    // Only queues the releases, so the keys still read held until the next beginFrame(), which
    // then reports them through keyUp().
    for (auto& [name, down] : held_) {
        if (down) {
            keyEvents_.push_back({name, false});
        }
    }
    for (const Touch& t : touches_) {
        touchEvents_.push_back({t.id, TouchPhase::Ended, t.position});
    }
    // Queued directly, since pushPadButton() would also change the controller in use. Releasing a
    // button that is not held has no effect.
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        padEvents_.emplace_back(static_cast<PadButton>(b), false);
    }
    pendingStick_ = glm::vec2(0.0f);
    pendingPeak_ = glm::vec2(0.0f);
}

void Input::beginFrame() {
    downs_.clear();
    ups_.clear();
    downsAgain_.clear();
    // Events are applied one by one against the running state. A down and an up of the same key in
    // one batch put it in both `downs_` and `ups_` and leave it not held: keyDown() is true, key()
    // false.
    for (const auto& e : keyEvents_) {
        bool& h = held_[e.name];
        if (e.down && !h) {
            downs_.push_back(e.name);
        } else if (e.down) {
            downsAgain_.push_back(e.name);
        } else if (h) {
            ups_.push_back(e.name);
        }
        // Has to run before `h` is overwritten. key() answers false whenever the count is 0, so it
        // must change exactly when a key's state does.
        if (h != e.down) {
            heldCount_ = e.down ? heldCount_ + 1 : heldCount_ - 1;
        }
        h = e.down;
        if (e.down) {
            lastDevice_ = InputDevice::Keys;
        }
    }
    keyEvents_.clear();
    tapsSwallowed_.clear();
    // Runs after the events, so a key released in this batch stops being swallowed and its next
    // press counts again.
    std::erase_if(swallowed_, [this](const std::string& n) { return !held_[n]; });

    // Ended touches live for exactly one frame; the rest become stationary unless they moved.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.startedThisFrame = false;
    }
    for (const auto& e : touchEvents_) {
        auto it =
            std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.id; });
        if (e.phase == TouchPhase::Began) {
            if (it == touches_.end()) {
                touches_.push_back({e.id, TouchPhase::Began, e.position, true});
            } else {
                it->position = e.position;
            }
        } else if (it != touches_.end()) {
            // Began then Moved in one batch stays Began at the newer position; Began then Ended
            // becomes Ended with `startedThisFrame` still true, which is how a quick tap is told
            // apart.
            it->position = e.position;
            // A touch that began this frame keeps "began" so nobody misses its start.
            if (it->phase != TouchPhase::Began || e.phase == TouchPhase::Ended) {
                it->phase = e.phase;
            }
        }
    }
    if (std::any_of(touchEvents_.begin(), touchEvents_.end(),
                    [](const TouchEvent& e) { return e.phase == TouchPhase::Began; })) {
        lastDevice_ = InputDevice::Touch;
    }
    touchEvents_.clear();

    // The old state must be saved before the events change it, or padDown() would never see a
    // difference.
    std::copy(std::begin(padHeld_), std::end(padHeld_), std::begin(padPrev_));
    std::fill(std::begin(padTapped_), std::end(padTapped_), false);
    std::fill(std::begin(padTapSwallowed_), std::end(padTapSwallowed_), false);
    for (const auto& [b, down] : padEvents_) {
        padHeld_[static_cast<int>(b)] = down;
        // Once set, it survives a later up in the same batch, which is how padPressed() still sees
        // a short tap.
        padTapped_[static_cast<int>(b)] = padTapped_[static_cast<int>(b)] || down;
        if (down) {
            lastDevice_ = InputDevice::Keys;
        }
    }
    padEvents_.clear();
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        padSwallowed_[b] = padSwallowed_[b] && padHeld_[b];
    }
    // A stick resting at one position or returning to the centre does not count as use, so it
    // cannot take `lastDevice_` back from touch.
    if (pendingStick_ != stick_ && pendingStick_ != glm::vec2(0.0f)) {
        lastDevice_ = InputDevice::Keys;
    }
    stick_ = pendingStick_;
    stickPeak_ = pendingPeak_;
    // The next frame's peak starts where the stick now rests.
    pendingPeak_ = pendingStick_;
    // Last, so that pulling out the controller in use overrides the buttons and stick applied
    // above.
    applyPadConnections();
}

void Input::applyPadConnections() {
    padInUse_ = pendingPadInUse_;
    padInUseLost_ = false;
    for (const auto& [pad, connected] : padConnections_) {
        padCount_ = std::max(0, padCount_ + (connected ? 1 : -1));
        if (connected || pad != padInUse_) {
            continue;
        }
        // What the pulled controller held is let go at once: a tank must not drive on by itself.
        padInUseLost_ = true;
        // The pending id is reset too, or the next frame would name the lost controller again.
        padInUse_ = pendingPadInUse_ = -1;
        std::fill(std::begin(padHeld_), std::end(padHeld_), false);
        // beginFrame() copies the pending stick every frame, so clearing only the current values
        // would bring the old push back one frame later.
        stick_ = stickPeak_ = pendingStick_ = pendingPeak_ = glm::vec2(0.0f);
    }
    padConnections_.clear();
}

} // namespace platform
