/*
 * Makes the templates for the pause, continue and loading panels. A template is a function that
 * runs later on a new root object: it covers the parent with a shade, adds the panel's component,
 * then builds a window with labels and buttons from the kit. The buttons of a panel share one
 * callback, which passes the pressed button's object to the panel's btnAll. Handles to the parts
 * the panel changes later are stored in it once those parts exist.
 */
#include "content/BattlePanels.h"

#include "screens/PanelContinue.h"
#include "screens/PanelPause.h"

#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace content {

namespace {

/// The dimmed full-screen root every battle panel starts from.
void shadedRoot(platform::Object& root, const std::string& name, platform::Color shade) {
    root.setName(name);
    kit::fillParent(root);
    root.addComponent<platform::UiImage>("", shade);
}

// Wraps a panel's btnAll as a button callback. It keeps a handle instead of the reference, so a
// press that arrives after the panel is gone finds null and does nothing. One callback serves all
// the panel's buttons, so btnAll has to tell them apart by the object it gets.
template <class Panel> std::function<void(platform::Object&)> pressOn(Panel& panel) {
    const platform::Handle<Panel> owner = platform::handleOf(panel);
    return [owner](platform::Object& job) {
        if (Panel* p = owner.get()) {
            p->btnAll(job);
        }
    };
}

} // namespace

platform::Template pausePanelTemplate(const PausePanelDef& def) {
    // The definition is captured by value because the template outlives this call. The default
    // argument is a temporary, and a captured reference to it would dangle by the time a panel is
    // made.
    return [def](platform::Object& root) {
        shadedRoot(root, "PanelPause", def.shade);
        auto& panel = root.addComponent<PanelPause>();
        panel.spriteSound = {def.soundOn, def.soundOff};
        panel.spiteMusic = {def.musicOn, def.musicOff};
        platform::Object& window = kit::window(root, def.windowSize, def.frameScale);
        kit::label(window, "Title", def.title, def.titleSize, {0.5f, 0.5f},
                   {def.windowSize.x, def.titleSize * 1.4f}, {0.0f, def.titleY});
        const auto press = pressOn(panel);
        // Distance between button centres. At 320 with buttons 300 wide there are gaps of 20, and
        // the row reaches 470 to either side of the centre, inside the window's half width of 520.
        // A wider button needs more spacing and perhaps a wider window.
        const float s = def.buttonSpacing;
        platform::Object& resume = kit::wideButton(window, "Continue", "RESUME", "icon_play",
                                                   {-s, def.buttonRowY}, def.button, press);
        kit::wideButton(window, "Replay", "REPLAY", "icon_replay", {0.0f, def.buttonRowY}, def.button, press);
        kit::wideButton(window, "Home", "LEVELS", "icon_home", {s, def.buttonRowY}, def.button, press);
        const float half = def.switchSpacing / 2.0f;
        // Both switches are built with their "on" picture whatever the current setting is; the
        // panel holds both pictures of each and the button handles to change them.
        platform::Object& sound = kit::iconButton(window, "Sound", def.soundOn, {-half, def.switchRowY},
                                                  def.switchSize, def.switchIconSize, press);
        platform::Object& music = kit::iconButton(window, "Music", def.musicOn, {half, def.switchRowY},
                                                  def.switchSize, def.switchIconSize, press);
        panel.btnSound = platform::handleOf(sound.getComponent<platform::Button>());
        panel.btnMusic = platform::handleOf(music.getComponent<platform::Button>());
        // Keys and controllers stay inside the panel; Escape or B resumes.
        auto& scope = root.addComponent<platform::FocusScope>();
        scope.setFirstFocus(&resume);
        scope.setBackButton(&resume);
    };
}

platform::Template continuePanelTemplate(const ContinuePanelDef& def) {
    return [def](platform::Object& root) {
        shadedRoot(root, "PanelContinue", def.shade);
        auto& panel = root.addComponent<PanelContinue>();
        platform::Object& window = kit::window(root, def.windowSize, def.frameScale);
        // Leaves 40 free at each side of the window: 1100 wide gives text boxes of 1020.
        const float width = def.windowSize.x - 80.0f;
        kit::label(window, "Title", def.title, def.titleSize, {0.5f, 0.5f}, {width, def.titleSize * 1.4f},
                   {0.0f, def.titleY});
        platform::Text& message = kit::label(window, "Message", "", def.messageSize, {0.5f, 0.5f},
                                             {width, def.messageSize * 1.4f}, {0.0f, def.messageY});
        // The kit's labels come out bold, so plain text has to switch it off again.
        message.setBold(false);
        platform::Text& notice = kit::label(window, "Notify", def.notice, def.noticeSize, {0.5f, 0.5f},
                                            {width, def.noticeSize * 1.4f}, {0.0f, def.noticeY});
        notice.setColor(def.noticeColor);
        notice.setBold(false);
        // The whole object is switched off, not just the text, so showing the notice means
        // activating its object. The handle below is still taken from the inactive label.
        notice.object().setActive(false);
        panel.txtContent = platform::handleOf(message);
        panel.txtNotify = platform::handleOf(notice);
        const auto press = pressOn(panel);
        // Two buttons sit evenly about the centre: spacing 400 puts them at -200 and 200, and a
        // width of 340 leaves 60 between them.
        const float half = def.buttonSpacing / 2.0f;
        platform::Object& watch = kit::wideButton(window, "Watch", "WATCH", "icon_play",
                                                  {-half, def.buttonRowY}, def.button, press);
        kit::wideButton(window, "Cancel", "GIVE UP", "", {half, def.buttonRowY}, def.button, press);
        // No back button: a stray Escape must not give the battle up.
        root.addComponent<platform::FocusScope>().setFirstFocus(&watch);
    };
}

// Has no panel component, buttons or focus scope, so it cannot close itself; whoever opens it has
// to take it away.
platform::Template loadingPanelTemplate(const LoadingPanelDef& def) {
    return [def](platform::Object& root) {
        root.setName("PanelLoading");
        kit::fillParent(root);
        root.addComponent<platform::UiImage>("", def.background);
        kit::label(root, "Text", def.text, def.textSize, {0.5f, 0.5f}, {1200.0f, def.textSize * 1.4f},
                   glm::vec2(0.0f));
    };
}

} // namespace content
