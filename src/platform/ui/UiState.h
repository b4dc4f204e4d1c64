#pragma once

#include "platform/Handle.h"
#include "platform/Object.h"
#include "platform/Scene.h"

#include <vector>

namespace platform {

class Canvas;

/// The UI state of a scene (get it with `scene.service<UiState>()`): the currently selected UI
/// object and the scene's active canvases. It is made fresh with every scene load.
class UiState final : public SceneService {
public:
    explicit UiState(Scene& scene);

    /// The UI object whose button was pressed last (empty before any press or once it is destroyed).
    /// Screens that handle a whole group of buttons in one operation read its name.
    Handle<Object> selected() const { return selected_; }
    void setSelected(Handle<Object> object) { selected_ = object; }

    /// Active canvases in drawing order: lower sort order first, then the order they became active.
    std::vector<Canvas*> canvases() const;
    /// Canvas only: registration as it becomes active and inactive.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    Handle<Object> selected_;
    std::vector<Handle<Canvas>> canvases_;
};

} // namespace platform
