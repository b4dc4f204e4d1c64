#include "content/ImageByClip.h"
#include "content/ShopParts.h"
#include "content/ShopWidgets.h"
#include "platform/Animator.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "shop/Upgade.h"

#include <memory>
#include <string>

namespace content::shopparts {

namespace {

std::vector<std::string> treads(const std::string& look) {
    return {look + "_0", look + "_1"};
}

// A card's picture can show any of the three models ("mode" 1..3, as the shop sets it on the
// selected card); until the shop sets it, the card shows its own model.
std::shared_ptr<const platform::AnimatorController> cardLook(const ShopDef& def, std::size_t own) {
    platform::AnimatorController c;
    c.states.push_back(
        {"m" + std::to_string(own + 1), {treads(def.tankLooks[own]), def.treadFramesPerSecond, true}});
    for (std::size_t m = 0; m < def.tankLooks.size(); ++m) {
        const std::string state = "m" + std::to_string(m + 1);
        if (m != own) {
            c.states.push_back({state, {treads(def.tankLooks[m]), def.treadFramesPerSecond, true}});
        }
        const int model = static_cast<int>(m) + 1;
        c.rules.push_back(
            {state, [model](const platform::Animator& a) { return a.getInteger("mode") == model; }});
    }
    return std::make_shared<const platform::AnimatorController>(std::move(c));
}

std::vector<ImageByClip::StateClip> cardClips(const ShopDef& def) {
    std::vector<ImageByClip::StateClip> clips;
    for (std::size_t m = 0; m < def.tankLooks.size(); ++m) {
        clips.push_back({"m" + std::to_string(m + 1), treads(def.tankLooks[m]), def.treadFramesPerSecond});
    }
    return clips;
}

} // namespace

void buildTankPage(platform::Object& panel, Upgade& upgade, const ShopDef& def) {
    const platform::Handle<Upgade> owner = platform::handleOf(upgade);
    // The page covers the items under it and takes their touches.
    if (!panel.getComponent<platform::UiImage>()) {
        panel.addComponent<platform::UiImage>("", def.pageGround);
    }
    const platform::Handle<platform::Object> page = panel.handle();
    platform::Object& back =
        shopui::wideButton(panel, "Items", def.wideButton, {def.itemsX, def.topRow}, [page] {
            if (page) {
                page->setActive(false);
            }
        });
    shopui::picture(back, "Icon", "icon_prev", glm::vec2(def.buttonIcon),
                    {-def.wideButton.x / 2.0f + 16.0f + def.buttonIcon / 2.0f, 0.0f});
    shopui::label(back, "Text", "ITEMS", def.buttonText,
                  {def.wideButton.x - def.buttonIcon - 24.0f, def.buttonText * 1.4f},
                  {(def.buttonIcon + 8.0f) / 2.0f, 0.0f});
    // A page of its own for the keyboard too: the focus stays on its buttons, and Escape goes back.
    auto& scope = panel.addComponent<platform::FocusScope>();
    scope.setBackButton(&back);
    shopui::label(panel, "Heading", "CHOOSE YOUR TANK", def.tankHeading, {640.0f, def.tankHeading * 1.4f},
                  {110.0f, def.topRow});
    platform::Handle<platform::Object>* cards[] = {&upgade.player1, &upgade.player2, &upgade.player3};
    const glm::vec2 size = def.tankCard;
    for (std::size_t i = 0; i < 3; ++i) {
        const float x = def.tankPitch * (static_cast<float>(i) - 1.0f);
        platform::Object& card = shopui::box(panel, "Player" + std::to_string(i + 1), size, {x, def.tankRow});
        auto& frame = card.addComponent<platform::UiImage>(def.cardFrames[1]);
        frame.setBorder({16.0f, 16.0f, 16.0f, 16.0f});
        frame.setBorderScale(3.0f);
        card.addComponent<platform::Button>([owner] {
            if (owner) {
                owner->btnUpgade();
            }
        });
        // Child 0 the tank, child 1 its lock: the shop finds them by place.
        const float pictureY = size.y / 2.0f - 24.0f - def.tankPicture / 2.0f;
        platform::UiImage& tank = shopui::picture(card, "Tank", def.tankLooks[i] + std::string("_0"),
                                                  glm::vec2(def.tankPicture), {0.0f, pictureY});
        tank.object().addComponent<platform::Animator>(cardLook(def, i));
        tank.object().addComponent<ImageByClip>(cardClips(def));
        platform::UiImage& lock = shopui::picture(card, "Lock", "icon_lock", glm::vec2(def.lockSize),
                                                  {def.tankPicture / 2.0f - def.lockSize / 3.0f,
                                                   pictureY - def.tankPicture / 2.0f + def.lockSize / 3.0f});
        lock.object().setActive(i != 0); // the first tank is always owned
        const float captionY = -size.y / 2.0f + 40.0f;
        if (def.tankPrices[i][0] == '\0') {
            shopui::label(card, "Name", def.tankCaptions[i], def.tankCaption, {size.x, 40.0f},
                          {0.0f, captionY}, def.soft);
        } else {
            shopui::label(card, "Name", def.tankCaptions[i], def.tankCaption, {size.x / 2.0f + 20.0f, 40.0f},
                          {-size.x / 4.0f + 6.0f, captionY}, def.soft);
            // The price goes with the lock: once the tank is owned neither is shown (a bought tank
            // showing "500" reads as costing it again). Placed on the card, counted from the lock.
            platform::Object& tag = lock.object();
            const glm::vec2 from = tag.getComponent<platform::RectTransform>()->anchoredPosition();
            shopui::picture(tag, "CoinIcon", "icon_coin", glm::vec2(def.priceIcon),
                            glm::vec2{34.0f, captionY} - from);
            shopui::label(tag, "Price", def.tankPrices[i], def.tankCaption, {90.0f, 40.0f},
                          glm::vec2{104.0f, captionY} - from, def.gold, platform::TextAnchor::MiddleLeft);
        }
        *cards[i] = card.handle();
    }
}

} // namespace content::shopparts
