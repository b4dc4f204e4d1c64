#pragma once

#include "autoplay/AutoPlayer.h"
#include "autoplay/DemoSettings.h"
#include "platform/Component.h"

#include <string>

namespace platform {
class Scene;
}

class GameManager;

namespace autoplay {

/// A demo battle of the attract mode, on an object that survives scene loads. It plays one level
/// with the computer player while the engine plays apart from the player's stores (`Engine::playApart`),
/// so nothing of the demo reaches the data folder; shows a "DEMO" caption; and goes back to the title
/// on any key, controller button or touch, or a short beat after the battle is decided. A demo offers
/// no continue and never reaches the result screen. The title's builder takes it down (`handBack`), after
/// the battle has gone and before the title reads the store.
class DemoPlayer final : public platform::Component {
public:
    using Settings = DemoSettings;
    /// A battle loads its result screen this long after it ends; the demo has left before then.
    static constexpr float resultDelay = 2.0f;

    explicit DemoPlayer(Settings settings);
    ~DemoPlayer() override;

    /// The caption's text.
    static constexpr const char* caption = "DEMO";
    /// The battle the demo plays ("Map " + level).
    const std::string& battle() const { return battle_; }

    /// For the title's builder, first thing: ends a demo that is coming back (the player's stores are
    /// put back, its object is gone). True when there was one: the title continues the visit the demo
    /// interrupted rather than starting a new one.
    static bool handBack(platform::Scene& scene);

protected:
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void enterBattle();
    void playOn();
    void endOfBattle(GameManager& manager);
    void drawCaption();
    void leave();
    void rejoin();

    Settings settings_;
    AutoPlayer player_;
    std::string battle_;
    float beat_ = 0.0f;
    bool apart_ = false;
    bool entered_ = false;
    bool ended_ = false;
    bool leaving_ = false;
};

} // namespace autoplay
