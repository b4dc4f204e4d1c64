/*
 * Plays back a finished battle's result from the save store and then lets the player leave.
 * onFirstTick() loads the numbers, starts the tally and hides the buttons; repeating calls to
 * countRow() then work through the four enemy types one after another, sharing `counter`. The last
 * row calls ShowButton(), which puts the buttons back and sets `buttonsShown_`, without which
 * OnPlay() and OnHome() do nothing. Both end in leave(), which shows the loading panel and loads
 * the next scene after a short wait.
 */
#include "screens/GameOverManager.h"

#include "combat/SoundManager.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/ButtonPicture.h"
#include "screens/RateRule.h"
#include "screens/SceneNames.h"
#include "services/AdsManager.h"
#include "services/RankManager.h"
#include "services/ReportScore.h"

#include "platform/Engine.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiState.h"

#include <array>
#include <limits>
#include <utility>

namespace {

// The tally's rhythm: a row's first tick after 0.2 s, then one every 0.1 s.
constexpr double rowFirstSeconds = 0.2;
constexpr double rowPeriodSeconds = 0.1;
constexpr int lastRow = 3; // enemy type 4
constexpr const char* failedHeading = "MISSION FAILED!";
// After an endless battle the stage reads this instead of the campaign level picked last.
constexpr const char* endlessStage = "ENDLESS";
// Full-screen advertisements are asked for only from this level on.
constexpr int fullAdsFromLevel = 3;

void show(platform::Handle<platform::Text>& label, int value) {
    if (label) {
        label->setText(std::to_string(value));
    }
}

platform::RectTransform* layoutOf(const platform::Handle<platform::Button>& button) {
    return button ? button->object().getComponent<platform::RectTransform>() : nullptr;
}

// A button without a layout gives zero here, and place() skips it for the same reason, so that
// zero is never applied.
glm::vec2 placeOf(const platform::Handle<platform::Button>& button) {
    const platform::RectTransform* rect = layoutOf(button);
    return rect ? rect->anchoredPosition() : glm::vec2(0.0f);
}

void place(const platform::Handle<platform::Button>& button, glm::vec2 at) {
    if (platform::RectTransform* rect = layoutOf(button)) {
        rect->setAnchoredPosition(at);
    }
}

} // namespace

void GameOverManager::onCreate() {
    if (!instance) {
        instance = platform::handleOf(this);
    }
    // The tally and the leaving run on scaled time. A pause opened in the battle's last frame (its
    // panel goes with the battle's scene) would otherwise stop them for good, the buttons unseen.
    engine().time().setTimeScale(1.0f);
}

void GameOverManager::onFirstTick() {
    SaveStore store(engine().prefs());
    const int level = store.getInt(SaveKeys::levelPicked, 0);
    endless_ = store.getString(SaveKeys::battleMode) == SaveKeys::battleEndless;
    show(stage, level);
    if (endless_ && stage) {
        stage->setText(endlessStage);
    }
    counter = 0;
    num_1 = store.getInt(SaveKeys::numOfBot[0], 0);
    num_2 = store.getInt(SaveKeys::numOfBot[1], 0);
    num_3 = store.getInt(SaveKeys::numOfBot[2], 0);
    num_4 = store.getInt(SaveKeys::numOfBot[3], 0);
    total = num_1 + num_2 + num_3 + num_4;
    scoreNum = store.getInt(SaveKeys::score, 0);
    show(score, scoreNum);
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    // No count happens during this call: the first comes 0.2 s later, so hideButtons() still saves
    // the places before ShowButton() uses them.
    startCountingPoint();
    hideButtons();
    isGameSuccess = store.getString(SaveKeys::isGameSuccess);
    if (isGameSuccess == SaveKeys::successFalse) {
        if (missionStatus) {
            missionStatus->setText(failedHeading);
        }
    } else if (!endless_) {
        reportScore(); // an endless score is no campaign level's
    }
    // A damaged count already at the top stays there instead of overflowing.
    const int played = store.getInt(SaveKeys::timesPlayed, 0);
    store.setInt(SaveKeys::timesPlayed, played < std::numeric_limits<int>::max() ? played + 1 : played);
}

