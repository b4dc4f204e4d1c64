#pragma once

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/ui/Text.h"

#include <string>
#include <string_view>

/// The shop's small view steps: show or hide a part, write a label. A part the scene left out is
/// skipped, as every reference of the shop may be empty.
namespace shopview {

inline void show(const platform::Handle<platform::Object>& o, bool visible) {
    if (o) {
        o->setActive(visible);
    }
}

inline void show(const platform::Handle<platform::Text>& label, bool visible) {
    if (label) {
        label->object().setActive(visible);
    }
}

inline void write(platform::Handle<platform::Text>& label, std::string_view text) {
    if (label) {
        label->setText(std::string(text));
    }
}

inline void write(platform::Handle<platform::Text>& label, int value) {
    write(label, std::to_string(value));
}

/// Child `index` of a tank card (0 the tank picture, 1 the lock), or null.
inline platform::Object* cardPart(const platform::Handle<platform::Object>& card, std::size_t index) {
    if (!card || card->children().size() <= index) {
        return nullptr;
    }
    return card->children()[index];
}

} // namespace shopview
