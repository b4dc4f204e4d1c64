#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <string>

namespace platform {
class Text;
class UiImage;
} // namespace platform

/// The card at a battle's start: a title ("STAGE 12") over a line of detail (difficulty, enemies to
/// come), shown for `showTime` seconds of game time and then faded out over `fadeTime`; once gone,
/// its object is hidden for good.
class StageCard final : public platform::Component {
public:
    std::string title;
    std::string detail;
    platform::Handle<platform::Text> titleText;
    platform::Handle<platform::Text> detailText;
    platform::Handle<platform::UiImage> backdrop;
    float showTime = 2.2f;
    float fadeTime = 0.5f;

    /// The card's two lines for a campaign level: "STAGE 12" and "NORMAL - 20 ENEMIES" ("1 ENEMY"
    /// for one; no difficulty word for an unknown difficulty).
    static std::string stageTitle(int level);
    static std::string stageDetail(int difficulty, int enemies);
    /// Seconds shown so far.
    float shownFor() const { return shown_; }

protected:
    void onFirstTick() override;
    void onFrame() override;

private:
    void fade(float alpha);

    float shown_ = 0.0f;
    float backdropAlpha_ = 1.0f;
};
