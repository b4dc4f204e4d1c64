#include "platform/ui/FocusNavigator.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/detail/UiTree.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

namespace platform {

namespace {

// A held direction moves once, then again after the first delay and every period after that.
constexpr double repeatDelay = 0.4;
constexpr double repeatPeriod = 0.12;
// The stick counts as a direction past this much of its travel.
constexpr float stickThreshold = 0.5f;
// A button straight ahead beats one as far off to the side by this factor.
constexpr float sidePenalty = 2.0f;
// A button more than this many times as far aside as ahead does not lie in that direction at all.
constexpr float maxSideRatio = 2.0f;

constexpr std::string_view pressKeys[] = {"Return", "Keypad Enter", "Space"};
constexpr std::string_view backKeys[] = {"Escape"};

glm::vec2 centreOf(const Object& o) {
    const RectTransform* rect = o.getComponent<RectTransform>();
    return rect ? rect->screenRect().center() : glm::vec2(0.0f);
}

bool takeKey(Input& input, std::span<const std::string_view> keys, PadButton pad) {
    bool hit = false;
    for (std::string_view k : keys) {
        if (input.keyDown(k)) {
            input.swallowKey(k);
            hit = true;
        }
    }
    if (input.padDown(pad)) {
        input.swallowPad(pad);
        hit = true;
    }
    return hit;
}

bool clickButton(Object* o) {
    Button* button = o ? o->getComponent<Button>() : nullptr;
    return button && button->click();
}

} // namespace

void FocusNavigator::addScope(FocusScope& scope) {
    std::erase_if(scopes_, [&](const Handle<FocusScope>& h) { return !h || h == &scope; });
    scope.activatedAt = ++activations_;
    scopes_.emplace_back(&scope);
}

void FocusNavigator::removeScope(FocusScope& scope) {
    std::erase_if(scopes_, [&](const Handle<FocusScope>& h) { return !h || h == &scope; });
}

FocusScope* FocusNavigator::activeScope() const {
    FocusScope* top = nullptr;
    for (const auto& h : scopes_) {
        FocusScope* s = h.get();
        if (s && s->isActiveAndEnabled() && (!top || s->activatedAt > top->activatedAt)) {
            top = s;
        }
    }
    return top;
}

bool FocusNavigator::isCandidate(const Object& o, const FocusScope& scope) const {
    const Button* button = o.getComponent<Button>();
    if (!button || !button->interactable() || !button->isActiveAndEnabled() ||
        !o.getComponent<RectTransform>()) {
        return false;
    }
    const Object& root = scope.object();
    if (&o != &root && !o.isDescendantOf(root)) {
        return false;
    }
    // A panel with a scope of its own, open inside this one, keeps its buttons to itself.
    for (const Object* up = &o; up && up != &root; up = up->parent()) {
        const FocusScope* inner = up->getComponent<FocusScope>();
        if (inner && inner != &scope && inner->isActiveAndEnabled()) {
            return false;
        }
    }
    return true;
}

std::vector<Object*> FocusNavigator::candidates() const {
    std::vector<Object*> out;
    const FocusScope* scope = activeScope();
    if (!scope) {
        return out;
    }
    for (const detail::UiNode& node : detail::collectUiNodes(scene_)) {
        if (!node.rect || !isCandidate(*node.object, *scope)) {
            continue;
        }
        // Only what can be seen: a scroll view's pages out of view and anything off the canvas are left out.
        const glm::vec2 c = node.rect->screenRect().center();
        if (node.clip.contains(c) && node.canvas->screenRect().contains(c)) {
            out.push_back(node.object);
        }
    }
    // Reading order: rows from the top (a row is as tall as half a button), left to right in each.
    std::stable_sort(out.begin(), out.end(), [](const Object* a, const Object* b) {
        const Rect ra = a->getComponent<RectTransform>()->screenRect();
        const Rect rb = b->getComponent<RectTransform>()->screenRect();
        const float row = 0.5f * std::min(ra.height, rb.height);
        if (std::abs(ra.center().y - rb.center().y) > row) {
            return ra.center().y > rb.center().y;
        }
        return ra.center().x < rb.center().x;
    });
    return out;
}

void FocusNavigator::focus(Object* button) {
    const FocusScope* scope = activeScope();
    if (button && scope && isCandidate(*button, *scope)) {
        focused_ = Handle<Object>(button);
    }
}

void FocusNavigator::settle(FocusScope* scope) {
    if (FocusScope* old = current_.get(); old && old != scope) {
        old->remembered = focused_;
    }
    current_ = Handle<FocusScope>(scope);
    focused_.reset();
    if (!scope) {
        return;
    }
    for (Object* choice : {scope->remembered.get(), scope->firstFocus()}) {
        if (choice && isCandidate(*choice, *scope)) {
            focused_ = Handle<Object>(choice);
            return;
        }
    }
    const std::vector<Object*> all = candidates();
    if (!all.empty()) {
        focused_ = Handle<Object>(all.front());
    }
}

FocusNavigator::Move FocusNavigator::readMove(Input& input) {
    struct Binding {
        Move move;
        std::string_view key;
        PadButton pad;
    };
    static constexpr Binding bindings[] = {{Move::Up, "Up", PadButton::DpadUp},
                                           {Move::Down, "Down", PadButton::DpadDown},
                                           {Move::Left, "Left", PadButton::DpadLeft},
                                           {Move::Right, "Right", PadButton::DpadRight}};
    const glm::vec2 stick = input.padStick();
    auto stickSays = [&](Move m) {
        if (std::max(std::abs(stick.x), std::abs(stick.y)) < stickThreshold) {
            return false;
        }
        const bool across = std::abs(stick.x) > std::abs(stick.y);
        switch (m) {
        case Move::Up:
            return !across && stick.y > 0.0f;
        case Move::Down:
            return !across && stick.y < 0.0f;
        case Move::Left:
            return across && stick.x < 0.0f;
        case Move::Right:
            return across && stick.x > 0.0f;
        case Move::None:
            break;
        }
        return false;
    };
    const double now = scene_.engine().time().unscaledTime();
    for (const Binding& b : bindings) {
        const bool stickNew = stickSays(b.move) && held_ != b.move;
        if (input.keyDown(b.key) || input.padDown(b.pad) || stickNew) {
            held_ = b.move;
            nextRepeat_ = now + repeatDelay;
            return b.move;
        }
    }
    for (const Binding& b : bindings) {
        if (b.move == held_ && (input.key(b.key) || input.pad(b.pad) || stickSays(b.move))) {
            if (now + 1e-9 >= nextRepeat_) {
                nextRepeat_ = now + repeatPeriod;
                return b.move;
            }
            return Move::None;
        }
    }
    held_ = Move::None;
    return Move::None;
}

void FocusNavigator::step(Move move) {
    Object* from = focused_.get();
    const std::vector<Object*> all = candidates();
    if (!from) {
        if (!all.empty()) {
            focused_ = Handle<Object>(all.front());
        }
        return;
    }
    const glm::vec2 dir = move == Move::Up     ? glm::vec2(0.0f, 1.0f)
                          : move == Move::Down ? glm::vec2(0.0f, -1.0f)
                          : move == Move::Left ? glm::vec2(-1.0f, 0.0f)
                                               : glm::vec2(1.0f, 0.0f);
    const glm::vec2 at = centreOf(*from);
    Object* best = nullptr;
    float bestScore = 0.0f;
    for (Object* o : all) {
        const glm::vec2 d = centreOf(*o) - at;
        const float along = glm::dot(d, dir);
        if (o == from || along < 1.0f) {
            continue;
        }
        const float side = std::abs(d.x * dir.y - d.y * dir.x);
        if (side > maxSideRatio * along) {
            continue; // far more aside than ahead: not that way
        }
        const float score = along + sidePenalty * side;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (best) {
        focused_ = Handle<Object>(best);
    }
}

void FocusNavigator::update(Input& input) {
    if (!started_) {
        started_ = true;
        visible_ = input.lastDevice() == InputDevice::Keys;
    }
    FocusScope* scope = activeScope();
    if (scope != current_.get() || !scope) {
        settle(scope);
    }
    if (!scope) {
        return;
    }
    if (Object* f = focused_.get(); !f || !isCandidate(*f, *scope)) {
        scope->remembered.reset();
        settle(scope);
    }
    if (input.lastDevice() == InputDevice::Touch) {
        visible_ = false;
    }
    // Focus shown or not, the back key always means back; without a back button it stays the game's.
    if (Object* back = scope->backButton(); back && takeKey(input, backKeys, PadButton::B)) {
        if (inSight(back)) {
            clickButton(back);
        }
        return;
    }
    const Move move = readMove(input);
    const bool press = takeKey(input, pressKeys, PadButton::A);
    if (move == Move::None && !press) {
        return;
    }
    if (!visible_) {
        // The first key after a touch only shows where the focus is.
        visible_ = true;
        return;
    }
    if (move != Move::None) {
        step(move);
    }
    if (press && inSight(focused_.get())) {
        clickButton(focused_.get());
    }
}

// Keys press only what a finger could: a button out of sight (the result screen's while its tally
// runs, before they come in) or greyed out takes the key and does nothing.
bool FocusNavigator::inSight(const Object* button) const {
    const std::vector<Object*> shown = candidates();
    return button && std::ranges::find(shown, button) != shown.end();
}

} // namespace platform
