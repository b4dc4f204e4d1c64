#include "content/ShotTemplates.h"

#include "combat/Bot.h"
#include "combat/BotBullet.h"
#include "combat/Bullet.h"
#include "combat/BulletExplore.h"
#include "combat/BulletExploreBot.h"
#include "combat/exploreEffect.h"
#include "content/Layers.h"
#include "content/SortingLayers.h"
#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

#include <algorithm>
#include <memory>

namespace content {

namespace {

platform::BoxColliderDef sensor(glm::vec2 size, std::uint16_t category, std::uint16_t mask) {
    platform::BoxColliderDef box;
    box.size = size;
    box.isTrigger = true;
    box.category = category;
    box.mask = mask;
    return box;
}

/// The box through which a shot meets the other side's shots. Sensors have no continuous collision,
/// so two shots closing head-on meet only if some physics step finds them overlapping: each step
/// brings them (player's speed + enemy's speed) x step closer, and two reaches that together are
/// longer than that cannot step past each other, whatever the frame rate. Its length follows the
/// scene's physics step, so a finer or coarser step keeps the rule.
platform::BoxColliderDef reachBox(const ShotDef& def, platform::Object& o, std::uint16_t category,
                                  std::uint16_t mask) {
    const float closing = (def.speed + Bot::shotSpeed) * o.engine().time().fixedDeltaTime();
    return sensor({def.size.x, std::max(def.size.y, closing / 2.0f + def.reachMargin)}, category, mask);
}

std::shared_ptr<const platform::AnimatorController> blastAnimator(float fps) {
    platform::AnimatorController c;
    c.states.push_back({"blast", {{"blast_0", "blast_1", "blast_2", "blast_3"}, fps, true}});
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

/// The picture and removal every blast shares: it goes after one play of its animation, whether or
/// not it touched anything.
void addBlastPicture(platform::Object& o, const std::shared_ptr<const platform::AnimatorController>& look) {
    auto& sprite = o.addComponent<platform::SpriteRenderer>("blast_0");
    sprite.setSortingLayer(sorting::effects);
    o.addComponent<platform::Animator>(look);
    o.addComponent<exploreEffect>().timeLive = 1.0f;
}

// The shot's picture and its trail, a child hanging back from the shot's centre: the shot turns
// with its tank, so the trail always points the way it came from.
void addShotPicture(platform::Object& o, const char* sprite, const char* trail) {
    o.addComponent<platform::SpriteRenderer>(sprite).setSortingLayer(sorting::shots);
    platform::Object& tail = o.scene().createChild(o, "Trail");
    auto& t = tail.addComponent<platform::SpriteRenderer>(trail);
    t.setSortingLayer(sorting::shots);
    t.setOrder(-1);
}

} // namespace

platform::Template playerShotTemplate(const ShotDef& def) {
    const platform::Template blast = playerBlastTemplate();
    return [=](platform::Object& o) {
        o.setName("Bullet");
        o.setTag("Bullet");
        o.addComponent<platform::Body>();
        o.addComponent<platform::BoxCollider>(sensor(def.size, layers::playerShot, layers::playerShotMask));
        o.addComponent<platform::BoxCollider>(
            reachBox(def, o, layers::playerShotReach, layers::enemyShotReach));
        addShotPicture(o, def.playerSprite, def.playerTrail);
        auto& b = o.addComponent<Bullet>();
        b.speed = def.speed;
        b.explore_bullet_effect = blast;
    };
}

platform::Template enemyShotTemplate(const ShotDef& def) {
    const platform::Template blast = enemyBlastTemplate();
    return [=](platform::Object& o) {
        o.setName("BotBullet");
        o.addComponent<platform::Body>();
        o.addComponent<platform::BoxCollider>(sensor(def.size, layers::enemyShot, layers::enemyShotMask));
        o.addComponent<platform::BoxCollider>(
            reachBox(def, o, layers::enemyShotReach, layers::playerShotReach));
        addShotPicture(o, def.enemySprite, def.enemyTrail);
        o.addComponent<BotBullet>().explore_bullet_effect = blast;
    };
}

platform::Template playerBlastTemplate(const BlastDef& def) {
    const auto look = blastAnimator(def.framesPerSecond);
    return [=](platform::Object& o) {
        o.setName("BulletExplore");
        // A blast that sat still as a plain collider would join the static body and meet no tile.
        o.addComponent<platform::Body>();
        o.addComponent<platform::BoxCollider>(
            sensor(def.playerSize, layers::playerShot, layers::playerBlastMask));
        addBlastPicture(o, look);
        o.addComponent<BulletExplore>();
    };
}

platform::Template enemyBlastTemplate(const BlastDef& def) {
    const auto look = blastAnimator(def.framesPerSecond);
    return [=](platform::Object& o) {
        o.setName("BulletExploreBot");
        o.addComponent<platform::Body>();
        o.addComponent<platform::BoxCollider>(
            sensor(def.enemySize, layers::enemyShot, layers::enemyBlastMask));
        addBlastPicture(o, look);
        o.addComponent<BulletExploreBot>();
    };
}

} // namespace content
