#pragma once

#include "support/TestEngine.h"

#include "content/ShopBuilder.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "shop/Upgade.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace shoptest {

/// 2026-03-14 09:00:00, a Saturday morning.
inline platform::DateTime morning() {
    return {2026, 3, 14, 9, 0, 0};
}

/// A fresh scene with only the shop, laid out as the level pick hosts it: a window with the shop's
/// area and the tank panel over it (hidden), and a notice for a video that cannot be shown.
inline void buildShopScene(platform::Engine& engine) {
    platform::Scene& scene = engine.scene();
    scene.resetForLoad("ShopTest");
    platform::Object& root = scene.createObject("Canvas");
    auto& canvas = root.addComponent<platform::Canvas>();
    canvas.setReferenceResolution({1920.0f, 1080.0f});
    canvas.setMatchWidthOrHeight(1.0f);
    platform::Object& panel = scene.createObject("PanelUpgade", &root);
    panel.addComponent<platform::RectTransform>().setSizeDelta({1240.0f, 840.0f});
    panel.addComponent<platform::UiImage>("", platform::Color{0.15f, 0.18f, 0.33f, 1.0f});
    platform::Object& shop = scene.createObject("Shop", &panel);
    shop.addComponent<platform::RectTransform>().setSizeDelta({1160.0f, 520.0f});
    platform::Object& tanks = scene.createObject("PanelShowTank", &panel);
    tanks.addComponent<platform::RectTransform>().setSizeDelta({1160.0f, 520.0f});
    tanks.setActive(false);
    platform::Object& notice = scene.createObject("TxtNotify", &root);
    notice.addComponent<platform::RectTransform>().setSizeDelta({800.0f, 80.0f});
    notice.addComponent<platform::Text>("The video is not ready yet");
    notice.setActive(false);
    content::buildShop(shop, tanks, &notice);
}

/// A scene with only the shop on a canvas (plus a notice), on a clock the test moves.
class ShopTest : public ::testing::Test {
public:
    explicit ShopTest(platform::EngineConfig::Video video = platform::EngineConfig::Video::None) : t(video) {
        auto fixed = std::make_unique<platform::FixedClock>(morning());
        clock = fixed.get();
        t.engine.setClock(std::move(fixed));
    }

    SaveStore store() { return SaveStore(t.engine.prefs()); }

    /// Builds the shop (again, in a fresh scene if one was built) and runs its first frame.
    Upgade& open() {
        buildShopScene(t.engine);
        t.frames(1);
        Upgade* upgade = Upgade::instance.get();
        EXPECT_NE(upgade, nullptr);
        return *upgade;
    }

    platform::Object* find(const std::string& name) { return t.scene().find(name); }
    platform::Object* findAny(const std::string& name) { return t.scene().findIncludingInactive(name); }
    /// Shows or hides the tank panel as "Tanks" and "Items" do.
    void showTanks(bool on) { (on ? findAny("PanelShowTank") : find("PanelShowTank"))->setActive(on); }
    /// Taps a button as a player would; false when it is hidden or refuses.
    bool tap(const std::string& name) {
        platform::Object* o = find(name);
        auto* button = o ? o->getComponent<platform::Button>() : nullptr;
        return button && button->click();
    }
    std::string text(const platform::Handle<platform::Text>& label) {
        return label ? label->text() : "<none>";
    }
    bool shown(const platform::Handle<platform::Object>& o) { return o && o->activeInHierarchy(); }
    bool shown(const platform::Handle<platform::Text>& label) {
        return label && label->object().activeInHierarchy();
    }
    void seconds(double s) { t.frames(static_cast<int>(s * t.engine.time().targetFrameRate() + 0.5)); }
    int logLinesWith(const std::string& part) {
        int n = 0;
        for (const auto& line : t.engine.log().lines()) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    testing_support::TestEngine t;
    platform::FixedClock* clock = nullptr;
};

} // namespace shoptest
