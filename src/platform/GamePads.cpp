/*
 * Keeps the opened SDL controllers in a map keyed by instance id. Opening takes a device index,
 * while closing and lookups take the instance id that opening returned. The map owns the pointers:
 * an entry's controller is closed when its id is pulled out, or in the destructor.
 */
#include "platform/GamePads.h"

#include "platform/Log.h"

#include <SDL.h>

#include <map>
#include <string>

namespace platform {

struct GamePads::Impl {
    Log& log;
    std::map<SDL_JoystickID, SDL_GameController*> open;
};

GamePads::GamePads(Log& log) : impl_(std::make_unique<Impl>(Impl{log, {}})) {}

GamePads::~GamePads() {
    for (auto& [id, pad] : impl_->open) {
        SDL_GameControllerClose(pad);
    }
}

int GamePads::open(int device) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // SDL counts repeated opens of one controller, so a second open here would outlast the single
    // close made for each entry. A negative id means no such device and goes on to the open below,
    // whose failure is logged.
    if (id >= 0 && impl_->open.contains(id)) {
        return -1;
    }
    SDL_GameController* pad = SDL_GameControllerOpen(device);
    if (!pad) {
        impl_->log.warn(std::string("cannot open a game controller: ") + SDL_GetError());
        return -1;
    }
    // The key comes from the opened controller itself, since device indexes shift as devices come
    // and go.
    const SDL_JoystickID opened = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    impl_->open[opened] = pad;
    const char* name = SDL_GameControllerName(pad);
    impl_->log.info(std::string("game controller plugged in: ") + (name ? name : "unnamed"));
    return opened;
}

bool GamePads::close(int id) {
    auto it = impl_->open.find(id);
    if (it == impl_->open.end()) {
        return false;
    }
    SDL_GameControllerClose(it->second);
    impl_->open.erase(it);
    impl_->log.info("game controller pulled out");
    return true;
}

std::size_t GamePads::count() const {
    return impl_->open.size();
}

bool GamePads::isOpen(int id) const {
    return impl_->open.contains(id);
}

int GamePads::attachVirtual() {
    // Six axes and fifteen buttons: SDL maps a virtual joystick of this shape as a full controller.
    return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);
}

bool GamePads::detachVirtual(int device) {
    return SDL_JoystickDetachVirtual(device) == 0;
}

} // namespace platform
