#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <string>
#include <string_view>

namespace platform {
class Object;
class Text;
} // namespace platform

class BattleManager;
class Player;

/// The continue offer of a battle about to be lost: a rewarded video undoes the loss, "Cancel" gives
/// the battle up. The battle creates it under the control panel with the time scale at 0 and tells
/// it the cause; it works at time scale 0 and goes away once the battle goes on or is given up.
class PanelContinue final : public platform::Component {
public:
    /// The open offer of the current battle; empty when none is open. Registered on creation, so the
    /// offer counts as open from the frame it appears.
    static inline platform::Handle<PanelContinue> instance;

    /// The battle being lost: the campaign's or the endless one.
    platform::Handle<BattleManager> gameManager;
    platform::Handle<Player> player;
    /// The panel's message (scene).
    platform::Handle<platform::Text> txtContent;
    /// Shown when no rewarded video is ready (scene; hidden until then).
    platform::Handle<platform::Text> txtNotify;
    /// Why the battle is being lost: "PlayerDie" or "HouseDie"; set by the battle when it opens the
    /// offer. Any other value makes every button do nothing.
    std::string cause;

    /// Whether an offer is open in the current scene.
    static bool isOpen() { return static_cast<bool>(instance); }

    /// Bound to every button of the panel: acts on the name of the pressed button's object.
    void btnAll(platform::Object& job);
    /// The same action by button name.
    void press(std::string_view name);
    /// The rewarded video of kind 2 was watched to the end: one more life, the player's tank returns.
    void bonusWatchVideo();
    /// Kind 3: the base is whole again behind a rock wall.
    void bonusWatchVideoHouse();

protected:
    void onCreate() override;
    void onFirstTick() override;
    void onDestroy() override;

private:
    void watch();
    void cancel();
    void grant();
    void close();
    void showNotice();
};
