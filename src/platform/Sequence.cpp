/*
 * Runs a coroutine one step at a time and reports the wait it stopped at.
 */
#include "platform/Sequence.h"

namespace platform {

SequenceWait Sequence::resume() {
    if (done()) {
        return {};
    }
    // Drops the previous step's wait.
    handle_.promise().wait = {};
    handle_.resume();
    if (auto error = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return handle_.done() ? SequenceWait{} : handle_.promise().wait;
}

} // namespace platform
