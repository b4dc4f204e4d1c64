/*
 * Fills one `BattleView` that is kept between calls. `read` rebuilds the cell grid on the first
 * call and then on every sixth, while the tanks, shots, item and base are looked up again on each
 * call. The base comes after the tiles because it writes into their grid, turning nearby bricks
 * into ring and setting its own cells. The returned reference points at the reader's own view, so
 * the next `read` changes what the caller holds.
 */
#include "autoplay/BattleReader.h"

#include "battle/GameManager.h"
#include "battle/Itiem.h"
#include "battle/MainHouse.h"
#include "battle/MapGame.h"
#include "battle/Sea.h"
#include "combat/BattleManager.h"
#include "combat/Bot.h"
#include "combat/BotBullet.h"
#include "combat/Heading.h"
#include "combat/Player.h"
#include "platform/Body.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <algorithm>

namespace autoplay {

namespace {

// From this tank level up the player's shots break rock.
constexpr int rockBreakingLevel = 4;
// The base stands on two by two cells round its centre: one cell centre is this far off it.
constexpr float baseQuarter = 0.12f;

// Positions outside the map are dropped, which keeps the index inside `cells`. With a width of 82,
// x = -0.12 falls in column 40 and x = 0.12 in column 41.
void mark(BattleView& view, glm::vec2 at, Cell cell) {
    const int col = view.colOf(at.x);
    const int row = view.rowOf(at.y);
    if (col >= 0 && row >= 0 && col < view.width && row < view.height) {
        view.cells[static_cast<std::size_t>(row * view.width + col)] = cell;
    }
}

// The ring's bricks lie within this reach of the base's centre (the wider ring of the later levels).
constexpr float ringReach = 0.7f;

// Rows count downward, so the upper edge, base.y + `ringReach`, gives the smaller row. On an
// 82-wide map a base at x = 0 covers columns 38 to 43. Only bricks change, so rock in the ring
// stays rock and a repeated call on the same grid does no harm.
void markRing(BattleView& view, glm::vec2 base) {
    const int c0 = view.colOf(base.x - ringReach), c1 = view.colOf(base.x + ringReach);
    const int r0 = view.rowOf(base.y + ringReach), r1 = view.rowOf(base.y - ringReach);
    for (int r = std::max(r0, 0); r <= std::min(r1, view.height - 1); ++r) {
        for (int c = std::max(c0, 0); c <= std::min(c1, view.width - 1); ++c) {
            Cell& cell = view.cells[static_cast<std::size_t>(r * view.width + c)];
            if (cell == Cell::Brick) {
                cell = Cell::Ring;
            }
        }
    }
}

// An object waiting to be destroyed already counts as gone, so the view does not show it for one
// more frame.
bool live(const platform::Object& o) {
    return o.activeInHierarchy() && !o.isPendingDestroy() && !o.isDestroyed();
}

} // namespace

bool BattleReader::isBattle(const platform::Scene& scene) {
    return scene.findObjectOfType<MapGame>() != nullptr && scene.findObjectOfType<Player>() != nullptr;
}

const BattleView& BattleReader::read(const platform::Scene& scene) {
    // The counter starts at `tileRefresh`, so the first call reads the tiles at once; an empty
    // grid forces a read too.
    if (++framesSinceTiles_ >= tileRefresh || view_.cells.empty()) {
        readTiles(scene);
        framesSinceTiles_ = 0;
    }
    readPlayer(scene);
    readEnemies(scene);
    readShots(scene);
    readItemAndBase(scene);
    platform::Handle<BattleManager> cache;
    const BattleManager* manager = BattleManager::find(cache, scene);
    // Without a campaign manager these three read-outs keep their last values, or the view's
    // defaults.
    if (const GameManager* campaign = GameManager::instance.get()) {
        view_.lives = campaign->playerLive;
        view_.enemiesLeft = campaign->totalBots;
        view_.mapLimit = std::max(campaign->numberBotAll, 1);
    }
    view_.seconds = static_cast<float>(scene.engine().time().time());
    view_.over = manager == nullptr || manager->isGameOverStatus() || !manager->offerCause().empty();
    return view_;
}

void BattleReader::readTiles(const platform::Scene& scene) {
    const MapGame* map = scene.findObjectOfType<MapGame>();
    view_.width = map ? map->sizeWidth : 82;
    view_.height = map ? map->sizeHeight : 82;
    // The grid starts empty, so a wall shot away since the last read disappears here. Where two
    // kinds share a cell the later mark wins: rock over brick, frame over rock, water over them
    // all.
    view_.cells.assign(static_cast<std::size_t>(view_.width * view_.height), Cell::Empty);
    for (const auto& [tag, cell] :
         {std::pair{"Brick", Cell::Brick}, std::pair{"Rock", Cell::Rock}, std::pair{"khung", Cell::Frame}}) {
        for (const platform::Object* o : scene.findWithTag(tag)) {
            if (live(*o)) {
                mark(view_, o->transform().position2(), cell);
            }
        }
    }
    for (const Sea* sea : scene.findObjectsOfType<Sea>()) {
        if (live(sea->object())) {
            mark(view_, sea->object().transform().position2(), Cell::Water);
        }
    }
}

// When the tank is absent only `present` is updated and the other fields keep old values, so check
// `present` before using them.
void BattleReader::readPlayer(const platform::Scene& scene) {
    PlayerView& p = view_.player;
    const Player* tank = scene.findObjectOfType<Player>();
    p.present = tank != nullptr && live(tank->object()) && tank->enabled();
    if (!p.present) {
        return;
    }
    p.position = tank->object().transform().position2();
    const float left = tank->finishMove ? 0.0f : tank->numOfSteps_ - static_cast<float>(tank->stepCounter);
    // `velocityTank` is the move of one step count: with 10 steps, 4 done and 0.04 a step, the end
    // lies 6 * 0.04 = 0.24 ahead, one cell. The clamp stops a counter past its total from putting
    // the end behind the tank.
    p.stepEnd = p.position + tank->velocityTank * std::max(left, 0.0f);
    p.facing = heading::vector(tank->direction);
    if (p.facing == glm::vec2(0.0f)) {
        p.facing = {0.0f, 1.0f};
    }
    p.shielded = tank->isShieldOn;
    p.breaksRock = tank->tankLevel >= rockBreakingLevel;
    p.readyToFire = tank->fireTimeDelayCounter >= tank->fireTimeDelay_;
}

void BattleReader::readEnemies(const platform::Scene& scene) {
    view_.enemies.clear();
    for (const Bot* bot : scene.findObjectsOfType<Bot>()) {
        if (live(bot->object()) && !bot->isDead) {
            const glm::vec2 facing = heading::vector(bot->direction);
            EnemyView e;
            e.position = bot->object().transform().position2();
            e.frozen = bot->isClock;
            // A bot with no heading yet is taken to look down, so `facing` is not left at zero
            // length.
            e.facing = facing == glm::vec2(0.0f) ? glm::vec2(0.0f, -1.0f) : facing;
            e.type = bot->botType;
            e.moving = !bot->finishMove && !bot->isClock;
            // Speed as the tank is seen to drive: a step's length over its frames, 30 a second.
            e.speed = bot->velocityValue * 30.0f;
            view_.enemies.push_back(e);
        }
    }
}

void BattleReader::readShots(const platform::Scene& scene) {
    view_.shots.clear();
    for (const BotBullet* shot : scene.findObjectsOfType<BotBullet>()) {
        const platform::Object& o = shot->object();
        // A shot without a body has no velocity to report and is left out.
        const platform::Body* body = o.getComponent<platform::Body>();
        if (live(o) && body) {
            view_.shots.push_back({o.transform().position2(), body->velocity()});
        }
    }
}

void BattleReader::readItemAndBase(const platform::Scene& scene) {
    view_.item.reset();
    if (const Itiem* item = scene.findObjectOfType<Itiem>(); item && live(item->object())) {
        const glm::vec2 at = item->object().transform().position2();
        if (at.x > Itiem::parkedAt / 2.0f) {
            view_.item = at;
        }
    }
    // A destroyed base leaves `base` empty, and `BaseWatch` then finds no lines; its old cells
    // stay in the grid until the next tile read.
    view_.base.reset();
    if (const MainHouse* house = scene.findObjectOfType<MainHouse>();
        house && live(house->object()) && !house->isExplore) {
        const glm::vec2 at = house->object().transform().position2();
        view_.base = at;
        markRing(view_, at);
        // The four offsets hit the centres of the two by two cells: a base at (0, 0) on an 82 by
        // 82 map marks columns and rows 40 and 41.
        for (float dx : {-baseQuarter, baseQuarter}) {
            for (float dy : {-baseQuarter, baseQuarter}) {
                mark(view_, at + glm::vec2(dx, dy), Cell::Base);
            }
        }
    }
}

} // namespace autoplay
