/*
 * Draws a ranked score table on a pausing OverlayScreen and reports each frame whether it is still
 * open. The rows are laid out once, in the constructor, from the scores handed in, so later scores
 * do not appear on an open screen. The backdrop and the Close button both set closeAsked_, and
 * update() acts on it, which keeps the objects alive until their click has returned.
 */
#include "platform/sdk/LeaderboardScreen.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace platform::sdk {

namespace {
constexpr Color backdrop = Color::bytes(8, 10, 18, 225);
constexpr Color sheet = Color::bytes(28, 36, 58);
constexpr Color rowOwn = Color::bytes(255, 214, 92);
constexpr Color rowOther = Color::bytes(225, 230, 240);
constexpr float rowHeight = 58.0f;

// Puts a comma before a digit when the count of digits from there to the end is a multiple of
// three: 1234567 becomes 1,234,567. Comparing with `sign` keeps a comma from leading the number or
// following the minus, so -123456 becomes -123,456.
std::string withSeparators(std::int64_t value) {
    const std::string digits = std::to_string(value);
    std::string out;
    const std::size_t sign = value < 0 ? 1 : 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        if (i > sign && left % 3 == 0) {
            out.push_back(',');
        }
        out.push_back(digits[i]);
    }
    return out;
}
} // namespace

LeaderboardScreen::LeaderboardScreen(Engine& engine, const std::string& leaderboardId,
                                     const std::vector<StoredScore>& top, const std::string& player)
    : engine_(engine) {
    screen_ = std::make_unique<OverlayScreen>(engine, "LeaderboardScreen", OverlayScreen::screenOrder, true);
    build(leaderboardId, top, player);
}

void LeaderboardScreen::build(const std::string& leaderboardId, const std::vector<StoredScore>& top,
                              const std::string& player) {
    OverlayScreen& s = *screen_;
    // The backdrop is the close button: a touch anywhere closes the screen.
    Object& close =
        s.panel("LeaderboardClose", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, backdrop, &s.root());
    close.addComponent<Button>([this] { closeAsked_ = true; });
    Object& box = s.panel("LeaderboardSheet", {0.5f, 0.5f}, {0.5f, 0.5f}, {1200.0f, 940.0f}, sheet, &close);
    s.label("LeaderboardTitle", box, {0.5f, 0.93f}, {1100.0f, 90.0f}, "LEADERBOARD", 68.0f).setBold(true);
    s.label("LeaderboardId", box, {0.5f, 0.86f}, {1100.0f, 40.0f}, leaderboardId, 26.0f)
        .setColor(Color::bytes(150, 160, 190));
    // Labels are placed by fractions of the 940 high sheet. The first row sits at 0.80 and each
    // next one 58 / 940, about 0.062, lower, which puts the tenth near 0.245, clear of the Close
    // button at 0.09. A twelfth would land near 0.12 and overlap it.
    const float top0 = 940.0f * 0.80f;
    if (top.empty()) {
        s.label("LeaderboardEmpty", box, {0.5f, 0.5f}, {1100.0f, 80.0f}, "No scores yet", 44.0f);
    }
    // The rank is just the position in `top`, so the caller must pass the scores already sorted,
    // highest first.
    for (std::size_t i = 0; i < top.size() && i < static_cast<std::size_t>(rows); ++i) {
        const float y = (top0 - rowHeight * static_cast<float>(i)) / 940.0f;
        // Rows are matched by player name, so every row bearing that name gets the highlight.
        const Color colour = top[i].player == player ? rowOwn : rowOther;
        const std::string n = std::to_string(i + 1);
        s.label("Rank " + n, box, {0.12f, y}, {120.0f, rowHeight}, n + ".", 40.0f, TextAnchor::MiddleRight)
            .setColor(colour);
        s.label("Player " + n, box, {0.42f, y}, {520.0f, rowHeight}, top[i].player, 40.0f,
                TextAnchor::MiddleLeft)
            .setColor(colour);
        s.label("Score " + n, box, {0.80f, y}, {300.0f, rowHeight}, withSeparators(top[i].score), 40.0f,
                TextAnchor::MiddleRight)
            .setColor(colour);
    }
    Object& done = s.button("LeaderboardDone", box, {0.5f, 0.09f}, {300.0f, 80.0f}, "Close",
                            [this] { closeAsked_ = true; });
    s.label("LeaderboardHint", box, {0.5f, 0.02f}, {1100.0f, 36.0f}, "Tap anywhere, Esc or B to close", 24.0f)
        .setColor(Color::bytes(150, 160, 190));
    s.holdFocus(done, done);
}

bool LeaderboardScreen::update() {
    // This also covers calls after closing and a scene that took the objects with it; both answer
    // false.
    if (!screen_->isOpen()) {
        return false;
    }
    const Input& in = engine_.input();
    if (closeAsked_ || in.keyDown("Escape") || in.padDown(PadButton::B)) {
        screen_->close();
        return false;
    }
    return true;
}

} // namespace platform::sdk
