/*
 * Turns anchors, pivot and size into a rectangle and a Transform position, and maps between that
 * rectangle and the screen. Sizes are derived on demand from the parent's rectangle, while the
 * position lives both here and in the Transform. syncSelf reconciles the two, using the last
 * position it wrote to recognise a move made by game code. layout runs it from the canvas down,
 * and the screen queries call layout before they read the world matrix.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {
struct Affine2 {
    glm::mat2 linear{1.0f};
    glm::vec2 offset{0.0f};
};

Affine2 affineOf(const Transform& t) {
    const glm::mat4 m = t.localToWorld();
    return {glm::mat2(glm::vec2(m[0]), glm::vec2(m[1])), glm::vec2(m[3])};
}
} // namespace

void RectTransform::onCreate() {
    // The template's anchored position, if it set one, wins over the placement's local position.
    synced_ = false;
    // Must run before the pending flag is cleared, because the first sync reads it to choose
    // between the preset position and the Transform's.
    syncSelf();
    anchoredPending_ = false;
}

void RectTransform::stretch() {
    anchorMin_ = glm::vec2(0.0f);
    anchorMax_ = glm::vec2(1.0f);
    sizeDelta_ = glm::vec2(0.0f);
    setAnchoredPosition(glm::vec2(0.0f));
}

glm::vec2 RectTransform::anchoredPosition() const {
    layout();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    if (!object().created()) {
        anchoredPosition_ = p;
        anchoredPending_ = true;
        synced_ = false;
        return;
    }
    // A first sync still to come could replace p with the Transform's place, so it is done before
    // p is stored.
    if (!synced_) {
        layout();
    }
    // A game write of the Transform since the last layout is superseded by this position, so only
    // this object is placed; its parents are laid out when they are next asked or drawn (laying out
    // the whole chain here cost the most of a HUD that moves its marks every frame).
    anchoredPosition_ = p;
    // Taking the current place as our own last write stops syncSelf from reading it as a game move
    // and overwriting p.
    written_ = glm::vec2(transform().localPosition());
    syncSelf();
}

Rect RectTransform::parentRect() const {
    const Object* parent = object().parent();
    if (parent && parent == parentSeen_) {
        if (const Canvas* c = parentCanvas_.get()) {
            return c->rect();
        }
        if (const RectTransform* r = parentRect_.get()) {
            return r->rect();
        }
    }
    // Plain objects between UI objects pass their parent's rectangle on.
    for (const Object* p = parent; p; p = p->parent()) {
        if (Canvas* c = p->getComponent<Canvas>()) {
            // Only a component on the direct parent is remembered: the test above compares just
            // that pointer and would miss a change further up.
            if (p == parent) {
                parentSeen_ = parent;
                parentCanvas_ = Handle<Canvas>(c);
            }
            return c->rect();
        }
        if (RectTransform* r = p->getComponent<RectTransform>()) {
            if (p == parent) {
                parentSeen_ = parent;
                parentRect_ = Handle<RectTransform>(r);
            }
            return r->rect();
        }
    }
    // With no layout above, the parent is an empty rectangle at the origin, so the anchors drop
    // out and the size is sizeDelta alone.
    return {};
}

Rect RectTransform::rect() const {
    const Rect parent = parentRect();
    // Under a parent 1920 wide, anchors 0 to 1 with a delta of -40 give 1880, which a centred
    // pivot spreads from -940 to 940.
    const glm::vec2 size = parent.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const glm::vec2 lo = -pivot_ * size;
    return {lo.x, lo.y, size.x, size.y};
}

void RectTransform::syncSelf() const {
    const Rect parent = parentRect();
    const glm::vec2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    // In a centred parent 1920 wide, an anchor at 1 lies at x = -960 + 1920 = 960, and an anchored
    // x of -50 puts the pivot at 910.
    const glm::vec2 reference = parent.min() + parent.size() * anchorPoint;
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    const glm::vec2 placed(local);
    if (!synced_) {
        if (!anchoredPending_) {
            anchoredPosition_ = placed - reference;
        }
        synced_ = true;
    } else if (placed != written_) {
        // Moved by the game from 910 to 900, the object gets an anchored x of -60. When only the
        // parent's size changed, the anchored position stays and the object follows its anchor.
        anchoredPosition_ = placed - reference;
    }
    const glm::vec2 want = reference + anchoredPosition_;
    if (placed != want) {
        t.setLocalPosition(glm::vec3(want, local.z));
    }
    written_ = want;
}

Canvas* RectTransform::canvas() const {
    for (const Object* o = object().parent(); o; o = o->parent()) {
        if (Canvas* c = o->getComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

void RectTransform::layout() const {
    std::vector<const RectTransform*> chain;
    for (const Object* o = &object(); o; o = o->parent()) {
        // A canvas ends the walk before its own object's RectTransform is looked at, since the
        // canvas drives that Transform.
        if (Canvas* c = o->getComponent<Canvas>()) {
            c->refresh();
            break;
        }
        if (const RectTransform* r = o->getComponent<RectTransform>()) {
            chain.push_back(r);
        }
    }
    // The chain was gathered child first, so it runs backwards to place parents before children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->syncSelf();
    }
}

Rect RectTransform::screenRect() const {
    layout();
    const Affine2 a = affineOf(transform());
    const Rect r = rect();
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    // Rotation can make any corner the outermost, so all four are mapped: a 100 x 100 square
    // turned by 45 degrees has bounds about 141 wide.
    for (const glm::vec2 corner :
         {r.min(), r.max(), glm::vec2(r.x, r.y + r.height), glm::vec2(r.x + r.width, r.y)}) {
        const glm::vec2 p = a.linear * corner + a.offset;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

std::optional<glm::vec2> RectTransform::screenToLocal(glm::vec2 screen) const {
    if (!canvas()) {
        return std::nullopt;
    }
    layout();
    const Affine2 a = affineOf(transform());
    const float det = glm::determinant(a.linear);
    // A scale of zero on either axis flattens the rectangle, and the matrix then has no inverse.
    if (std::abs(det) < 1e-12f) {
        return std::nullopt;
    }
    return glm::inverse(a.linear) * (screen - a.offset);
}

bool RectTransform::containsScreenPoint(glm::vec2 screen) const {
    const auto local = screenToLocal(screen);
    // Testing in local space leaves out the empty corners that the screen bounds of a rotated
    // object include.
    return local && rect().contains(*local);
}

std::optional<glm::vec2> screenPointToLocal(const RectTransform& rect, glm::vec2 screen) {
    return rect.screenToLocal(screen);
}

} // namespace platform
