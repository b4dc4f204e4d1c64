#include "content/TankTemplates.h"

#include "combat/Bot.h"
#include "combat/HitFlash.h"
#include "combat/Player.h"
#include "content/EffectTemplates.h"
#include "content/Layers.h"
#include "content/ShotTemplates.h"
#include "content/SortingLayers.h"
#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <memory>
#include <string>

namespace content {

namespace {

// The treads alternate their two frames while the tank moves.
constexpr float treadFramesPerSecond = 10.0f;

platform::AnimationClip treads(const std::string& look) {
    return {{look + "_0", look + "_1"}, treadFramesPerSecond, true};
}

platform::AnimationClip still(const std::string& look) {
    return {{look + "_0"}, treadFramesPerSecond, true};
}

/// A still and a moving state for one look, entered while `when` holds.
void addLook(platform::AnimatorController& c, const std::string& look,
             const std::function<bool(const platform::Animator&)>& when) {
    c.states.push_back({look + "_move", treads(look)});
    c.states.push_back({look + "_still", still(look)});
    c.rules.push_back(
        {look + "_move", [when](const platform::Animator& a) { return when(a) && a.getBool("isMoving"); }});
    c.rules.push_back({look + "_still", when});
}

// Levels above 4 keep the level-4 look; 0 and below show level 1.
std::shared_ptr<const platform::AnimatorController> playerAnimator(int model) {
    platform::AnimatorController c;
    const std::string family = "player_m" + std::to_string(model) + "_l";
    addLook(c, family + "1", [](const platform::Animator& a) { return a.getInteger("tankLevel") <= 1; });
    addLook(c, family + "2", [](const platform::Animator& a) { return a.getInteger("tankLevel") == 2; });
    addLook(c, family + "3", [](const platform::Animator& a) { return a.getInteger("tankLevel") == 3; });
    addLook(c, family + "4", [](const platform::Animator& a) { return a.getInteger("tankLevel") >= 4; });
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

// Types 1 to 3 show red while they carry an item. The armoured type shows its full armour while
// "isSpecial" holds (from its first tick to its first hit) and then the armour it has left.
std::shared_ptr<const platform::AnimatorController> botAnimator(int type) {
    platform::AnimatorController c;
    const std::string family = "bot" + std::to_string(type);
    if (type == 4) {
        addLook(c, "bot4_hp4", [](const platform::Animator& a) { return a.getBool("isSpecial"); });
        addLook(c, "bot4_hp1", [](const platform::Animator& a) { return a.getInteger("tankLevel") <= 1; });
        addLook(c, "bot4_hp2", [](const platform::Animator& a) { return a.getInteger("tankLevel") == 2; });
        addLook(c, "bot4_hp3", [](const platform::Animator& a) { return a.getInteger("tankLevel") == 3; });
        addLook(c, "bot4_hp4", [](const platform::Animator& a) { return a.getInteger("tankLevel") >= 4; });
    } else {
        addLook(c, family + "_carrier", [](const platform::Animator& a) { return a.getBool("isSpecial"); });
        addLook(c, family, [](const platform::Animator&) { return true; });
    }
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

int playerModel(platform::Object& o) {
    const int model = SaveStore(o.engine().prefs()).getInt(SaveKeys::modeTank, SaveKeys::modeTankDefault);
    return model >= 1 && model <= 3 ? model : 1;
}

platform::Object& addFirePoint(platform::Object& tank, float ahead) {
    platform::Object& point = tank.scene().createChild(tank, "FirePoint");
    point.transform().setLocalPosition({0.0f, ahead, 0.0f});
    return point;
}

} // namespace

platform::Template playerTemplate(const PlayerTankDef& def) {
    // One controller per model, shared by every tank built from this template.
    std::array<std::shared_ptr<const platform::AnimatorController>, 3> looks{
        playerAnimator(1), playerAnimator(2), playerAnimator(3)};
    const platform::Template shot = playerShotTemplate();
    const platform::Template bubble = shieldTemplate();
    const platform::Template flash = spawnFlashTemplate();
    const platform::Template explosion = shakingTemplate(tankExplosionTemplate());
    return [=](platform::Object& o) {
        o.setName("Player");
        o.setTag("Player");
        const int model = playerModel(o);
        o.addComponent<platform::Body>();
        platform::BoxColliderDef box;
        box.size = def.colliderSize;
        box.category = layers::playerTank;
        box.mask = layers::playerTankMask;
        o.addComponent<platform::BoxCollider>(box);
        auto& sprite = o.addComponent<platform::SpriteRenderer>("player_m" + std::to_string(model) + "_l1_0");
        sprite.setSortingLayer(sorting::tanks);
        o.addComponent<platform::Animator>(looks[static_cast<std::size_t>(model - 1)]);
        auto& p = o.addComponent<Player>();
        p.distanceStep = def.distanceStep;
        p.numOfSteps = p.numOfSteps_ = def.numOfSteps;
        p.velocityValue = def.distanceStep / def.numOfSteps;
        p.fireTimeDelay = p.fireTimeDelay_ = def.fireTimeDelay;
        p.dame = def.dame;
        p.isCollision = def.isCollision;
        p.blockMask = def.blockMask;
        p.blinkColor = def.blinkColor;
        p.bullet = shot;
        p.shield = bubble;
        p.reSpawnEffect = flash;
        p.DeadEffect = explosion;
        p.firePoint = addFirePoint(o, def.firePointAhead).handle();
    };
}

BotTankDef botDef(int type) {
    BotTankDef d;
    switch (type) {
    case 2: // fast: twice the plain tank's speed, same gun
        d.botType = 2;
        d.numOfSteps = 3;
        d.pointForKill = 200;
        break;
    case 3: // rapid-firing: plain speed, fires three times as often once it sees the player
        d.botType = 3;
        d.numOfSteps = 5;
        d.fireTimeDelay = 0.35f;
        d.pointForKill = 300;
        break;
    case 4: // armoured: slow, four shots, its colour shows the armour left
        d.botType = 4;
        // A square shot is two hits, the shot's and its blast's: 7 takes four shots (7, 5, 3, 1,
        // gone), and its look drops at the second and third (armour 3, then 1). A shot that only
        // grazes it with its blast takes one.
        d.live = 7.0f;
        d.numOfSteps = 8;
        d.fireTimeDelay = 0.8f;
        d.pointForKill = 400;
        d.tankLevel = 4;
        d.hitFlash = "bot4_flash";
        break;
    default: // plain
        break;
    }
    return d;
}

namespace {

// After the Bot, which takes the hit first: the flash shows only for a hit the tank survives.
void addHitFlash(platform::Object& o, const char* sprite) {
    platform::Object& over = o.scene().createChild(o, "HitFlash");
    auto& s = over.addComponent<platform::SpriteRenderer>(sprite);
    s.setSortingLayer(sorting::tanks);
    s.setOrder(1);
    s.setColor({1.0f, 1.0f, 1.0f, 0.85f});
    s.setVisible(false);
    o.addComponent<HitFlash>().flash = platform::handleOf(s);
}

} // namespace

platform::Template botTemplate(int type) {
    return botTemplate(botDef(type));
}

platform::Template botTemplate(const BotTankDef& def) {
    const int type = def.botType >= 1 && def.botType <= 4 ? def.botType : 1;
    const auto look = botAnimator(type);
    const platform::Template shot = enemyShotTemplate();
    const platform::Template flash = spawnFlashTemplate();
    const platform::Template explosion = tankExplosionTemplate();
    return [=](platform::Object& o) {
        o.setName("Bot_" + std::to_string(def.botType));
        o.setTag("Bot");
        o.addComponent<platform::Body>();
        platform::BoxColliderDef solid;
        solid.size = def.colliderSize;
        solid.category = layers::enemyTank;
        solid.mask = layers::enemyTankMask;
        auto& collision = o.addComponent<platform::BoxCollider>(solid);
        platform::BoxColliderDef sensor;
        sensor.size = def.sensorSize;
        sensor.isTrigger = true;
        sensor.category = layers::enemyTank;
        sensor.mask = layers::enemySensorMask;
        auto& trigger = o.addComponent<platform::BoxCollider>(sensor);
        // Off until the tank appears, so a tank still in its spawn flash meets nothing.
        collision.setEnabled(false);
        trigger.setEnabled(false);
        auto& sprite = o.addComponent<platform::SpriteRenderer>(
            type == 4 ? "bot4_hp4_0" : "bot" + std::to_string(type) + "_0");
        sprite.setSortingLayer(sorting::tanks);
        sprite.setVisible(false);
        // The controller's own starting value, as an animation controller keeps one for each
        // parameter: the armoured tank never sets "tankLevel" itself until a hit leaves it below
        // 4 hit points, and read as 0 it would show its last armour from the first hit on.
        o.addComponent<platform::Animator>(look).setInteger("tankLevel", def.tankLevel);
        auto& b = o.addComponent<Bot>();
        b.botType = def.botType;
        b.live = def.live;
        b.numOfSteps = def.numOfSteps;
        b.fireTimeDelay = def.fireTimeDelay;
        b.pointForKill = def.pointForKill;
        b.tankLevel = def.tankLevel;
        b.distanceStep = def.distanceStep;
        b.velocityValue = def.distanceStep / static_cast<float>(def.numOfSteps);
        b.blockMask = def.blockMask;
        b.sightMask = def.sightMask;
        b.collision = platform::handleOf(collision);
        b.trigger = platform::handleOf(trigger);
        b.bullet = shot;
        b.reSpawnEffect = flash;
        b.DeadEffect = explosion;
        b.firePoint = addFirePoint(o, def.firePointAhead).handle();
        if (def.hitFlash != nullptr) {
            addHitFlash(o, def.hitFlash);
        }
    };
}

} // namespace content
