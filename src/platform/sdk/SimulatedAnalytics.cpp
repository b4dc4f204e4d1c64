/*
 * Simulates an analytics SDK whose start-up completes later through the main-loop queue. From then
 * on, activations and events are appended to the event store, stamped with the engine clock's
 * time; before that they are dropped, not held back.
 */
#include "platform/sdk/SimulatedAnalytics.h"

#include "platform/Clock.h"

namespace platform::sdk {

void SimulatedAnalytics::initialize(std::function<void()> onInit, std::function<void(bool)> onHide) {
    onHide_ = std::move(onHide);
    // A call made while another is pending still replaces the hide handler, but its onInit is not
    // kept.
    if (initializing_) {
        return;
    }
    initializing_ = true;
    context_.queue.post(context_.now() + context_.settings.initSeconds, life_,
                        [this, onInit = std::move(onInit)] {
                            initializing_ = false;
                            initialized_ = true;
                            if (onInit) {
                                onInit();
                            }
                        });
}

void SimulatedAnalytics::activateApp() {
    if (initialized_) {
        store().append(context_.engine.clock().now().toText(), activationEvent, {});
    }
}

void SimulatedAnalytics::logAppEvent(std::string_view name, const EventParameters& parameters) {
    if (initialized_) {
        store().append(context_.engine.clock().now().toText(), name, parameters);
    }
}

void SimulatedAnalytics::coverGame(bool covered) {
    context_.queue.post(context_.now(), life_, [this, covered] {
        if (onHide_) {
            // A copy, because the handler may call initialize() and so replace onHide_ while it
            // runs. The handler is told whether the game is shown, hence the negation.
            auto hide = onHide_;
            hide(!covered);
        }
    });
}

EventStore& SimulatedAnalytics::store() {
    return store_.get(context_.engine);
}

} // namespace platform::sdk