// Until the tally ends the buttons wait out of sight, so the player cannot leave early.
void GameOverManager::hideButtons() {
    // Read before the move below; taken afterwards, ShowButton() would put the buttons back out of
    // sight.
    homePos = placeOf(homeButton);
    playPos = placeOf(playButton);
    rankPos = placeOf(rankButton);
    for (const auto* button : {&homeButton, &playButton, &rankButton}) {
        if (*button) {
            (*button)->object().transform().setPosition(glm::vec3(-1000.0f, -1000.0f, 0.0f));
        }
    }
}

void GameOverManager::reportScore() {
    if (ReportScore* report = ReportScore::instance.get()) {
        report->ScoreLevel();
        report->ReportScoreLevel();
    }
}

void GameOverManager::startCountingPoint() {
    startRow(0);
}

// The rows' counting steps by type, each started as a repeating call under its own name.
void GameOverManager::startRow(int row) {
    static constexpr std::array<std::pair<const char*, void (GameOverManager::*)()>, 4> steps = {{
        {"count_type_1", &GameOverManager::count_type_1},
        {"count_type_2", &GameOverManager::count_type_2},
        {"count_type_3", &GameOverManager::count_type_3},
        {"count_type_4", &GameOverManager::count_type_4},
    }};
    // `row` is not range-checked: it has to be 0 to `lastRow`, which countRow() ensures by
    // starting no row after the last.
    const auto [name, step] = steps[static_cast<std::size_t>(row)];
    // `step` is copied into the lambda because the binding ends with this function while the
    // repeated calls go on.
    repeat(name, rowFirstSeconds, rowPeriodSeconds, [this, step = step] { (this->*step)(); });
}

void GameOverManager::count_type_1() {
    countRow(0, num_1, type_1_killpoint, numOfTank_1, point_1);
}

void GameOverManager::count_type_2() {
    countRow(1, num_2, type_2_killpoint, numOfTank_2, point_2);
}

void GameOverManager::count_type_3() {
    countRow(2, num_3, type_3_killpoint, numOfTank_3, point_3);
}

void GameOverManager::count_type_4() {
    countRow(3, num_4, type_4_killpoint, numOfTank_4, point_4);
}

void GameOverManager::countRow(int row, int count, int killPoint, platform::Handle<platform::Text>& tanks,
                               platform::Handle<platform::Text>& points) {
    if (SoundManager* board = soundManager.get()) {
        board->PlayCoutingSound();
    }
    // Shown before counting up, so a count of 2 takes three calls: 0, 1, 2 tanks and, at 100
    // points each, 0, 100, 200 points. The last call comes 0.2 + 2 × 0.1 = 0.4 s after the row
    // starts. A count of 0 still takes one call, which shows the zeros.
    show(tanks, counter);
    show(points, counter * killPoint);
    if (counter < count) {
        ++counter;
        return;
    }
    // The next row shares this counter and must start from 0.
    counter = 0;
    // Stops the finished row first; the call names no row, so after startRow() it could take the
    // new one down too.
    cancelRepeats();
    if (row < lastRow) {
        startRow(row + 1);
        return;
    }
    show(Total, total);
    ShowButton();
}

bool GameOverManager::victory() const {
    // Needs an exact match with the stored success mark; any other text gets the defeat picture,
    // no rate prompt and a replay from the play button.
    return isGameSuccess == SaveKeys::successTrue;
}

