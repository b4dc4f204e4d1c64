/*
 * Lets the player choose an unlocked level and a difficulty, then loads that level's map.
 * onFirstTick() reads how many levels are unlocked and dresses the buttons, their stars and the
 * starting focus from that number. A press reaches OnlevelPicked(), which notes the level and
 * opens the upgrade panel; OnPlay() checks the level again, saves it and leaves. The difficulty is
 * held in the save store rather than in a field: chooseMode() writes it and modeName() reads it
 * back.
 */
#include "screens/LevelPickManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SoundSource.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiState.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// Stored difficulties are 1 easy, 2 normal and 3 hard. Normal() passes its own 2, so the two must
// stay equal.
constexpr int normalMode = 2;
// Children of a level button: the number, the lock, the mark hidden at build, the stars.
constexpr std::size_t lockChild = 1;
constexpr std::size_t hiddenChild = 2;
constexpr std::size_t starsChild = 3;
constexpr int maxStars = 3;

// An index past the last child gives null, so callers can skip parts that a button lacks.
platform::Object* child(platform::Object& o, std::size_t i) {
    return i < o.children().size() ? o.children()[i] : nullptr;
}

void setSprite(const platform::Handle<platform::UiImage>& image, const std::string& sprite) {
    if (platform::UiImage* i = image.get()) {
        i->setSprite(sprite);
    }
}

/// A level from a button's name: plain decimal digits and nothing else.
std::optional<int> levelFromName(std::string_view name) {
    int n = 0;
    const char* end = name.data() + name.size();
    auto [at, ec] = std::from_chars(name.data(), end, n);
    // "12" gives 12. "12a" stops before the end, and a number too large for int sets `ec`. The
    // parser itself accepts a minus sign, so "-3" needs the sign test to be refused.
    if (name.empty() || ec != std::errc() || at != end || name.front() == '-' || name.front() == '+') {
        return std::nullopt;
    }
    return n;
}

} // namespace

void LevelPickManager::onCreate() {
    if (!instance) {
        instance = platform::handleOf(*this);
    }
}

void LevelPickManager::onDestroy() {
    // Only the registered object clears the handle; destroying a second one leaves the first in
    // place.
    if (instance == this) {
        instance.reset();
    }
}

void LevelPickManager::onFirstTick() {
    SaveStore store(engine().prefs());
    maximum_levelUnlocked = store.getInt(SaveKeys::levelUnlock, 0);
    // Needs `maximum_levelUnlocked` from the line above, and must run before focusNextLevel(),
    // because it hides the mark that focusNextLevel() shows on one button.
    ShowLevels();
    music = store.getInt(SaveKeys::music, 0);
    for (std::size_t i = 0; i < level.size(); ++i) {
        platform::Object* button = level[i].get();
        if (auto* label = button ? button->getComponentInChildren<platform::Text>(true) : nullptr) {
            label->setText(std::to_string(i + 1));
        }
    }
    // Every visit starts on Normal; the buttons keep the look the scene gives them until one is pressed.
    store.setInt(SaveKeys::modeGame, normalMode);
    showStars();
    focusNextLevel();
}

// The next level to play wears the small tank, and a player on keys starts on it.
void LevelPickManager::focusNextLevel() {
    // Clamped first: a damaged "level unlock" at the lowest integer must not be counted down past it.
    const int i = std::clamp(maximum_levelUnlocked, 0, static_cast<int>(level.size())) - 1;
    // With 20 buttons, 3 unlocked levels give index 2, and 99 are clamped to 20 and give index 19.
    // None unlocked, or an empty list, gives -1 and so no button.
    platform::Object* button = i >= 0 ? level[static_cast<std::size_t>(i)].get() : nullptr;
    if (!button) {
        return;
    }
    if (platform::Object* mark = child(*button, hiddenChild)) {
        mark->setActive(true);
    }
    if (platform::FocusScope* scope = screenFocus.get()) {
        scope->setFirstFocus(button);
        scene().service<platform::FocusNavigator>().focus(button);
    }
}

void LevelPickManager::ShowLevels() {
    for (std::size_t i = 0; i < level.size(); ++i) {
        platform::Object* button = level[i].get();
        if (!button) {
            continue;
        }
        if (platform::Object* mark = child(*button, hiddenChild)) {
            mark->setActive(false);
        }
        platform::Object* lock = child(*button, lockChild);
        auto* look = button->getComponent<platform::UiImage>();
        // Index `i` stands for level i + 1, so 3 unlocked levels open indexes 0, 1 and 2.
        if (static_cast<int>(i) < maximum_levelUnlocked) {
            if (lock) {
                lock->setActive(false);
            }
            if (look) {
                look->setSprite(image[0]);
            }
        } else {
            if (auto* lockImage = lock ? lock->getComponent<platform::UiImage>() : nullptr) {
                lockImage->setSprite(clock);
            }
            if (lock) {
                lock->setActive(true);
            }
            if (look) {
                look->setSprite(image[1]);
            }
        }
    }
}

