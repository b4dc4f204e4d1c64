#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace platform {

namespace detail {
/// Reports a dereferenced empty handle on stderr and aborts, in every build: reading through one is
/// always a fault of the caller, and a clear stop beats undefined behaviour.
[[noreturn]] void emptyHandleDereferenced(const char* type);

/// Shared by an object or component and every handle to it; marked dead the moment its owner is
/// destroyed (or destroyed now), so a handle never dangles even while the memory still exists.
struct Life {
    bool alive = true;
};
using LifeToken = std::shared_ptr<Life>;
} // namespace detail

/// A weak reference to a scene object or a component. It reads as empty once the target is
/// destroyed, and then compares equal to an empty handle. Cheap to copy; never owns.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    /// T must expose `life()` (Object and Component do).
    explicit Handle(T* target)
        : target_(target), life_(target ? target->life() : detail::LifeToken{}),
          token_(target ? target->life().get() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : target_(other.get()), life_(other.lifeWeak()), token_(other.token_) {}

    T* get() const {
        // Handles and their targets live on the main thread, so a token that has not expired cannot
        // go while it is read: no lock (two atomic count changes) is needed on this hot path.
        return !life_.expired() && token_->alive ? target_ : nullptr;
    }
    T* operator->() const { return get(); }
    /// The target; an empty handle stops the program with a message (check the handle first).
    T& operator*() const {
        T* target = get();
        if (!target) {
            detail::emptyHandleDereferenced(typeid(T).name());
        }
        return *target;
    }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U> friend bool operator==(const Handle& a, const Handle<U>& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

    const std::weak_ptr<detail::Life>& lifeWeak() const { return life_; }

private:
    template <class U> friend class Handle;
    T* target_ = nullptr;
    std::weak_ptr<detail::Life> life_;
    const detail::Life* token_ = nullptr; ///< read only while `life_` has not expired
};

/// Handle to a live target (or empty for nullptr).
template <class T> Handle<T> handleOf(T* target) {
    return Handle<T>(target);
}
template <class T> Handle<T> handleOf(T& target) {
    return Handle<T>(&target);
}

/// Handle to `other`'s target cast to a derived type; empty when the target is not a U.
template <class U, class T> Handle<U> handleCast(const Handle<T>& other) {
    return Handle<U>(dynamic_cast<U*>(other.get()));
}

} // namespace platform
