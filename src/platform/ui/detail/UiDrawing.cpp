/*
 * Draws a scene's whole user interface in one pass: the nodes in the order collectUiNodes gives
 * them, then the focus frame, then the immediate-mode labels, each layer over the one before.
 * drawUi opens the pass on both texture caches, lets a short-lived UiPainter do the drawing, and
 * closes the pass afterwards so that unused textures are given back. The helpers work out
 * rectangles, tints and clips, and leave pixels to the painter.
 */
#include "platform/Engine.h"
#include "platform/detail/RendererImpl.h"
#include "platform/detail/UiHooks.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Gui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/detail/ScaledPieces.h"
#include "platform/ui/detail/TextCache.h"
#include "platform/ui/detail/UiPainter.h"
#include "platform/ui/detail/UiTree.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

void drawNode(detail::UiPainter& painter, const detail::UiNode& node) {
    const detail::Quad q = detail::Quad::of(*node.rect);
    // A fully faded node returns before its clip is set, which is harmless because every drawing
    // step sets its own clip first.
    if (node.alpha <= 0.0f) {
        return;
    }
    painter.clip(node.clip);
    if (const UiImage* image = node.object->getComponent<UiImage>(); image && image->enabled()) {
        Color tint = Color::white();
        // A button that cannot be used swaps the white tint for its disabled one; the node's alpha
        // is multiplied in afterwards, so the fade applies in both cases.
        if (const Button* button = node.object->getComponent<Button>(); button && !button->interactable()) {
            tint = button->disabledTint();
        }
        tint.a *= node.alpha;
        painter.image(q, *image, tint);
    }
    if (const Text* text = node.object->getComponent<Text>(); text && text->enabled()) {
        Color color = text->color();
        Color outline = text->outlineColor();
        color.a *= node.alpha;
        outline.a *= node.alpha;
        painter.text(q, text->text(), text->fontSize(), color, text->alignment(), text->bold(),
                     text->outlineWidth(), outline);
    }
}

// The focus frame: a hollow gold ring round the button, pulsing gently.
constexpr const char* focusSprite = "focus_frame";
constexpr glm::vec4 focusBorder{5.0f, 5.0f, 5.0f, 5.0f};
constexpr float focusBorderScale = 3.0f; // reference pixels per sprite pixel
constexpr float focusMargin = 14.0f;     // reference pixels outside the button
constexpr double focusPulsePerSecond = 1.5;

void drawFocus(detail::UiPainter& painter, const detail::UiNode& node, double seconds) {
    detail::Quad q = detail::Quad::of(*node.rect);
    // The margin follows the node's scale. At scale 2 it is 28 screen pixels a side, so a 100 x 40
    // button gets a 156 x 96 frame.
    const glm::vec2 grow = focusMargin * q.scale;
    q.min -= grow;
    q.size += 2.0f * grow;
    UiImage frame(focusSprite);
    frame.setBorder(focusBorder);
    frame.setBorderScale(focusBorderScale);
    // The sine is moved into 0..1, which keeps the frame's alpha between 0.7 and 1.0, at 1.5
    // pulses a second.
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(seconds * focusPulsePerSecond * 6.2831853));
    painter.clip(node.clip);
    painter.image(q, frame, Color{1.0f, 1.0f, 1.0f, 0.7f + 0.3f * pulse});
}

void drawLabels(detail::UiPainter& painter, const Gui& gui, float screenHeight) {
    // A width of 2e9 lies above the painter's limit for real clips, so this removes whatever clip
    // the last node or the focus frame left behind.
    painter.clip(Rect{-1e9f, -1e9f, 2e9f, 2e9f});
    for (const GuiLabel& label : gui.labels()) {
        detail::Quad q;
        // Immediate-mode rectangles are measured from the top-left corner, y down.
        q.min = {label.rect.x, screenHeight - (label.rect.y + label.rect.w)};
        q.size = {label.rect.z, label.rect.w};
        painter.text(q, label.text, static_cast<float>(label.fontSize), label.color, label.alignment, false,
                     0.0f, Color::black());
    }
}

} // namespace

void drawUi(Scene& scene, Renderer::Impl& r) {
    if (!r.renderer) {
        return;
    }
    auto& cache = scene.service<detail::TextCache>();
    auto& pieces = scene.service<detail::ScaledPieces>();
    // Pixel copies cost memory and a read back, so they are requested just when the software
    // renderer can use them for direct blending.
    const bool keep = r.software && r.blend.enabled();
    cache.beginFrame(r.renderer, r.epoch, keep);
    pieces.beginFrame(r.renderer, r.epoch, keep);
    {
        // The enclosing block ends the painter's life before endFrame, so its clip and atlas tint
        // are reset before textures are dropped.
        detail::UiPainter painter(r.renderer, r.atlas.loaded() ? r.atlas.texture(0) : nullptr,
                                  scene.engine().sprites(), cache, r.software ? &pieces : nullptr, r.blend,
                                  r.flat, scene.engine().log());
        const FocusNavigator& focus = scene.service<FocusNavigator>();
        const Object* focused = focus.visible() ? focus.focused() : nullptr;
        const detail::UiNode* focusedNode = nullptr;
        const std::vector<detail::UiNode> nodes = detail::collectUiNodes(scene);
        for (const detail::UiNode& node : nodes) {
            if (node.rect) {
                drawNode(painter, node);
                if (node.object == focused) {
                    // Points into nodes, which must not change until the frame is drawn. Drawing
                    // waits for the loop to end so that later nodes cannot cover the ring.
                    focusedNode = &node;
                }
            }
        }
        if (focusedNode) {
            drawFocus(painter, *focusedNode, scene.engine().time().unscaledTime());
        }
        SDL_Rect band{0, 0, 0, 0};
        SDL_RenderGetViewport(r.renderer, &band);
        drawLabels(painter, scene.service<Gui>(), static_cast<float>(band.h));
    }
    cache.endFrame();
    pieces.endFrame();
    r.stats.directBlends = r.blend.takeCount();
}

} // namespace platform
