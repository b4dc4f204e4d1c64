#pragma once

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Scene.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

class FocusScope;
class Input;

/// The keyboard and controller focus of a scene (get it with `scene.service<FocusNavigator>()`).
/// It acts only while a FocusScope is active, inside the scope that became active last:
/// - arrows, the d-pad or the left stick move the focus to the nearest interactable button in that
///   direction (at most twice as far aside as ahead) among those on screen; held, they repeat;
/// - Return, Keypad Enter, Space or A click the focused button, as a tap would;
/// - Escape or B click the scope's back button, when it has one;
/// a button out of sight or greyed out is never clicked by a key: the key is taken and does nothing.
/// The focus is drawn only while the player steers by keys: a touch hides it, and the first key
/// after that only shows it again. Every key it acts on is taken from the game for the rest of its
/// press (Input::swallowKey), so a battle's own keys never act on it twice. It runs at the UI input
/// stage on unscaled time, so it works while the game is paused.
class FocusNavigator final : public SceneService {
public:
    explicit FocusNavigator(Scene& scene) : scene_(scene) {}

    /// The focused button (empty when no scope is active or it holds no button).
    Object* focused() const { return focused_.get(); }
    /// Whether the focus is drawn.
    bool visible() const { return visible_ && focused_; }
    /// Moves the focus to a button of the active scope; ignored for anything else.
    void focus(Object* button);
    /// The scope that holds the focus now, if any.
    FocusScope* activeScope() const;

    /// The buttons the focus may go to now: active, interactable and on screen inside the active
    /// scope (not inside another active scope nested in it), in reading order.
    std::vector<Object*> candidates() const;

    /// UI layer: one frame of keys; before the touches of that frame.
    void update(Input& input);
    /// FocusScope only.
    void addScope(FocusScope& scope);
    void removeScope(FocusScope& scope);

private:
    enum class Move { None, Up, Down, Left, Right };
    Move readMove(Input& input);
    void step(Move move);
    bool isCandidate(const Object& o, const FocusScope& scope) const;
    bool inSight(const Object* button) const;
    void settle(FocusScope* scope);

    Scene& scene_;
    std::vector<Handle<FocusScope>> scopes_;
    unsigned long long activations_ = 0;
    Handle<FocusScope> current_;
    Handle<Object> focused_;
    bool visible_ = false;
    bool started_ = false;
    Move held_ = Move::None;
    double nextRepeat_ = 0.0;
};

} // namespace platform
