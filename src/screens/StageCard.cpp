/*
 * Fills in the card's texts once, then lets one game-time counter drive the rest: full strength, a
 * linear fade, and at last the object switched off.
 */
#include "screens/StageCard.h"

#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

#include <algorithm>

std::string StageCard::stageTitle(int level) {
    return "STAGE " + std::to_string(level);
}

std::string StageCard::stageDetail(int difficulty, int enemies) {
    static constexpr const char* words[] = {"EASY", "NORMAL", "HARD"};
    std::string line;
    // Difficulties 1 to 3 pick words[0] to words[2]; with anything else the line starts at the
    // count, as in "20 ENEMIES".
    if (difficulty >= 1 && difficulty <= 3) {
        line = std::string(words[difficulty - 1]) + " - ";
    }
    return line + std::to_string(enemies) + (enemies == 1 ? " ENEMY" : " ENEMIES");
}

void StageCard::onFirstTick() {
    if (platform::Text* t = titleText.get()) {
        t->setText(title);
    }
    if (platform::Text* t = detailText.get()) {
        t->setText(detail);
    }
    if (const platform::UiImage* b = backdrop.get()) {
        // The backdrop may be translucent to begin with, so its starting alpha is kept and scaled
        // by the fade; otherwise it would jump to opaque.
        backdropAlpha_ = b->color().a;
    }
}

void StageCard::onFrame() {
    shown_ += time().deltaTime();
    if (shown_ >= showTime + fadeTime) {
        object().setActive(false);
        return;
    }
    // With the defaults, 2.45 seconds in gives 1 - 0.25 / 0.5 = 0.5. A zero fadeTime never reaches
    // the division.
    fade(shown_ <= showTime || fadeTime <= 0.0f ? 1.0f : 1.0f - (shown_ - showTime) / fadeTime);
}

void StageCard::fade(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (platform::Text* t : {titleText.get(), detailText.get()}) {
        if (t != nullptr) {
            platform::Color c = t->color();
            c.a = alpha;
            t->setColor(c);
            platform::Color edge = t->outlineColor();
            edge.a = alpha;
            t->setOutline(t->outlineWidth(), edge);
        }
    }
    if (platform::UiImage* b = backdrop.get()) {
        platform::Color c = b->color();
        c.a = backdropAlpha_ * alpha;
        b->setColor(c);
    }
}
