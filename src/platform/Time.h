#pragma once

#include <cstdint>

namespace platform {

/// Game time as the engine advances it. Read through `Engine::time()`.
class Time final {
public:
    /// Scaled seconds of this frame; the fixed step while physics-step calls run; 0 at time scale 0.
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    /// Real seconds of this frame, whatever the time scale.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// The physics step (default 0.02 s: 50 steps per scaled second).
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds > 0.0f ? seconds : fixedDeltaTime_; }
    /// Scaled seconds since start.
    double time() const { return time_; }
    /// Real seconds since start.
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    /// Frames per second the loop aims for (headless: the fixed frame time is 1 / this). Default 60.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inPhysicsStep_; }

    /// Longest frame the loop accepts, so a stall never turns into a burst of physics steps.
    static constexpr float maxFrameTime = 1.0f / 3.0f;

    /// Engine only: starts a frame of `unscaledSeconds` real time.
    void beginFrame(float unscaledSeconds);
    void setInPhysicsStep(bool on) { inPhysicsStep_ = on; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
    std::int64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

} // namespace platform
