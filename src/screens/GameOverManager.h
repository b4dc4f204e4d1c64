#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace platform {
class Button;
class Object;
class Text;
} // namespace platform

class SoundManager;

/// The result screen ("GameOver"): shows the level and the score, tallies the destroyed enemies type
/// by type with a tick each, shows the total, and only then brings in its buttons (play, home,
/// leaderboard) and, after a victory, perhaps the rate prompt. One per result scene.
class GameOverManager final : public platform::Component {
public:
    /// The live result screen; set on creation when none is live.
    static inline platform::Handle<GameOverManager> instance;

    platform::Handle<platform::Text> stage;
    platform::Handle<platform::Text> score;
    platform::Handle<platform::Text> numOfTank_1;
    platform::Handle<platform::Text> numOfTank_2;
    platform::Handle<platform::Text> numOfTank_3;
    platform::Handle<platform::Text> numOfTank_4;
    platform::Handle<platform::Text> point_1;
    platform::Handle<platform::Text> point_2;
    platform::Handle<platform::Text> point_3;
    platform::Handle<platform::Text> point_4;
    /// Total number of tanks destroyed (not points).
    platform::Handle<platform::Text> Total;
    /// Text of the loading panel; emptied when the screen is left.
    platform::Handle<platform::Text> loading;
    /// The heading; "MISSION FAILED!" after a defeat.
    platform::Handle<platform::Text> missionStatus;
    int num_1 = 0;
    int num_2 = 0;
    int num_3 = 0;
    int num_4 = 0;
    int total = 0;
    int scoreNum = 0;
    /// The tally's count within the current row.
    int counter = 0;
    /// Points per tank of each type.
    int type_1_killpoint = 100;
    int type_2_killpoint = 200;
    int type_3_killpoint = 300;
    int type_4_killpoint = 400;
    platform::Handle<SoundManager> soundManager;
    platform::Handle<platform::Object> panelLoading;
    platform::Handle<platform::Button> playButton;
    platform::Handle<platform::Button> homeButton;
    platform::Handle<platform::Button> rankButton;
    /// The play button's picture after a victory (`img0`) and after a defeat (`img1`).
    std::string img0;
    std::string img1;
    /// The buttons' places (anchored positions, reference pixels) while they are out of sight.
    glm::vec2 homePos{0.0f};
    glm::vec2 playPos{0.0f};
    glm::vec2 rankPos{0.0f};
    /// "TRUE" or "FALSE" as the battle stored it.
    std::string isGameSuccess;
    platform::Handle<platform::Object> panelRate;
    /// The rate prompt's period and counter (see `showRatePrompt`).
    int rateCount = 0;
    int countRun = 0;
    /// Stars picked in the prompt, 0 (none yet) to 5.
    int countStar = 0;
    /// "Star1" .. "Star5" in this order.
    std::array<platform::Handle<platform::Button>, 5> btnStar;
    /// 0: empty star, 1: filled star.
    std::array<std::string, 2> spireStar;
    /// The app's store page, opened by a rating of four or five stars.
    std::string storePage;

    void OnPlay();
    void OnHome();
    void BtnRank();
    /// A star of the rate prompt, told by the selected UI object's name.
    void star();
    void Rate();
    void Later();

    void startCountingPoint();
    void count_type_1();
    void count_type_2();
    void count_type_3();
    void count_type_4();
    void ShowButton();
    platform::Sequence loadScene(std::string level);

    /// Whether the tally is over and the buttons are in their places.
    bool buttonsShown() const { return buttonsShown_; }

protected:
    void onCreate() override;
    void onFirstTick() override;

private:
    /// One call of row `row`'s counting step (0 for type 1); the last call starts the next row, or
    /// after type 4 shows the total and the buttons.
    void countRow(int row, int count, int killPoint, platform::Handle<platform::Text>& tanks,
                  platform::Handle<platform::Text>& points);
    void startRow(int row);
    void hideButtons();
    void reportScore();
    void askFullScreenAd(int level);
    void leave(std::string scene);
    bool victory() const;

    bool buttonsShown_ = false;
    bool leaving_ = false;
    /// The result follows an endless battle: no campaign level's score, and a replay is "Endless".
    bool endless_ = false;
};
