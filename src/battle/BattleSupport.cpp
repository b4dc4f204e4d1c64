/*
 * Works on lists, handles and scenes passed in by the caller and keeps no state of its own.
 * GameManager filters its wave lists once with dropEmptyTypes, then calls takeOne after picking an
 * entry, so one index serves both counts and templates. The layer found by screenLayer becomes the
 * parent for showPopup and openPanel, while writeHandOver puts the totals into the save store.
 */
#include "battle/BattleSupport.h"

#include "combat/Bot.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace battle_support {

void dropEmptyTypes(std::vector<int>& valueBot, std::vector<platform::Template>& listBot) {
    // Equal lengths keep both erases below in range.
    listBot.resize(valueBot.size());
    // Going from the back, an erase shifts only entries already checked: counts {0, 5, 0, 2} end
    // as {5, 2}, with the templates from places 1 and 3.
    for (std::size_t j = valueBot.size(); j-- > 0;) {
        if (valueBot[j] <= 0) {
            valueBot.erase(valueBot.begin() + static_cast<std::ptrdiff_t>(j));
            listBot.erase(listBot.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

void takeOne(std::vector<int>& valueBot, std::vector<platform::Template>& listBot, std::size_t j) {
    // The range test comes first, so a bad index changes nothing. A count of 2 drops to 1 and
    // stays; a count of 1 drops to 0 and its entry is erased.
    if (j >= valueBot.size() || --valueBot[j] > 0) {
        return;
    }
    valueBot.erase(valueBot.begin() + static_cast<std::ptrdiff_t>(j));
    if (j < listBot.size()) {
        listBot.erase(listBot.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

std::vector<platform::Handle<Bot>> enemiesInPlay(const platform::Scene& scene) {
    std::vector<platform::Handle<Bot>> found;
    for (Bot* bot : scene.findObjectsOfType<Bot>()) {
        if (!bot->object().isPendingDestroy()) {
            found.push_back(platform::handleOf(bot));
        }
    }
    return found;
}

platform::Object* screenLayer(const platform::Scene& scene,
                              const platform::Handle<platform::Object>& popupParent) {
    if (platform::Object* panel = popupParent.get()) {
        return panel;
    }
    if (platform::Canvas* canvas = scene.findObjectOfType<platform::Canvas>()) {
        return &canvas->object();
    }
    return nullptr;
}

void showPopup(platform::Component& owner, platform::Object* layer, const platform::Template& popup,
               glm::vec2 pos, std::string text, bool unitScale) {
    if (!popup) {
        return;
    }
    platform::Scene& scene = owner.scene();
    platform::Object& made =
        scene.instantiate(popup, {glm::vec3(pos, 0.0f), owner.transform().localRotation()});
    if (layer != nullptr) {
        made.setParent(layer, true);
    }
    if (platform::Camera* camera = platform::Camera::main(scene)) {
        // The screen point replaces the world position given at creation; without a main camera
        // that world position is left in place.
        made.transform().setPosition(glm::vec3(camera->worldToScreen(glm::vec3(pos, 0.0f)), 0.0f));
    }
    if (unitScale) {
        made.transform().setLocalScale(glm::vec3(1.0f));
    }
    if (platform::Text* label = made.getComponentInChildren<platform::Text>(true)) {
        label->setText(std::move(text));
    }
}

platform::Object& openPanel(platform::Scene& scene, const platform::Template& panel,
                            platform::Object* layer) {
    platform::Object& made = scene.instantiate(panel, {glm::vec3(0.0f), glm::vec3(0.0f), layer});
    made.transform().setLocalPosition(glm::vec3(0.0f));
    made.transform().setLocalScale(glm::vec3(1.0f));
    return made;
}

void writeHandOver(platform::Component& owner, const std::array<int, 4>& kills, int score) {
    // Declared before the writes so that all five fall within its lifetime.
    platform::Prefs::Batch batch(owner.engine().prefs());
    SaveStore s(owner.engine().prefs());
    for (std::size_t i = 0; i < kills.size(); ++i) {
        s.setInt(SaveKeys::numOfBot[i], kills[i]);
    }
    s.setInt(SaveKeys::score, score);
}

} // namespace battle_support
