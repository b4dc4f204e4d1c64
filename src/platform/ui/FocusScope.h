#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace platform {

class Object;

/// Marks a region that the keyboard and controller focus moves in: a whole screen (put it on the
/// canvas) or a modal panel (put it on the panel's root). While several scopes are active, the one
/// that became active last holds the focus and keeps it to its own buttons, so a panel opened over a
/// screen confines the focus until it closes; the screen's scope then gets back the button it had.
/// A scope with no button in it (a loading overlay) holds the focus on nothing.
/// The scene's FocusNavigator does the moving; a scene without an active scope ignores the keys.
class FocusScope final : public Component {
public:
    /// The button that Escape or B presses (the screen's "Home", a panel's "Back"); none by default,
    /// and then those keys do nothing here.
    void setBackButton(Object* button);
    Object* backButton() const { return back_.get(); }
    /// The button the focus starts on; by default the first one in reading order.
    void setFirstFocus(Object* button);
    Object* firstFocus() const { return first_.get(); }

    /// Navigator only: the button focused in this scope last, and the order scopes became active in.
    Handle<Object> remembered;
    unsigned long long activatedAt = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Handle<Object> back_;
    Handle<Object> first_;
};

} // namespace platform
