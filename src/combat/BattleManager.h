#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

#include <glm/glm.hpp>
#include <string_view>

namespace platform {
class Scene;
}

/// How an enemy tank was destroyed: shots and blasts score its points, the grenade scores none.
enum class KillCause { Shot, Grenade };

/// "The battle manager" as tanks, shots, items, the base, the controls and the continue panel see
/// it: what they report and the battle-wide actions they ask for. The campaign manager and the
/// endless manager implement it; nothing below them knows which one a scene has.
class BattleManager : public platform::Component {
public:
    /// The continue offer's causes, as "ModeDie" stores them.
    static constexpr std::string_view causeLives = "PlayerDie";
    static constexpr std::string_view causeBase = "HouseDie";

    /// The battle manager of `scene`, kept in `cache` once found; nullptr in a scene without one.
    /// Callable at any time, also before anyone's first tick, so a tank, item or shot can report
    /// from the moment it exists.
    static BattleManager* find(platform::Handle<BattleManager>& cache, const platform::Scene& scene);

    // What happened. Each is reported once per event by the one who saw it.

    /// An enemy of type `botType` (1..4) was destroyed at `at` (world units); a shot or a blast
    /// scores its `pointForKill`, the grenade nothing. The outcome is checked afterwards.
    virtual void enemyKilled(int botType, int pointForKill, glm::vec2 at, KillCause cause) = 0;
    /// The player's tank lost a life; the outcome is checked. True while lives are left, so the
    /// tank comes back at its spawn point.
    virtual bool playerDied() = 0;
    /// The base fell for the `times`-th time in this battle ("HouseDie" already written): the first
    /// fall offers a continue, a later one loses the battle.
    virtual void baseDestroyed(int times) = 0;

    // What the battle is in.

    /// Won or lost: nothing reopens it, the base no longer falls, enemies stop aiming at the base.
    virtual bool isGameOverStatus() const = 0;
    /// A defeat is being handled (a continue offer pending or open): item buttons do nothing.
    virtual bool refusesItems() const = 0;

    // Battle-wide actions of the items and the item buttons.

    /// Places the battle's item with a random kind (an item carrier was hit).
    virtual void GenGameItiem() = 0;
    virtual void TurnPlayerShieldOn() = 0;
    /// Freezes every enemy for its clock time, from now on.
    virtual void ClockAllBot() = 0;
    /// Rock ring round the base.
    virtual void BuildMainHouse() = 0;
    virtual void UpgatePlayer() = 0;
    /// One more life, shown on the lives read-out.
    virtual void AddPlayerLive() = 0;
    /// The grenade: destroys enemy tanks (how many, and whether they score, is the manager's rule).
    virtual void DestroyAllBot() = 0;
    /// Points at `at` (world units), shown as a pop-up where the camera sees it.
    virtual void AddPoint(int pointPlus, glm::vec2 at) = 0;
    /// The coin item's bonus at `at`.
    virtual void AddCoin(int pointPlus, glm::vec2 at) = 0;
    virtual void PauseGame() = 0;
    virtual void UnPauseGame() = 0;

    // The continue offer. The panel is made by the manager; it reads the cause and answers once.

    /// `causeLives` or `causeBase` while an offer is pending or open; empty otherwise.
    virtual std::string_view offerCause() const = 0;
    /// The offer's video was watched: time runs again and the battle goes on with one more life
    /// and the tank back (lives), or with the base rebuilt in rock (base). Nothing without an offer.
    virtual void continueGranted() = 0;
    /// The offer was refused: time runs again and the battle is lost. Nothing without an offer.
    virtual void continueRefused() = 0;

protected:
    BattleManager() = default;
};
