/*
 * Turns presses on the battle's control panel into actions on the player's tank and the battle
 * manager. The first tick finds the player and the sound manager, loads the item stocks and shows
 * them on the buttons. An item press then goes through btnItem, which picks the stock by name,
 * spend, which takes one from it, and applyItem, which sets off the effect. Fire presses are
 * remembered as well as passed to the tank, and onFrame sets the tank's flag again whenever it has
 * dropped during a hold.
 */
#include "controls/Controller.h"

#include "battle/MainHouse.h"
#include "combat/BattleManager.h"
#include "combat/Player.h"
#include "combat/SoundManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiState.h"
#include "save/SaveKeys.h"
#include "save/SaveStore.h"
#include "screens/PanelContinue.h"
#include "screens/PanelPause.h"

#include <string>

namespace {

// The grey of an item button's label once its stock is gone.
constexpr platform::Color spentGrey{0.37f, 0.37f, 0.37f, 1.0f};
// Every stock key reads as one item when it was never written.
constexpr int stockDefault = 1;
constexpr double itemPanelStepSeconds = 0.5;
constexpr int itemPanelSteps = 4;

// An unset handle gives nullptr, and the callers test for it, so a scene without the object skips
// the animation.
platform::Animator* animatorOf(const platform::Handle<platform::Object>& object) {
    return object ? object->getComponent<platform::Animator>() : nullptr;
}

void writeLabel(platform::Handle<platform::Text>& label, int value) {
    if (label) {
        label->setText(std::to_string(value));
    }
}

} // namespace

void Controller::onCreate() {
    instance = platform::handleOf(this);
}

void Controller::onFirstTick() {
    player = platform::handleOf(scene().findObjectOfType<Player>());
    soundManager = platform::handleOf(scene().findObjectOfType<SoundManager>());
    battle();
    // The stocks must be read before they are shown. The fields start at 0, so showBtnItem would
    // otherwise disable every listed button, and nothing here enables one again.
    readStock();
    showStock();
    showBtnItem();
}

void Controller::readStock() {
    const SaveStore store(engine().prefs());
    dame = store.getInt(SaveKeys::dameUpgade, stockDefault);
    shield = store.getInt(SaveKeys::shieldUpgade, stockDefault);
    house = store.getInt(SaveKeys::houseUpgade, stockDefault);
    clock = store.getInt(SaveKeys::clockUpgade, stockDefault);
    live = store.getInt(SaveKeys::liveUpgade, stockDefault);
    detele = store.getInt(SaveKeys::deteleUpgade, stockDefault);
}

void Controller::showStock() {
    writeLabel(txtClock, clock);
    writeLabel(txtDame, dame);
    writeLabel(txtHouse, house);
    writeLabel(txtLive, live);
    writeLabel(txtShield, shield);
    writeLabel(txtDetele, detele);
}

void Controller::OnFire() {
    // Set even without a tank, so a press that comes before the player is found still reaches it
    // through onFrame.
    fireHeld_ = true;
    if (player) {
        player->isFire = true;
    }
    setFireLook(true);
}

void Controller::OnFireRelease() {
    // Must be cleared along with the tank's flag, or onFrame would start the fire again on its
    // next run.
    fireHeld_ = false;
    if (player) {
        player->isFire = false;
    }
    setFireLook(false);
}

// A new life clears the tank's fire flag with the rest of the old one; a fire control still held
// fires on into it, as a new press would have.
void Controller::onFrame() {
    if (Player* tank = player.get(); fireHeld_ && tank != nullptr && !tank->isFire) {
        tank->isFire = true;
    }
}

void Controller::setFireLook(bool pressed) {
    if (platform::Animator* anim = animatorOf(fireButton)) {
        anim->setBool("isPress", pressed);
    }
}

void Controller::btnItem() {
    if (BattleManager* manager = battle(); manager != nullptr && manager->refusesItems()) {
        return;
    }
    // The item is known only by the name of the selected object, so the button objects in the
    // scene must carry exactly the names compared below.
    const platform::Handle<platform::Object> selected = scene().service<platform::UiState>().selected();
    if (!selected) {
        return;
    }
    const std::string& name = selected->name();
    // A name matches one entry at most, so one press spends at most one item. An unknown name or
    // an empty stock leaves this false, and neither effect nor sound follows.
    const bool spent = (name == "Shield" && spend(shield, SaveKeys::shieldUpgade, txtShield)) ||
                       (name == "Clock" && spend(clock, SaveKeys::clockUpgade, txtClock)) ||
                       (name == "House" && spend(house, SaveKeys::houseUpgade, txtHouse)) ||
                       (name == "Dame" && spend(dame, SaveKeys::dameUpgade, txtDame)) ||
                       (name == "Live" && spend(live, SaveKeys::liveUpgade, txtLive)) ||
                       (name == "Detele" && spend(detele, SaveKeys::deteleUpgade, txtDetele));
    if (!spent) {
        return;
    }
    applyItem(name);
    if (soundManager) {
        soundManager->PlayGetItiemSound();
    }
    // The item just spent may have been the last one, so its button has to be greyed now.
    showBtnItem();
}

