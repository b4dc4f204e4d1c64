#pragma once

#include "autoplay/AutoPlayer.h"
#include "platform/Color.h"
#include "platform/Component.h"

#include <memory>
#include <string>

namespace platform {
class Prefs;
}

namespace autoplay {

/// A demo battle of the attract mode, on an object that survives scene loads. It plays one level
/// with the computer player on a store of its own in memory, so nothing of the demo reaches the
/// player's store; shows a "DEMO" caption; and goes back to the title, giving the player's store
/// back, on any key, controller button or touch, or when the battle is over.
class DemoPlayer final : public platform::Component {
public:
    struct Settings {
        int level = 1;
        platform::Color captionColor = platform::Color::white();
        float captionHeight = 0.08f; ///< fraction of the screen height
    };
    explicit DemoPlayer(Settings settings);
    ~DemoPlayer() override;

    /// The caption's text.
    static constexpr const char* caption = "DEMO";
    /// The battle the demo plays ("Map " + level).
    const std::string& battle() const { return battle_; }

protected:
    void onCreate() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void drawCaption();
    void leave();
    void giveStoreBack();

    Settings settings_;
    AutoPlayer player_;
    std::string battle_;
    std::unique_ptr<platform::Prefs> playerStore_;
    bool entered_ = false;
    bool leaving_ = false;
};

} // namespace autoplay
