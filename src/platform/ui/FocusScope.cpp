/*
 * Keeps the scope's back and first buttons as handles, and joins the scene's FocusNavigator on
 * enable, which makes a re-enabled scope the newest.
 */
#include "platform/ui/FocusScope.h"

#include "platform/Object.h"
#include "platform/ui/FocusNavigator.h"

namespace platform {

void FocusScope::setBackButton(Object* button) {
    back_ = Handle<Object>(button);
}

void FocusScope::setFirstFocus(Object* button) {
    first_ = Handle<Object>(button);
}

void FocusScope::onEnable() {
    scene().service<FocusNavigator>().addScope(*this);
}

void FocusScope::onDisable() {
    scene().service<FocusNavigator>().removeScope(*this);
}

} // namespace platform
