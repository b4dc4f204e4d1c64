/*
 * Tracks a scene's canvases through handles, in the order they became active, and lists the usable
 * ones for drawing.
 */
#include "platform/ui/UiState.h"

#include "platform/ui/Canvas.h"

#include <algorithm>

namespace platform {

UiState::UiState(Scene& scene) {
    // Canvases that survived a scene load registered with the state of the previous scene.
    for (Canvas* canvas : scene.findObjectsOfType<Canvas>()) {
        if (canvas->isActiveAndEnabled()) {
            addCanvas(*canvas);
        }
    }
}

std::vector<Canvas*> UiState::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& h : canvases_) {
        if (Canvas* c = h.get(); c && c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    // Stability matters: canvases of equal sort order keep their order of registration.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    return out;
}

void UiState::addCanvas(Canvas& canvas) {
    // Removing an earlier entry first prevents duplicates and puts a reactivated canvas last among
    // its equals. Handles of destroyed canvases go too.
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h == &canvas; });
    canvases_.emplace_back(&canvas);
}

void UiState::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h == &canvas; });
}

} // namespace platform