void GameOverManager::ShowButton() {
    // Looked up by object name rather than through `playButton`, so renaming the object in the
    // scene would leave its picture unchanged.
    if (platform::Object* play = scene().find("PlayButton")) {
        if (platform::UiImage* picture = screens::buttonPicture(*play)) {
            picture->setSprite(victory() ? img0 : img1);
        }
    }
    if (victory()) {
        SaveStore store(engine().prefs());
        screens::rate::Counters read;
        const bool prompt = screens::rate::decide(store, SaveKeys::rateCountDefaultAtResult, read);
        // Kept for Later(), which hands the same two numbers back to the rate rule.
        countRun = read.countRun;
        rateCount = read.rateCount;
        if (panelRate) {
            panelRate->setActive(prompt);
        }
    }
    place(homeButton, homePos);
    place(playButton, playPos);
    place(rankButton, rankPos);
    buttonsShown_ = true;
}

void GameOverManager::OnPlay() {
    if (!buttonsShown_) {
        return; // see OnHome
    }
    const int level = SaveStore(engine().prefs()).getInt(SaveKeys::levelPicked, 0);
    askFullScreenAd(level);
    const std::string again = screens::replayScene(endless_ ? SaveKeys::battleEndless : "", level);
    // The replay scene is worked out in either case but used only without a victory; after a
    // victory the play button leads to the level pick.
    leave(victory() ? std::string(screens::levelPickScene) : again);
}

void GameOverManager::OnHome() {
    // Until the tally ends the buttons are out of sight; a key taken in the screen's first frame,
    // before they went, must not leave early either.
    if (!buttonsShown_) {
        return;
    }
    askFullScreenAd(SaveStore(engine().prefs()).getInt(SaveKeys::levelPicked, 0));
    leave(screens::levelPickScene);
}

void GameOverManager::askFullScreenAd(int level) {
    if (level >= fullAdsFromLevel && AdsManager::instance) {
        AdsManager::instance->showFullAds();
    }
}

void GameOverManager::leave(std::string next) {
    // The flag is never cleared: the first choice stands, and pressing again or choosing the other
    // button cannot start a second load.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    if (loading) {
        loading->setText("");
    }
    if (panelLoading) {
        panelLoading->setActive(true);
    }
    startSequence(loadScene(std::move(next)));
}

// `level` is taken by value because the text has to outlive the caller while the coroutine waits.
platform::Sequence GameOverManager::loadScene(std::string level) {
    co_await platform::wait(screens::loadDelaySeconds);
    engine().loadScene(std::move(level));
}

void GameOverManager::BtnRank() {
    if (RankManager::instance) {
        RankManager::instance->showRank();
    }
}

void GameOverManager::star() {
    const platform::Handle<platform::Object> selected = scene().service<platform::UiState>().selected();
    if (!selected) {
        return;
    }
    const std::string& name = selected->name();
    // The length is tested first so that name[4] exists. "Star3" passes; "Star", "Star0", "Star6"
    // and "Star10" are refused, and the picked count stays as it was.
    if (name.size() != 5 || !name.starts_with("Star") || name[4] < '1' || name[4] > '5') {
        return;
    }
    // For "Star4" this is 4, so the loop fills indexes 0 to 3 and leaves index 4 empty; a lower
    // pick later empties the stars above it.
    countStar = name[4] - '0';
    for (std::size_t i = 0; i < btnStar.size(); ++i) {
        platform::Button* button = btnStar[i].get();
        platform::UiImage* picture = button ? screens::buttonPicture(button->object()) : nullptr;
        if (picture) {
            picture->setSprite(spireStar[static_cast<int>(i) < countStar ? 1 : 0]);
        }
    }
}

void GameOverManager::Rate() {
    if (panelRate) {
        panelRate->setActive(false);
    }
    SaveStore store(engine().prefs());
    // Recorded for whatever number of stars was picked, none included; the count decides just
    // whether the store page opens.
    screens::rate::rated(store);
    if (countStar >= screens::rate::storeFromStars) {
        engine().links().open(storePage);
    }
}

void GameOverManager::Later() {
    if (panelRate) {
        panelRate->setActive(false);
    }
    SaveStore store(engine().prefs());
    screens::rate::later(store, {countRun, rateCount});
}
