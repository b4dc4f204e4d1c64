/*
 * Makes the templates for the battle's brief effects and pop-ups. Each public function prepares
 * what its copies have in common, then returns a function that dresses an empty object with a
 * name, a look and the component that drives it. The animated effects share oneClip and
 * addPicture, the two pop-ups share popup, and shakingTemplate wraps any other template. The
 * returned functions own copies of their settings, so they can be kept and run after the
 * definition passed in is gone.
 */
#include "content/EffectTemplates.h"

#include "combat/DestroyEffect.h"
#include "combat/DestroyPoint.h"
#include "combat/Shield.h"
#include "combat/spawnEffect.h"
#include "content/SortingLayers.h"
#include "platform/Animator.h"
#include "platform/Color.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ShakeOnAppear.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

namespace {

// Builds a controller with a single state and no rules. Frame names count from 0, so "explosion"
// with 5 frames uses explosion_0 to explosion_4.
std::shared_ptr<const platform::AnimatorController> oneClip(const std::string& name, int frames, float fps,
                                                            bool loop) {
    platform::AnimationClip clip;
    for (int i = 0; i < frames; ++i) {
        clip.frames.push_back(name + "_" + std::to_string(i));
    }
    clip.framesPerSecond = fps;
    clip.loop = loop;
    platform::AnimatorController c;
    c.states.push_back({name, std::move(clip)});
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

// The renderer starts on the first frame's sprite, and the animator's look is shared, not copied.
void addPicture(platform::Object& o, const std::string& first,
                const std::shared_ptr<const platform::AnimatorController>& look) {
    o.addComponent<platform::SpriteRenderer>(first).setSortingLayer(sorting::effects);
    o.addComponent<platform::Animator>(look);
}

platform::Template popup(const EffectDef& def, const std::string& name, platform::Color colour) {
    // Copies def, name and colour, since def may be a temporary made from the default argument.
    return [=](platform::Object& o) {
        o.setName(name);
        auto& rect = o.addComponent<platform::RectTransform>();
        rect.setSizeDelta({120.0f, 40.0f});
        rect.setPivot(def.popupPivot);
        auto& text = o.addComponent<platform::Text>();
        text.setFontSize(def.popupFontSize);
        text.setBold(true);
        text.setColor(colour);
        text.setOutline(2.0f, platform::Color::black());
        o.addComponent<DestroyPoint>();
    };
}

} // namespace

platform::Template spawnFlashTemplate(const EffectDef& def) {
    // Built once outside the returned function, so the objects made from one template share this
    // controller.
    const auto look = oneClip("spawn", 4, def.spawnFramesPerSecond, true);
    return [=](platform::Object& o) {
        o.setName("SpawnEffect");
        addPicture(o, "spawn_0", look);
        o.addComponent<spawnEffect>();
    };
}

platform::Template tankExplosionTemplate(const EffectDef& def) {
    const auto look = oneClip("explosion", 5, def.explosionFramesPerSecond, false);
    return [=](platform::Object& o) {
        o.setName("DeadEffect");
        // Only x and y grow; z stays at 1 for the flat picture.
        o.transform().setLocalScale(glm::vec3(def.explosionScale, def.explosionScale, 1.0f));
        addPicture(o, "explosion_0", look);
        o.addComponent<DestroyEffect>().count = 0;
    };
}

platform::Template shieldTemplate(const EffectDef& def) {
    const auto look = oneClip("shield", 2, def.shieldFramesPerSecond, true);
    return [=](platform::Object& o) {
        o.setName("Shield");
        addPicture(o, "shield_0", look);
        o.addComponent<Shield>();
    };
}

platform::Template shakingTemplate(platform::Template effect, const ShakeDef& def) {
    return [effect = std::move(effect), def](platform::Object& o) {
        // The wrapped template runs first and builds the object as usual; the shake is an extra
        // component on that same object.
        effect(o);
        auto& shake = o.addComponent<ShakeOnAppear>();
        shake.strength = def.strength;
        shake.seconds = def.seconds;
    };
}

platform::Template scorePopupTemplate(const EffectDef& def) {
    return popup(def, "PointPopup", platform::Color::white());
}

platform::Template coinPopupTemplate(const EffectDef& def) {
    return popup(def, "CoinPopup", platform::Color::bytes(255, 214, 64));
}

} // namespace content
