/*
 * Stores which of tanks 1 to 3 is chosen and redraws the three cards to match. selectTank puts the
 * choice in the member and in the store, then calls aniPlayer, which works out the whole look from
 * modeTank, numberPlayer2 and numberPlayer3.
 */
#include "shop/Upgade.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/UiImage.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "shop/ShopView.h"

#include <array>

// The three tank cards and the choice of the player's tank.

using shopview::cardPart;

namespace {
// A tank card whose tank is not owned shows its tank faded.
constexpr platform::Color notOwned{1.0f, 1.0f, 1.0f, 0.66f};
} // namespace

void Upgade::selectTank(int tank) {
    modeTank = tank;
    SaveStore(engine().prefs()).setInt(SaveKeys::modeTank, tank);
    aniPlayer();
}

void Upgade::aniPlayer() {
    if (!started_) {
        start();
        return;
    }
    const std::array<const platform::Handle<platform::Object>*, 3> cards{&player1, &player2, &player3};
    // With a modeTank outside 1 to 3, animators and frames keep their last look; the ownership
    // part below still runs.
    if (modeTank >= 1 && modeTank <= 3) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            // Cards count from 0 and tanks from 1: with modeTank 2, card i = 1 is selected and
            // gets image[0], the other two image[1].
            const bool selected = static_cast<int>(i) + 1 == modeTank;
            if (platform::Object* picture = cardPart(*cards[i], 0)) {
                if (auto* anim = picture->getComponent<platform::Animator>()) {
                    anim->setEnabled(selected);
                    if (selected) {
                        anim->setInteger("mode", modeTank);
                    }
                }
            }
            if (auto* frame = *cards[i] ? (*cards[i])->getComponent<platform::UiImage>() : nullptr) {
                frame->setSprite(image[selected ? 0 : 1]);
            }
        }
    }
    // Tank 1 has no entry here, so owned[0] is tank 2 and belongs to cards[1].
    const std::array<bool, 2> owned{numberPlayer2 != 0, numberPlayer3 != 0};
    for (std::size_t i = 0; i < owned.size(); ++i) {
        const platform::Handle<platform::Object>& card = *cards[i + 1];
        if (platform::Object* picture = cardPart(card, 0)) {
            if (auto* img = picture->getComponent<platform::UiImage>()) {
                img->setColor(owned[i] ? platform::Color::white() : notOwned);
            }
        }
        if (platform::Object* lock = cardPart(card, 1)) {
            lock->setActive(!owned[i]);
        }
    }
}
