#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Scene.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class Object;
class Text;
} // namespace platform

class Player;
class SoundManager;
class BattleManager;

/// The control panel of the battle screen: the fire button, the six item buttons with their stock,
/// the sliding item panel and the pause button. It creates the pause and loading panels under its own
/// object, which is also where the battle places pop-ups and its other panels. One per battle scene.
class Controller final : public platform::Component {
public:
    /// The control panel of the current battle, set on creation; empty once its scene is gone.
    static inline platform::Handle<Controller> instance;

    platform::Handle<Player> player;
    /// Stock labels on the item buttons (scene).
    platform::Handle<platform::Text> txtShield;
    platform::Handle<platform::Text> txtHouse;
    platform::Handle<platform::Text> txtLive;
    platform::Handle<platform::Text> txtClock;
    platform::Handle<platform::Text> txtDame;
    platform::Handle<platform::Text> txtDetele;
    /// The fire button; its animator has the boolean "isPress" (scene).
    platform::Handle<platform::Object> fireButton;
    /// Stock of each item for this battle, read from the save store on the first tick.
    int dame = 0;
    int shield = 0;
    int house = 0;
    int clock = 0;
    int live = 0;
    int detele = 0;
    /// The item panel; its animator has the integer "move" (scene).
    platform::Handle<platform::Object> showPanelItem;
    /// While true the joystick refuses to be held (scene setting, read only).
    bool isGamePause = false;
    platform::Handle<SoundManager> soundManager;
    platform::Handle<BattleManager> gameManager;
    /// The pause and loading panels (scene).
    platform::Template panelPause;
    platform::Template panelLoading;
    /// The pause button (scene): kept above the pause panel, so a second tap resumes.
    platform::Handle<platform::Object> pauseButton;
    /// The six item buttons in the order Dame, Shield, House, Clock, Live, Detele (scene).
    std::vector<platform::Handle<platform::Button>> listBtnItem;
    /// Step counter of the item panel's slide.
    int count = 0;

    /// Fire button pressed: the tank fires at its own rate until released.
    void OnFire();
    void OnFireRelease();
    /// An item button pressed: spends the item named by the selected UI object.
    void btnItem();
    /// Opens or closes the item panel.
    void showItem();
    /// Stops time and opens the pause panel; with the pause panel open, resumes as its "Continue"
    /// does. Refused while a continue offer is open.
    void OnPause();
    /// Opens the loading panel before the battle is left; time is left as it is.
    void showPanelLoading();
    /// Greys out and disables the buttons of items out of stock.
    void showBtnItem();
    /// The timed half of an item panel step: after 0.5 s "move" becomes `count`.
    platform::Sequence backItem(int count);

    /// The scene's battle manager, also before this panel's first tick; nullptr without one.
    BattleManager* battle();

    /// The pause panel this control panel opened last, while it is up.
    platform::Object* openPausePanel() const { return pausePanel_.get(); }

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onFrame() override;

private:
    void readStock();
    void showStock();
    bool spend(int& stock, std::string_view key, platform::Handle<platform::Text>& label);
    void applyItem(std::string_view name);
    void setFireLook(bool pressed);
    platform::Object& openPanel(const platform::Template& panel);

    platform::Handle<platform::Object> pausePanel_;
    /// A fire control is down: from OnFire to OnFireRelease.
    bool fireHeld_ = false;
};
