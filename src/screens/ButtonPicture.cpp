/*
 * Tries the child first; an "Icon" without an image component falls through to the button's own
 * image.
 */
#include "screens/ButtonPicture.h"

#include "platform/Object.h"
#include "platform/ui/UiImage.h"

namespace screens {

platform::UiImage* buttonPicture(platform::Object& button) {
    if (platform::Object* icon = button.findChild("Icon")) {
        if (auto* image = icon->getComponent<platform::UiImage>()) {
            return image;
        }
    }
    return button.getComponent<platform::UiImage>();
}

} // namespace screens
