// Fights one level over and over for a number of frames with random driving, firing, item keys
// and pauses, and answers every continue offer at random (the video watched, or "Cancel"). Each battle must
// reach an outcome: won, or lost after its offers. Prints one line per battle and a summary; the exit status
// is 1 if a battle stalled (no outcome within its budget) or none ended at all.
#include "battle/GameManager.h"
#include "content/GameScenes.h"
#include "controls/Controller.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "screens/PanelContinue.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

struct Options {
    int level = 1;
    long frames = 18000;
    unsigned seed = 1;
    std::string difficulty = "hard";
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--level") {
            o.level = std::stoi(value);
        } else if (flag == "--frames") {
            o.frames = std::stol(value);
        } else if (flag == "--seed") {
            o.seed = static_cast<unsigned>(std::stoul(value));
        } else if (flag == "--difficulty") {
            o.difficulty = value;
        }
    }
    return o;
}

constexpr std::array<const char*, 4> arrows{"Up", "Down", "Left", "Right"};
// A battle with no outcome after this long has stalled: ten minutes of game time.
constexpr long battleBudget = 60L * 600L;

class Soak {
public:
    Soak(const Options& options, platform::Engine& engine)
        : options_(options), engine_(engine), rng_(options.seed) {}

    int run() {
        for (long frame = 0; frame < options_.frames; ++frame) {
            drive();
            engine_.stepFrame();
            ++battleFrames_;
            judge();
            if (stalled_) {
                break;
            }
        }
        std::printf(
            "level %d %s seed %u: %d battles ended (%d won, %d lost), %d offers watched, %d cancelled; "
            "last battle %s after %ld frames\n",
            options_.level, options_.difficulty.c_str(), options_.seed, won_ + lost_, won_, lost_, watched_,
            cancelled_, stalled_ ? "STALLED" : "still running", battleFrames_);
        return stalled_ || won_ + lost_ == 0 ? 1 : 0;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

    // Random play: a heading held for a while, fire pressed and let go, now and then an item key
    // or a pause that is resumed a little later.
    void drive() {
        platform::Input& in = engine_.input();
        if (chance(1.0 / 20.0)) {
            if (!heading_.empty()) {
                in.pushKey(heading_, false);
            }
            heading_ = chance(0.2) ? "" : arrows[std::uniform_int_distribution<int>(0, 3)(rng_)];
            if (!heading_.empty()) {
                in.pushKey(heading_, true);
            }
        }
        if (chance(1.0 / 15.0)) {
            firing_ = !firing_;
            in.pushKey("Space", firing_);
        }
        if (chance(1.0 / 400.0)) {
            const std::string key = std::to_string(std::uniform_int_distribution<int>(1, 6)(rng_));
            in.pushKey(key, true);
            in.pushKey(key, false);
        }
        if (pausedFor_ > 0 && --pausedFor_ == 0) {
            tapPause();
        } else if (pausedFor_ == 0 && chance(1.0 / 900.0) && engine_.time().timeScale() > 0.0f) {
            tapPause();
            pausedFor_ = std::uniform_int_distribution<int>(5, 120)(rng_);
        }
    }

    void tapPause() {
        engine_.input().pushKey("Escape", true);
        engine_.input().pushKey("Escape", false);
    }

    void judge() {
        GameManager* m = engine_.scene().findObjectOfType<GameManager>();
        if (!m) {
            // The result screen has come: fight the level again.
            if (ended_) {
                restart();
            }
            return;
        }
        if (m->isGameOver) {
            if (!ended_) {
                ended_ = true;
                m->isMissionSuccess ? ++won_ : ++lost_;
                std::printf("battle %d: %s after %ld frames, %d of %d enemies destroyed, score %d\n",
                            won_ + lost_, m->isMissionSuccess ? "won" : "lost", battleFrames_, m->botsKilled,
                            m->totalBotsInMap, m->playerPoint);
            }
            return;
        }
        if (PanelContinue* offer = PanelContinue::instance.get()) {
            answerOffer(*offer);
        }
        if (battleFrames_ > battleBudget) {
            std::printf("battle %d STALLED: no outcome after %ld frames (enemies left %d, lives %d)\n",
                        won_ + lost_ + 1, battleFrames_, m->totalBots, m->playerLive);
            stalled_ = true;
        }
    }

    // A continue offer is answered at random: the rewarded video watched to the end, or "Cancel".
    void answerOffer(PanelContinue& offer) {
        if (chance(0.5)) {
            ++watched_;
            offer.cause == "HouseDie" ? offer.bonusWatchVideoHouse() : offer.bonusWatchVideo();
        } else {
            ++cancelled_;
            offer.press("Cancel");
        }
    }

    void restart() {
        releaseKeys();
        engine_.time().setTimeScale(1.0f);
        engine_.loadScene("Map " + std::to_string(options_.level));
        battleFrames_ = 0;
        ended_ = false;
        pausedFor_ = 0;
    }

    void releaseKeys() {
        if (!heading_.empty()) {
            engine_.input().pushKey(heading_, false);
            heading_.clear();
        }
        if (firing_) {
            engine_.input().pushKey("Space", false);
            firing_ = false;
        }
    }

    const Options& options_;
    platform::Engine& engine_;
    std::mt19937 rng_;
    std::string heading_;
    bool firing_ = false;
    int pausedFor_ = 0;
    long battleFrames_ = 0;
    bool ended_ = false;
    int won_ = 0;
    int lost_ = 0;
    int watched_ = 0;
    int cancelled_ = 0;
    bool stalled_ = false;
};

} // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() /
        ("brickfort-soak-" + std::to_string(options.seed) + "-" + std::to_string(options.level));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    platform::EngineConfig config;
    config.dataDir = data;
    config.assetsDir = platform::Resources::findAssetsDir(std::nullopt, argv[0]);
    config.video = platform::EngineConfig::Video::None;
    config.seed = options.seed;
    config.echoLog = std::getenv("SOAK_LOG") != nullptr;
    int status = 0;
    {
        platform::Engine engine(config);
        content::GameStart start;
        start.level = options.level;
        start.difficulty = options.difficulty;
        content::registerGameScenes(engine, start);
        engine.loadSceneNow("Boot");
        engine.stepFrame();
        status = Soak(options, engine).run();
    }
    std::filesystem::remove_all(data);
    return status;
}
