#pragma once

#include "platform/Contact.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Object;
class Scene;
class Time;
class Transform;

/// Base of every behaviour. A component belongs to exactly one scene object, which owns it; the
/// scene calls its hooks. Components are not copyable; other objects refer to one by Handle.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Scene& scene() const;
    Engine& engine() const;
    Time& time() const;
    Transform& transform() const;
    const std::string& tag() const;

    /// Disabling stops the per-frame and physics-step calls only; this component's timed
    /// sequences and repeating calls go on. Deactivating or destroying the object stops them.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    /// Runs every handler registered under `name` on this component; false when it has none.
    bool receiveMessage(std::string_view name);
    bool handlesMessage(std::string_view name) const;

    /// Starts a timed sequence owned by this component; it runs at once up to its first wait.
    void startSequence(Sequence sequence);
    /// Ends every timed sequence of this component.
    void stopSequences();
    std::size_t runningSequences() const;

    /// Calls `fn` after `first` scaled seconds, then every `period` seconds (period <= 0: once).
    /// The name identifies the call for `isRepeating` and `cancelRepeat`.
    void repeat(std::string name, double first, double period, std::function<void()> fn);
    /// Calls `fn` once after `delay` scaled seconds.
    void invokeLater(std::string name, double delay, std::function<void()> fn) {
        repeat(std::move(name), delay, 0.0, std::move(fn));
    }
    void cancelRepeat(std::string_view name);
    /// Cancels every repeating and delayed call of this component.
    void cancelRepeats();
    bool isRepeating(std::string_view name) const;

    const detail::LifeToken& life() const { return life_; }

protected:
    // Hooks. Each runs on the main thread, inside the frame order of the engine.
    /// During instantiation, after the template has set the fields and the transform (or when the
    /// object first becomes active). Other objects of the same template may not be created yet.
    virtual void onCreate() {}
    /// Once, before the first per-frame call, at the frame's first-tick stage.
    virtual void onFirstTick() {}
    /// A trigger contact began (delivered after the step). Destroying objects here is safe.
    virtual void onTriggerBegin(const Contact&) {}
    /// A solid contact began (delivered after the step).
    virtual void onSolidBegin(const Contact&) {}
    /// When the component becomes active and enabled (after onCreate the first time).
    virtual void onEnable() {}
    /// When it stops being active and enabled.
    virtual void onDisable() {}
    /// Just before the component goes away with its object.
    virtual void onDestroy() {}

    /// Registers `fn` for messages named `name` (sent with Object::sendMessage).
    void handleMessage(std::string name, std::function<void()> fn);

    /// Asks for `onBeforeDraw` calls (from then on, while the component lives).
    void callBeforeDraw();
    /// Before each frame that is drawn, while active and enabled, after the frame's updates and
    /// timers. Frames that draw nothing (headless runs taking no picture) skip it, so work that
    /// only places what is shown belongs here rather than in `onFrame`.
    virtual void onBeforeDraw() {}

private:
    friend class Object;
    friend class Scene;
    friend class PhysicsWorld;

    // Overridden like the other hooks, but private: the base bodies tell the scene that a class has
    // no such hook and stop its calls, so an override that called them would go silent. Calling them
    // from a subclass therefore does not compile.
    /// Every frame while active and enabled.
    virtual void onFrame();
    /// Every physics step while active and enabled, before the world steps.
    virtual void onPhysicsStep();

    struct RunningSequence {
        Sequence sequence;
        SequenceWait wait;
        double resumeAt = 0.0;
        std::int64_t startFrame = 0;
    };
    struct RepeatingCall {
        std::string name;
        double nextAt = 0.0;
        double period = 0.0;
        std::function<void()> fn;
        std::uint64_t id = 0;
    };
    struct MessageHandler {
        std::string name;
        std::function<void()> fn;
    };

    void scheduleSequence(RunningSequence& s, SequenceWait w);
    bool sequenceDue(const RunningSequence& s) const;
    void runDueTimers();
    /// Runs the repeating calls that are due; false when the component went in one of them.
    bool runDueRepeats(const Time& t);
    void stopTimers();
    /// Tells the scene when this component's last timer went, so its timer list entry is dropped.
    void noteTimersEnded();

    Object* object_ = nullptr;
    /// The exact class's key (`detail::typeKey`), given by Object::addComponent; 0 if unknown.
    int typeKey_ = 0;
    /// Its place among the scene's components by the order they were added.
    std::uint64_t attachOrder_ = 0;
    detail::LifeToken life_;
    bool enabled_ = true;
    bool created_ = false;
    bool firstTicked_ = false;
    bool wasActiveAndEnabled_ = false;
    // Set by the base hooks when a class does not override them, so the scene stops calling them.
    bool frameHookUnused_ = false;
    bool physicsHookUnused_ = false;
    bool inTimerList_ = false;
    bool resuming_ = false;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    std::vector<RepeatingCall> repeats_;
    /// No repeating call is due before this time (it may be earlier than the first one's).
    double earliestRepeat_ = 0.0;
    std::uint64_t nextRepeatId_ = 1;
    std::vector<MessageHandler> messages_;
};

} // namespace platform