// A stock is written back the moment it is spent, so leaving or replaying the battle keeps it spent.
bool Controller::spend(int& stock, std::string_view key, platform::Handle<platform::Text>& label) {
    // Zero or a negative saved number refuses the item and writes nothing.
    if (stock <= 0) {
        return false;
    }
    // `stock` refers to the caller's field, so field, save entry and label change together: from
    // 3, all of them become 2.
    --stock;
    SaveStore(engine().prefs()).setInt(key, stock);
    writeLabel(label, stock);
    return true;
}

// Runs after the stock has been spent. The names must stay the same as those in btnItem, since a
// name missing here would cost an item and do nothing.
void Controller::applyItem(std::string_view name) {
    if (name == "Shield") {
        if (player) {
            player->ShieldOn();
        }
    } else if (name == "Clock") {
        if (BattleManager* manager = battle()) {
            manager->ClockAllBot();
        }
    } else if (name == "House") {
        if (MainHouse::instance) {
            MainHouse::instance->createRockWall();
        }
    } else if (name == "Dame") {
        if (player) {
            player->UpgadeTankLevel();
        }
    } else if (name == "Live") {
        if (BattleManager* manager = battle()) {
            manager->AddPlayerLive();
        }
    } else if (name == "Detele") {
        if (BattleManager* manager = battle()) {
            manager->DestroyAllBot();
        }
    }
}

BattleManager* Controller::battle() {
    return BattleManager::find(gameManager, scene());
}

void Controller::showBtnItem() {
    // This order has to match listBtnItem, as the index alone ties a stock to its button. A
    // shorter list just ends the loop early.
    const int stocks[] = {dame, shield, house, clock, live, detele};
    for (std::size_t i = 0; i < std::size(stocks) && i < listBtnItem.size(); ++i) {
        platform::Button* button = listBtnItem[i].get();
        if (stocks[i] != 0 || !button) {
            continue;
        }
        button->setInteractable(false);
        const auto& children = button->object().children();
        // Only the first child is looked at for the label; without a text there, the button is
        // disabled but keeps its colours.
        if (platform::Text* label =
                children.empty() ? nullptr : children.front()->getComponent<platform::Text>()) {
            label->setColor(spentGrey);
        }
    }
}

// Each press sends two steps, one now and one after the wait. From 0 the first press sends 1 and
// then 2, the second sends 3 and then 4, and the counter returns to 0.
void Controller::showItem() {
    platform::Animator* anim = animatorOf(showPanelItem);
    ++count;
    if (anim) {
        anim->setInteger("move", count);
    }
    ++count;
    // The step is passed by value, so the reset below cannot change what the waiting sequence will
    // send: it still sends 4 while the field is already 0.
    startSequence(backItem(count));
    if (count >= itemPanelSteps) {
        count = 0;
    }
}

platform::Sequence Controller::backItem(int count) {
    co_await platform::wait(itemPanelStepSeconds);
    // Looked up only after the wait, because the panel may have gone in the meantime.
    if (platform::Animator* anim = animatorOf(showPanelItem)) {
        anim->setInteger("move", count);
    }
}

// The pause button toggles, so a player with only a touch screen can always resume; a continue offer
// keeps the battle stopped until it is answered.
void Controller::OnPause() {
    if (PanelPause* open = pausePanel_ ? pausePanel_->getComponent<PanelPause>() : nullptr) {
        open->press("Continue");
        return;
    }
    if (PanelContinue::isOpen()) {
        return;
    }
    engine().time().setTimeScale(0.0f);
    // Kept so that the next press finds this panel and resumes instead of opening a second one.
    pausePanel_ = openPanel(panelPause).handle();
    // The last child of the control panel is drawn last and touched first.
    if (platform::Object* button = pauseButton.get(); button != nullptr && button->parent() == &object()) {
        // Taking the button out and putting it back moves it behind its siblings in the child
        // list, past the panel just added.
        button->setParent(nullptr, true);
        button->setParent(&object(), true);
    }
}

void Controller::showPanelLoading() {
    openPanel(panelLoading);
}

platform::Object& Controller::openPanel(const platform::Template& panel) {
    platform::Object& made = scene().instantiate(panel, {glm::vec3(0.0f), glm::vec3(0.0f), &object()});
    // Position and scale are set once the panel has its parent, so it sits at this object's origin
    // at scale 1 whatever the template holds.
    made.transform().setLocalPosition(glm::vec3(0.0f));
    made.transform().setLocalScale(glm::vec3(1.0f));
    return made;
}
