#pragma once

#include "platform/Component.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Animator;
class SpriteRenderer;

/// Frames shown one after another: atlas sprite names, played at `framesPerSecond`.
struct AnimationClip {
    std::vector<std::string> frames;
    float framesPerSecond = 12.0f;
    bool loop = true; ///< a clip that does not loop holds its last frame
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
};

/// "Be in `state` while `when` holds": rules are checked in order and the first that holds picks
/// the state; when none holds the animator stays where it is. `when` reads the animator's parameters
/// and current state only, so the rules are checked again only once one of those has changed.
struct AnimatorRule {
    std::string state;
    std::function<bool(const Animator&)> when;
};

/// What the content gives an animator; many animators may share one.
struct AnimatorController {
    std::vector<AnimatorState> states; ///< the first is where the animator starts
    std::vector<AnimatorRule> rules;
    /// The child whose sprite renderer shows the frames; empty: the animator's own object.
    std::string target;
};

/// An animation controller: integer and boolean parameters set by game code choose a state through
/// the controller's rules; the state's clip writes its current frame into a sprite renderer (when the
/// frame changes: the animator owns that renderer's sprite). Runs on
/// scaled frame time, so it stands still at time scale 0 and while disabled.
class Animator final : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    explicit Animator(AnimatorController controller)
        : Animator(std::make_shared<const AnimatorController>(std::move(controller))) {}

    /// Parameters never set read as 0 and false.
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;

    /// Empty when the controller has no states.
    const std::string& currentStateName() const;
    /// Plays of the current state's clip since it was entered: 1.0 is one play; it keeps growing
    /// on a loop (and past the held last frame of a clip that does not loop).
    float normalizedTime() const;
    /// Enters a state by name now, from its first frame; false when there is no such state.
    bool play(std::string_view state);

protected:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;

private:
    struct Parameter {
        std::string name;
        int value = 0;
    };
    int parameter(std::string_view name) const;
    void setParameter(std::string_view name, int value);
    void chooseState();
    /// The state the rules pick from the current state and parameters (the current one if none).
    std::size_t ruledState() const;
    void enter(std::size_t state);
    void showFrame();
    SpriteRenderer* target();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::size_t state_ = 0;
    float time_ = 0.0f;
    Handle<SpriteRenderer> target_;
    /// A parameter or the state changed since the rules were last checked.
    bool rulesStale_ = true;
    /// The rules' last answers, by state and parameters: a tank's "moving" flips at every step, so
    /// its animator goes round the same four of them (still or moving, before and after the turn).
    struct Choice {
        static constexpr std::size_t maxValues = 6; ///< animators with more are not remembered
        std::array<int, maxValues> values{};        ///< the parameters' values, in `parameters_` order
        std::size_t count = 0;
        std::size_t from = 0;
        std::size_t to = 0;
        bool known = false;
    };
    std::array<Choice, 4> choices_;
    std::size_t nextChoice_ = 0;
    /// The clip frame last written to the target, or -1 when it is to be written again.
    long long shownFrame_ = -1;
};

} // namespace platform
