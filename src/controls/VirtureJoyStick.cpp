#include "controls/VirtureJoyStick.h"

#include "combat/Player.h"
#include "controls/Controller.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::string_view up = "UP";
constexpr std::string_view down = "DOWN";
constexpr std::string_view left = "LEFT";
constexpr std::string_view right = "RIGHT";
// The order of the `arrow` marks.
constexpr std::array<std::string_view, 4> arrowHeadings = {right, left, up, down};
// A stick pushed less than halfway is resting, not steering.
constexpr float stickThreshold = 0.5f;

int arrowIndex(std::string_view heading) {
    for (std::size_t i = 0; i < arrowHeadings.size(); ++i) {
        if (arrowHeadings[i] == heading) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The stick's heading by its larger axis; vertical on a tie, as on the pad.
std::string_view stickHeading(glm::vec2 stick) {
    if (std::max(std::fabs(stick.x), std::fabs(stick.y)) < stickThreshold) {
        return {};
    }
    if (std::fabs(stick.x) > std::fabs(stick.y)) {
        return stick.x > 0.0f ? right : left;
    }
    return stick.y > 0.0f ? up : down;
}

} // namespace

void VirtureJoyStick::onFirstTick() {
    bgJoyStick = platform::handleOf(object().getComponent<platform::UiImage>());
    player = platform::handleOf(scene().findObjectOfType<Player>());
}

void VirtureJoyStick::Selected() {
    if (Controller::instance && Controller::instance->isGamePause) {
        return;
    }
    isSelected = true;
}

void VirtureJoyStick::UnSelected() {
    isSelected = false;
    direction.clear();
}

void VirtureJoyStick::OnPointerDown(glm::vec2 screen) {
    lastPoint_ = screen;
    steeredSincePress_ = false;
    tapHeading_.clear();
    dragStep(screen);
}

// Only a drag that moves is a pad event: a finger lifted where it rested adds no run count.
void VirtureJoyStick::OnDrag(glm::vec2 screen) {
    if (lastPoint_ && *lastPoint_ == screen) {
        return;
    }
    lastPoint_ = screen;
    dragStep(screen);
}

void VirtureJoyStick::OnPointerUp() {
    if (!steeredSincePress_) {
        tapHeading_ = direction;
    }
    lastPoint_.reset();
    direction.clear();
    time = 0.0f;
    paintArrows(-1);
}

// No dead zone and no clamp: wherever the finger is, the larger axis of its offset wins, and a tie
// (the exact centre included) is vertical.
void VirtureJoyStick::dragStep(glm::vec2 screen) {
    const platform::RectTransform* rect =
        bgJoyStick ? bgJoyStick->object().getComponent<platform::RectTransform>() : nullptr;
    if (!rect || !isSelected) {
        return;
    }
    const std::optional<glm::vec2> local = platform::screenPointToLocal(*rect, screen);
    const platform::Rect box = rect->rect();
    if (!local || box.width <= 0.0f || box.height <= 0.0f) {
        return;
    }
    const float x = 2.0f * local->x / box.width;
    const float y = 2.0f * local->y / box.height;
    if (std::fabs(x) > std::fabs(y)) {
        point(x > 0.0f ? right : left);
    } else {
        point(y > 0.0f ? up : down);
    }
}

void VirtureJoyStick::point(std::string_view heading) {
    direction = std::string(heading);
    int* counts[] = {&numberRight, &numberLeft, &numberUp, &numberDown};
    const int active = arrowIndex(heading);
    for (int i = 0; i < 4; ++i) {
        *counts[i] = i == active ? *counts[i] + 1 : 0;
    }
    paintArrows(active);
}

void VirtureJoyStick::paintArrows(int active) {
    for (int i = 0; i < 4; ++i) {
        platform::Object* mark = arrow[static_cast<std::size_t>(i)].get();
        if (platform::UiImage* image = mark ? mark->getComponent<platform::UiImage>() : nullptr) {
            image->setColor(i == active ? activeTint : platform::Color::white());
        }
    }
}

void VirtureJoyStick::onFrame() {
    // A step runs by frames, not seconds, so a held key or pad would drive the tank through a
    // pause: steering waits for the game to run again.
    if (engine().time().timeScale() <= 0.0f) {
        tapHeading_.clear();
        return;
    }
    const float dt = engine().time().deltaTime();
    steerByKeys(dt);
    steerByPad(dt);
}

void VirtureJoyStick::steerByKeys(float dt) {
    for (std::string_view heading : {up, down, left, right}) {
        if (held(heading)) {
            time += dt;
            direction = std::string(heading);
            move(heading);
        }
    }
}

void VirtureJoyStick::steerByPad(float dt) {
    if (!tapHeading_.empty()) {
        steerByTap(dt);
        return;
    }
    if (!isSelected) {
        return;
    }
    for (std::string_view heading : {up, down, left, right}) {
        if (direction == heading) {
            time += dt;
            move(heading);
            steeredSincePress_ = true;
        }
    }
}

// A press and its release both came before this frame's steering: the tap steers once, as a
// press held for one frame would have, and the pad is released again.
void VirtureJoyStick::steerByTap(float dt) {
    const std::string heading = std::exchange(tapHeading_, {});
    time += dt;
    move(heading);
    time = 0.0f;
}

// The arrow keys, and a game controller's d-pad and left stick beside them. A tap that went down
// and up between two frames counts as held for one frame, so it still turns the tank.
bool VirtureJoyStick::held(std::string_view heading) const {
    const platform::Input& in = engine().input();
    const std::string_view stick = stickHeading(in.padStickPeak());
    if (heading == up) {
        return in.keyPressed("Up") || in.padPressed(platform::PadButton::DpadUp) || stick == up;
    }
    if (heading == down) {
        return in.keyPressed("Down") || in.padPressed(platform::PadButton::DpadDown) || stick == down;
    }
    if (heading == left) {
        return in.keyPressed("Left") || in.padPressed(platform::PadButton::DpadLeft) || stick == left;
    }
    return in.keyPressed("Right") || in.padPressed(platform::PadButton::DpadRight) || stick == right;
}

void VirtureJoyStick::move(std::string_view heading) {
    Player* tank = player.get();
    if (!tank) {
        return;
    }
    if (heading == up) {
        tank->moveUp(time, numberUp);
    } else if (heading == down) {
        tank->moveDown(time, numberDown);
    } else if (heading == left) {
        tank->moveLeft(time, numberLeft);
    } else {
        tank->moveRight(time, numberRight);
    }
}
