#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

/// Templates of the battle's short-lived pictures: the spawn flash, the tank explosion, the shield
/// bubble, and the score and coin pop-ups of the battle screen.
namespace content {

struct EffectDef {
    /// The four-frame spawn sparkle plays at 6 frames a second; it goes after one and a half plays,
    /// 1 s, just as the tank it announces appears.
    float spawnFramesPerSecond = 6.0f;
    /// The five-frame explosion plays once at 10 frames a second and goes after 0.5 s (DestroyEffect
    /// with `count` 0).
    float explosionFramesPerSecond = 10.0f;
    /// A tank's explosion is drawn at 1.75 times its 32-pixel picture: bigger than the tank, so a
    /// kill reads at a glance even at the wide view.
    float explosionScale = 1.75f;
    /// The shield bubble's two frames shimmer at 8 frames a second.
    float shieldFramesPerSecond = 8.0f;
    /// Pop-up text, reference pixels (the pop-up is drawn at 1.5 times this).
    float popupFontSize = 22.0f;
    /// Where the pop-up stands over the point it is shown at: its pivot under its own rectangle, so
    /// the number floats above the explosion instead of covering it.
    glm::vec2 popupPivot{0.5f, -0.8f};
};

/// A short screen shake, for the blasts that end a life or a base: strong enough to feel, too short
/// to lose the tank in.
struct ShakeDef {
    float strength = 0.10f; ///< world units, at its start; it fades to nothing
    float seconds = 0.35f;
};

/// `effect` that also shakes the screen when it appears (unless the player has shakes off).
platform::Template shakingTemplate(platform::Template effect, const ShakeDef& def = {});

/// The spawn flash (spawnEffect), made a child of the tank that appears.
platform::Template spawnFlashTemplate(const EffectDef& def = {});
/// The explosion a tank leaves where it died (DestroyEffect, short life).
platform::Template tankExplosionTemplate(const EffectDef& def = {});
/// The shield bubble over the player's tank (Shield).
platform::Template shieldTemplate(const EffectDef& def = {});
/// A score pop-up: a text label with DestroyPoint, gone after 1 s; its creator writes the number.
platform::Template scorePopupTemplate(const EffectDef& def = {});
/// A coin pop-up, the same in the coin colour.
platform::Template coinPopupTemplate(const EffectDef& def = {});

} // namespace content
