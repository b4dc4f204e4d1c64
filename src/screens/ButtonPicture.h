#pragma once

namespace platform {
class Object;
class UiImage;
} // namespace platform

namespace screens {

/// The image that shows a button's picture: its child "Icon" when it has one (the button's own image
/// is then its frame), else its own image; null when it has neither.
platform::UiImage* buttonPicture(platform::Object& button);

} // namespace screens