// Each unlocked level shows the stars it has earned ("RateStar" + n); a locked one shows none.
void LevelPickManager::showStars() {
    SaveStore store(engine().prefs());
    for (std::size_t i = 0; i < level.size(); ++i) {
        platform::Object* button = level[i].get();
        platform::Object* stars = button ? child(*button, starsChild) : nullptr;
        if (!stars) {
            continue;
        }
        const bool unlocked = static_cast<int>(i) < maximum_levelUnlocked;
        stars->setActive(unlocked);
        const int earned = unlocked ? store.getInt(SaveKeys::rateStar(static_cast<int>(i) + 1), 0) : 0;
        int n = 0;
        for (platform::Object* star : stars->children()) {
            if (auto* img = star->getComponent<platform::UiImage>()) {
                // With 2 earned, the pictures become filled, filled, empty. A saved value above 3
                // fills all three, and a negative one fills none.
                img->setSprite(n < earned ? "star_filled" : "star_empty");
            }
            if (++n >= maxStars) {
                break;
            }
        }
    }
}

void LevelPickManager::chooseMode(int value, const platform::Handle<platform::UiImage>& chosen) {
    for (const auto* button : {&easy, &normal, &hard}) {
        // Rewrites all three pictures, so the earlier choice loses its highlight without being
        // remembered.
        setSprite(*button, *button == chosen ? mode[1] : mode[0]);
    }
    SaveStore(engine().prefs()).setInt(SaveKeys::modeGame, value);
}

void LevelPickManager::Easy() {
    chooseMode(1, easy);
}

void LevelPickManager::Normal() {
    chooseMode(2, normal);
}

void LevelPickManager::Hard() {
    chooseMode(3, hard);
}

void LevelPickManager::OnlevelPicked() {
    platform::Object* pressed = scene().service<platform::UiState>().selected().get();
    const std::optional<int> n = pressed ? levelFromName(pressed->name()) : std::nullopt;
    if (!n) {
        engine().log().warn("Level pick: the pressed button is not named with a level number");
        return;
    }
    // Kept even for a locked level, for which just the panel stays closed; that is why OnPlay()
    // tests the range again.
    levelPicked = *n;
    if (levelPicked <= maximum_levelUnlocked && levelPicked >= 1) {
        if (platform::Text* heading = txtLevel.get()) {
            heading->setText("LEVEL " + std::to_string(levelPicked) + " - " + modeName());
        }
        if (platform::Object* panel = panelUpgade.get()) {
            panel->setActive(true);
        }
    }
}

std::string LevelPickManager::modeName() const {
    // A stored value other than 1 or 3 reads as normal.
    switch (SaveStore(engine().prefs()).getInt(SaveKeys::modeGame, normalMode)) {
    case 1:
        return "EASY";
    case 3:
        return "HARD";
    default:
        return "NORMAL";
    }
}

void LevelPickManager::OnPlay() {
    if (platform::Object* panel = panelUpgade.get()) {
        panel->setActive(false);
    }
    // A locked level never starts, whatever `levelPicked` holds; nor does a level below the first.
    if (levelPicked > maximum_levelUnlocked || levelPicked < 1) {
        return;
    }
    // Saved before the scene changes, because the tutorial and the result screen read the level
    // from the store. Level 7 loads "Map 7".
    SaveStore(engine().prefs()).setInt(SaveKeys::levelPicked, levelPicked);
    leaveFor("Map " + std::to_string(levelPicked));
}

void LevelPickManager::Home() {
    leaveFor("Menu");
}

// Every way out of the level pick shows the loading overlay and loads 0.2 seconds later, once.
void LevelPickManager::leaveFor(std::string sceneName) {
    platform::Object* loading = panelLoading.get();
    // The visible overlay marks a departure under way, so a second press does nothing. It
    // therefore has to start hidden in the scene, or neither OnPlay() nor Home() could leave.
    if (loading && loading->activeSelf()) {
        return;
    }
    startSequence(loadLevel(std::move(sceneName)));
    if (loading) {
        loading->setActive(true);
    }
}

// The name is taken by value so that it lives on in the coroutine during the wait.
platform::Sequence LevelPickManager::loadLevel(std::string sceneName) {
    co_await platform::wait(loadDelay);
    engine().loadScene(std::move(sceneName));
}

void LevelPickManager::Back() {
    if (platform::Object* panel = panelShowTank.get()) {
        panel->setActive(false);
    }
}

// Closes the upgrade panel; the tank display is closed by Back().
void LevelPickManager::BackPanelShowTank() {
    if (platform::Object* panel = panelUpgade.get()) {
        panel->setActive(false);
    }
}

void LevelPickManager::muteMusic() {
    if (platform::SoundSource* s = source.get()) {
        // Any non-zero `music` mutes the source. The value dates from the first tick, so a later
        // change in the store is not noticed here.
        s->setMute(music != 0);
    }
}
