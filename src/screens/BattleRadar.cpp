#include "screens/BattleRadar.h"

#include "battle/Itiem.h"
#include "battle/MainHouse.h"
#include "combat/Bot.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>

void BattleRadar::onCreate() {
    callBeforeDraw();
}

void BattleRadar::onFirstTick() {
    follow();
}

void BattleRadar::toggle() {
    SaveStore store(engine().prefs());
    store.setInt(SaveKeys::numberRadar, store.getInt(SaveKeys::numberRadar) == 0 ? 1 : 0);
    follow();
}

void BattleRadar::follow() {
    on_ = SaveStore(engine().prefs()).getInt(SaveKeys::numberRadar) == 0;
    if (!on_) {
        used_ = 0;
    }
    if (platform::Object* p = panel.get(); p != nullptr && p->activeSelf() != on_) {
        p->setActive(on_);
    }
}

// The pool grows as the tanks are looked up, not as the marks are placed, so a battle that is never
// drawn holds the same objects as one drawn every frame.
void BattleRadar::look(platform::RectTransform& area) {
    enemies_.clear();
    for (Bot* bot : scene().findObjectsOfType<Bot>()) {
        enemies_.push_back(platform::handleOf(bot));
    }
    items_.clear();
    for (Itiem* i : scene().findObjectsOfType<Itiem>()) {
        items_.push_back(platform::handleOf(i));
    }
    // A search by name walks the whole scene; the tank found stays the first one of that name in
    // play (later objects come after it) until it leaves play or goes.
    const platform::Object* tank = player_.get();
    if (tank == nullptr || !tank->activeInHierarchy() || tank->name() != "Player") {
        player_ = platform::handleOf(scene().find("Player"));
    }
    sinceLook_ = 0.0f;
    constexpr std::size_t frameAndBaseAndPlayer = 6;
    grow(area, frameAndBaseAndPlayer + items_.size() + enemies_.size());
}

void BattleRadar::grow(platform::RectTransform& area, std::size_t marks) {
    while (pool_.size() < marks) {
        platform::Object& o = scene().createObject("Radar mark", &area.object());
        Mark mark{o.handle(), platform::handleOf(o.addComponent<platform::RectTransform>()),
                  platform::handleOf(o.addComponent<platform::UiImage>())};
        mark.image->setRaycastTarget(false);
        o.setActive(false);
        pool_.push_back(std::move(mark));
    }
}

platform::RectTransform* BattleRadar::map() const {
    platform::Object* p = area ? area.get() : panel.get();
    return p ? p->getComponent<platform::RectTransform>() : nullptr;
}

// The tanks are looked up on the same frames whether or not the battle is drawn, so a picture shows
// the same marks either way.
void BattleRadar::onFrame() {
    if (!toggleKey.empty() && engine().input().keyDown(toggleKey)) {
        toggle();
    }
    platform::RectTransform* map = this->map();
    if (!on_ || map == nullptr) {
        return;
    }
    sinceLook_ += time().unscaledDeltaTime();
    if (sinceLook_ >= lookPeriod) {
        look(*map);
    }
}

void BattleRadar::onBeforeDraw() {
    used_ = 0;
    platform::RectTransform* map = this->map();
    if (!on_ || map == nullptr) {
        return;
    }
    next_ = 0;
    draw(*map);
    used_ = static_cast<int>(next_);
    for (std::size_t i = next_; i < pool_.size(); ++i) {
        if (platform::Object* o = pool_[i].object.get()) {
            o->setActive(false);
        }
    }
}

// The map's rectangle is taken once a frame and the marks are placed by their Transforms, which
// their layout takes over as they are drawn: laying out each mark through its parents' chain, two
// chains a mark, cost more than the rest of the HUD's frame.
void BattleRadar::draw(platform::RectTransform& area) {
    const platform::Rect map = area.rect();
    centre_ = map.center();
    scale_ = map.size() * 0.5f / mapHalfSize;
    if (const platform::Camera* camera = platform::Camera::main(scene())) {
        const platform::Rect view = camera->viewRect();
        const glm::vec2 lo = glm::max(view.min(), glm::vec2(-mapHalfSize)) * scale_;
        const glm::vec2 hi = glm::min(view.max(), glm::vec2(mapHalfSize)) * scale_;
        const glm::vec2 mid = (lo + hi) * 0.5f;
        bar(area, {mid.x, lo.y}, {hi.x - lo.x, frameWidth}, frame);
        bar(area, {mid.x, hi.y}, {hi.x - lo.x, frameWidth}, frame);
        bar(area, {lo.x, mid.y}, {frameWidth, hi.y - lo.y}, frame);
        bar(area, {hi.x, mid.y}, {frameWidth, hi.y - lo.y}, frame);
    }
    if (const MainHouse* house = MainHouse::instance.get()) {
        dot(area, house->transform().position2(), baseSize, base);
    }
    for (const platform::Handle<Itiem>& h : items_) {
        if (const Itiem* i = h.get(); i != nullptr && !i->isParked()) {
            dot(area, i->transform().position2(), itemSize, item);
        }
    }
    for (const platform::Handle<Bot>& h : enemies_) {
        const Bot* bot = h.get();
        if (bot != nullptr && bot->inPlay()) {
            dot(area, bot->transform().position2(), dotSize, bot->hasBaseInSight() ? threat : enemy);
        }
    }
    if (const platform::Object* tank = player_.get()) {
        const auto* sprite = tank->getComponent<platform::SpriteRenderer>();
        if (sprite == nullptr || sprite->visible()) {
            dot(area, tank->transform().position2(), dotSize, player);
        }
    }
}

void BattleRadar::dot(platform::RectTransform& area, glm::vec2 world, float size, platform::Color color) {
    const glm::vec2 clamped = glm::clamp(world, glm::vec2(-mapHalfSize), glm::vec2(mapHalfSize));
    bar(area, clamped * scale_, glm::vec2(size), color);
}

// One flat rectangle of the pool at `centre` (local units from the area's centre).
void BattleRadar::bar(platform::RectTransform& area, glm::vec2 centre, glm::vec2 size,
                      platform::Color color) {
    grow(area, next_ + 1);
    const Mark& mark = pool_[next_++];
    platform::Object* o = mark.object.get();
    platform::RectTransform* rect = mark.rect.get();
    platform::UiImage* image = mark.image.get();
    if (o == nullptr || rect == nullptr || image == nullptr) {
        return;
    }
    o->setActive(true);
    rect->setSizeDelta(size);
    // Marks are anchored at the map's centre, so their place is the map's centre plus `centre`.
    platform::Transform& t = o->transform();
    const glm::vec3 local = t.localPosition();
    const glm::vec2 want = centre_ + centre;
    if (glm::vec2(local) != want) {
        t.setLocalPosition(glm::vec3(want, local.z));
    }
    image->setColor(color);
}
