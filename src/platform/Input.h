#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

/// Keys the game and the script runner name. Names are SDL's key names ("Up", "Space", "Z", "Escape", "1").
using KeyName = std::string;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};      ///< screen pixels, origin bottom-left (y up), as touch APIs report
    bool startedThisFrame = false; ///< went down this frame; a quick tap is already Ended by then
};

/// Game-controller buttons and axes, as SDL's game-controller API names them.
enum class PadButton { A, B, X, Y, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight, Count };

/// What the player last used: screens show a keyboard focus only to players who steer by keys.
enum class InputDevice { None, Keys, Touch };

/// Input state of the current frame: keys, touches (the mouse counts as touch 0 on desktop) and game
/// controllers. Events arrive between frames (from the window or the script runner) and are applied
/// at the frame's input stage, so a whole frame sees one consistent state.
class Input final {
public:
    bool key(std::string_view name) const;     ///< held now
    bool keyDown(std::string_view name) const; ///< went down this frame
    bool keyUp(std::string_view name) const;   ///< went up this frame
    /// Held now or pressed since the last frame: a tap that went down and up between two frames
    /// still counts for this one frame, so no tap is lost however short it is.
    bool keyPressed(std::string_view name) const;
    /// Every key that went down this frame, by name.
    const std::vector<std::string>& keysDown() const { return downs_; }
    /// Keys pressed this frame while already held: a second hand on a key (a person pressing a key the
    /// computer player holds). The window drops its own key repeats, so they never show here.
    const std::vector<std::string>& keysDownAgain() const { return downsAgain_; }

    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }

    bool pad(PadButton b) const;
    bool padDown(PadButton b) const;
    /// Held now or pressed since the last frame (a tap between two frames counts for this one).
    bool padPressed(PadButton b) const;
    /// Left stick, each axis in -1..1 (y up), after a small dead zone.
    glm::vec2 padStick() const { return stick_; }
    /// The stick where it was pushed furthest since the last frame: a flick that went out and back
    /// between two frames still shows here for this one frame.
    glm::vec2 padStickPeak() const { return stickPeak_; }

    /// Game controllers plugged in now.
    int padCount() const { return padCount_; }
    /// The controller that sent the last button or stick event, or -1.
    int padInUse() const { return padInUse_; }
    /// True for the one frame in which the controller in use was pulled out; its buttons and stick
    /// read released from that frame on, so nothing it held drives on by itself.
    bool padInUseLost() const { return padInUseLost_; }

    /// Keys, controller buttons and the stick count as Keys; touches (and the mouse) as Touch. Kept
    /// across scene loads.
    InputDevice lastDevice() const { return lastDevice_; }

    /// Takes a key that went down this frame for the rest of its press: until it is released,
    /// key() and keyDown() report it up, so a key the UI acted on does not act on the game as well.
    void swallowKey(std::string_view name);
    /// The same for a controller button.
    void swallowPad(PadButton b);

    // Events, queued until the next input stage.
    void pushKey(std::string_view name, bool down);
    void pushTouch(int id, TouchPhase phase, glm::vec2 screenPosition);
    /// `pad` is the controller's id (SDL's instance id), which padInUse() reports.
    void pushPadButton(PadButton b, bool down, int pad = 0);
    void pushPadStick(glm::vec2 stick, int pad = 0);
    /// A controller with that id was plugged in (true) or pulled out (false).
    void pushPadConnected(int pad, bool connected);
    /// Releases everything held (focus lost, app sent to the background).
    void releaseAll();

    /// Engine only: applies the queued events as this frame's state.
    void beginFrame();

private:
    void applyPadConnections();

    struct KeyEvent {
        std::string name;
        bool down;
    };
    struct TouchEvent {
        int id;
        TouchPhase phase;
        glm::vec2 position;
    };
    std::vector<KeyEvent> keyEvents_;
    std::vector<TouchEvent> touchEvents_;
    std::unordered_map<std::string, bool> held_;
    std::size_t heldCount_ = 0; ///< keys held down in `held_`
    std::vector<std::string> downs_;
    std::vector<std::string> ups_;
    std::vector<std::string> downsAgain_;
    std::vector<std::string> swallowed_;
    std::vector<std::string> tapsSwallowed_; ///< taps the UI took, for this frame only
    std::vector<Touch> touches_;
    bool padHeld_[static_cast<int>(PadButton::Count)] = {};
    bool padPrev_[static_cast<int>(PadButton::Count)] = {};
    bool padTapped_[static_cast<int>(PadButton::Count)] = {};
    bool padTapSwallowed_[static_cast<int>(PadButton::Count)] = {};
    bool padSwallowed_[static_cast<int>(PadButton::Count)] = {};
    InputDevice lastDevice_ = InputDevice::None;
    std::vector<std::pair<PadButton, bool>> padEvents_;
    std::vector<std::pair<int, bool>> padConnections_;
    int padCount_ = 0;
    int padInUse_ = -1;
    int pendingPadInUse_ = -1;
    bool padInUseLost_ = false;
    glm::vec2 stick_{0.0f};
    glm::vec2 pendingStick_{0.0f};
    glm::vec2 stickPeak_{0.0f};
    glm::vec2 pendingPeak_{0.0f};
};

} // namespace platform
