#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class Log;

/// The game controllers plugged in. Each is opened when SDL announces it (those plugged in before
/// start-up are announced too) and closed when it is pulled out or when the pads go, so no controller
/// stays open after it left. Ids are SDL's instance ids, which Input reports as the pad in use.
class GamePads final {
public:
    explicit GamePads(Log& log);
    /// Closes every controller still open. Must go before SDL's game-controller subsystem is quit.
    ~GamePads();
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    /// A controller arrived at SDL's device index `device`: opens it and returns its id; -1 when it
    /// is open already or cannot be opened (logged).
    int open(int device);
    /// The controller with id `id` left: closes it. False when no open controller has that id.
    bool close(int id);
    std::size_t count() const;
    bool isOpen(int id) const;

    /// A controller made in software (SDL's virtual joystick), announced like a plugged one: for
    /// tests and for bridges that feed the game remote input. Returns its device index, or -1.
    static int attachVirtual();
    /// Pulls out the virtual controller at `device`; its removal is announced like a real one.
    static bool detachVirtual(int device);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform
