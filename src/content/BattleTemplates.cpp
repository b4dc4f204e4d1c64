/*
 * Makes the templates for the battle's item, game-over label, sound board and manager. Each call
 * returns a function that later turns an empty object into the finished thing by naming it, adding
 * components and filling their fields. The manager's template nests the others: it stores the
 * enemy, item, pop-up and label templates, so the manager can create those objects during the
 * battle.
 */
#include "content/BattleTemplates.h"

#include "battle/GameManager.h"
#include "battle/Itiem.h"
#include "combat/SoundManager.h"
#include "content/EffectTemplates.h"
#include "content/Layers.h"
#include "content/SortingLayers.h"
#include "content/TankTemplates.h"
#include "screens/GameOverLable.h"

#include "platform/Animator.h"
#include "platform/Body.h"
#include "platform/BoxCollider.h"
#include "platform/Object.h"
#include "platform/SoundSource.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>

namespace content {

namespace {

// Builds one single-sprite state per item kind, named "1" to "7", and a rule that selects it when
// the animator's itiemCode equals the kind. Kinds count from 1 and the array from 0, so kind 5
// shows sprites[4], "item_grenade". A code outside 1 to 7 matches no rule.
std::shared_ptr<const platform::AnimatorController> itemLooks(const ItemDef& def) {
    platform::AnimatorController c;
    for (int kind = 1; kind <= 7; ++kind) {
        const std::string& sprite = def.sprites[static_cast<std::size_t>(kind - 1)];
        c.states.push_back({std::to_string(kind), {{sprite}, 1.0f, true}});
        // The kind is captured by value; a reference to the loop variable would dangle once the
        // loop ends.
        c.rules.push_back({std::to_string(kind), [kind](const platform::Animator& a) {
                               return a.getInteger("itiemCode") == kind;
                           }});
    }
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

} // namespace

platform::Template itemTemplate(const ItemDef& def) {
    // Built once per template, outside the returned function, so all items made from it share one
    // read-only controller.
    auto looks = itemLooks(def);
    return [def, looks](platform::Object& o) {
        o.setName("Itiem");
        o.setTag("Itiem");
        o.transform().setLocalScale(glm::vec3(def.scale, def.scale, 1.0f));
        auto& sprite = o.addComponent<platform::SpriteRenderer>(def.sprites[0]);
        sprite.setSortingLayer(sorting::items);
        o.addComponent<platform::Body>();
        platform::BoxColliderDef box;
        // The collider's size is local and the object's scale multiplies it, so the world size is
        // divided by the scale first: 0.4 / 2 = 0.2, which comes out as 0.4 in the world. The
        // scale must not be zero.
        box.size = def.size / def.scale;
        box.isTrigger = true;
        box.category = layers::item;
        box.mask = layers::playerTank; // enemy tanks and shots pass over it
        o.addComponent<platform::BoxCollider>(box);
        o.addComponent<platform::Animator>(looks);
        auto& item = o.addComponent<Itiem>();
        item.range_x = def.range_x;
        item.range_y = def.range_y;
    };
}

platform::Template gameOverLabelTemplate(const GameOverLabelDef& def) {
    return [def](platform::Object& o) {
        o.setName("GameOverLable");
        auto& rect = o.addComponent<platform::RectTransform>();
        // Only the size is set; anchor and position stay at their defaults unless the code that
        // creates the label places it.
        rect.setSizeDelta(def.size);
        auto& text = o.addComponent<platform::Text>(def.text);
        text.setFontSize(def.fontSize);
        text.setColor(def.color);
        text.setBold(true);
        text.setOutline(4.0f, platform::Color::black());
        o.addComponent<GameOverLable>();
    };
}

platform::Template soundBoardTemplate(bool withJingles) {
    return [withJingles](platform::Object& o) {
        o.setName("SoundManager");
        o.addComponent<platform::SoundSource>();
        auto& s = o.addComponent<SoundManager>();
        s.shootSound = {"shot"};
        s.deadSound = {"death"};
        s.getShootedSound = {"hit"};
        s.gameBeginSound = {"battle_start"};
        s.movingSound = {"engine"};
        s.countingSound = {"counting_tick"};
        s.mainHouseSound = {"base_explosion"};
        s.itiemShowSound = {"item_appears"};
        s.bulletBot = {"bot_shot"};
        s.objectShootedSound = {"wall_broken"};
        s.getItiemSound = {"item_taken"};
        s.baseAlarmSound = {"base_alarm"};
        // A board without jingles stops here and leaves the four outcome clips at their defaults.
        // A clip that every board needs must be set above this point.
        if (!withJingles) {
            return;
        }
        s.gameover1 = {"gameover1"};
        s.gameover2 = {"gameover2"};
        s.win1 = {"win1"};
        s.win2 = {"win2"};
    };
}

platform::Template battleManagerTemplate(platform::Text* enemiesLeft) {
    // The function below may run long after this call, so it keeps a handle to the text, not the
    // raw pointer.
    const platform::Handle<platform::Text> label = platform::handleOf(enemiesLeft);
    return [label](platform::Object& o) {
        o.setName("GameManager");
        auto& m = o.addComponent<GameManager>();
        // Enemy type n is at index n - 1, so the order matters.
        m._listBot = {botTemplate(1), botTemplate(2), botTemplate(3), botTemplate(4)};
        // One entry for each of the four enemy templates, all starting at zero.
        m.valueBot = {0, 0, 0, 0};
        m.itiem = itemTemplate();
        m.point = scorePopupTemplate();
        m.txtCoin = coinPopupTemplate();
        m.gameOverLable = gameOverLabelTemplate();
        m.Numbot = label;
    };
}

} // namespace content
