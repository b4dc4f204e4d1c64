#pragma once

#include "combat/Bot.h"
#include "combat/Player.h"
#include "content/Layers.h"
#include "content/TankTemplates.h"
#include "platform/BoxCollider.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "support/TestEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace combat_test {

/// Counts the messages an object receives: a stand-in for a target whose own reaction is not under
/// test (a base, a tank that only has to be reached).
class MessageProbe final : public platform::Component {
public:
    explicit MessageProbe(std::string message) : message_(std::move(message)) {}
    int received = 0;

protected:
    void onCreate() override {
        handleMessage(message_, [this] { ++received; });
    }

private:
    std::string message_;
};

inline constexpr float tile = 0.24f;

/// A headless battle field with no map: walls, tanks and probes are placed by hand.
class CombatFixture : public ::testing::Test {
protected:
    testing_support::TestEngine t;

    platform::Scene& scene() { return t.scene(); }
    SaveStore store() { return SaveStore(t.engine.prefs()); }
    void frames(int n) { t.frames(n); }
    /// Frames of `seconds` at the target frame rate, rounded up.
    void seconds(double s) { frames(static_cast<int>(s * t.engine.time().targetFrameRate() + 0.999)); }

    /// A wall tile (or any static box) with a tag and a layer, as the map lays them.
    platform::Object& wall(const std::string& tag, glm::vec2 at, std::uint16_t category,
                           glm::vec2 size = glm::vec2(tile)) {
        platform::Object& o = scene().createObject(tag);
        o.setTag(tag);
        o.transform().setPosition(glm::vec3(at, 0.0f));
        platform::BoxColliderDef box;
        box.size = size;
        box.category = category;
        o.addComponent<platform::BoxCollider>(box);
        return o;
    }

    /// A static target with a tag that counts a message.
    MessageProbe& probe(const std::string& tag, const std::string& message, glm::vec2 at,
                        std::uint16_t category, glm::vec2 size = glm::vec2(0.40f)) {
        return wall(tag, at, category, size).addComponent<MessageProbe>(message);
    }

    /// The player's tank at `at`, started as the battle manager starts it; active (and shielded)
    /// after `appear()`.
    Player& player(glm::vec2 at = {0.0f, 0.0f}, const content::PlayerTankDef& def = {}) {
        platform::Object& o = scene().instantiate(content::playerTemplate(def), {glm::vec3(at, 0.0f)});
        Player& p = *o.getComponent<Player>();
        p.reSpawnPoint = at;
        p.Respawn();
        return p;
    }
    /// Steps past the one-second appearance.
    void appear() { frames(62); }

    /// An enemy tank as the battle manager sends it: created, then Respawn at once.
    Bot& bot(int type, glm::vec2 at) {
        platform::Object& o = scene().instantiate(content::botTemplate(type), {glm::vec3(at, 0.0f)});
        Bot& b = *o.getComponent<Bot>();
        b.Respawn();
        return b;
    }

    int countNamed(const std::string& name) {
        int n = 0;
        for (platform::Object* o : t.engine.scene().objects()) {
            n += (o->name() == name && !o->isPendingDestroy()) ? 1 : 0;
        }
        return n;
    }
};

} // namespace combat_test
