#pragma once

#include "platform/sdk/OverlayScreen.h"

#include <memory>
#include <string>

namespace platform {
class Engine;
class Text;
class RectTransform;
} // namespace platform

namespace platform::sdk {

/// The simulated advertisement on the screen: a full-screen advertisement or a rewarded video, with
/// its countdown on unscaled time and a close button ("AdClose"; Escape or B close it too). A video
/// ends "watched" only when its countdown has run out; a full-screen one is done either way.
class AdScreen final {
public:
    enum class Format { FullScreen, RewardedVideo };
    enum class Outcome { Running, Watched, ClosedEarly };

    AdScreen(Engine& engine, Format format, const std::string& unitId, double seconds);

    /// Once a frame: runs the countdown and takes the close requests. Returns how the ad stands; once it
    /// is no longer Running its screen is gone and the time scale given back.
    Outcome update();

private:
    void build(const std::string& unitId);
    void finish(Outcome outcome);

    Engine& engine_;
    Format format_;
    double seconds_;
    double shown_ = 0.0;
    bool closeAsked_ = false;
    Outcome outcome_ = Outcome::Running;
    std::unique_ptr<OverlayScreen> screen_;
    Text* countdown_ = nullptr;
    RectTransform* progress_ = nullptr;
};

} // namespace platform::sdk
