/*
 * Searches the scene only while the cache is empty, so a miss is retried next call.
 */
#include "combat/BattleManager.h"

#include "platform/Scene.h"

BattleManager* BattleManager::find(platform::Handle<BattleManager>& cache, const platform::Scene& scene) {
    if (!cache) {
        cache = platform::handleOf(scene.findObjectOfType<BattleManager>());
    }
    return cache.get();
}
