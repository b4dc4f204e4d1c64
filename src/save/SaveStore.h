#pragma once

#include <string>
#include <string_view>

namespace platform {
class Prefs;
}

/// The game's one persistent store: 32-bit integers and texts by key (SaveKeys.h), shared by every
/// scene of a run and kept between runs. It is also how one scene hands values to the next.
/// A thin view over the engine's preferences, which must outlive it; cheap to make where needed.
/// Every write reaches disk when it is made; `save` only forces the store's own flush.
class SaveStore final {
public:
    explicit SaveStore(platform::Prefs& prefs) : prefs_(prefs) {}

    /// The stored integer, or 0 when the key was never written.
    int getInt(std::string_view key) const;
    /// The stored integer, or `defaultValue` when the key was never written.
    int getInt(std::string_view key, int defaultValue) const;
    /// The stored text, or "" when the key was never written.
    std::string getString(std::string_view key) const;
    /// Later reads in the same run see the value at once.
    void setInt(std::string_view key, int value);
    void setString(std::string_view key, std::string_view value);
    /// Forces everything written so far onto persistent storage.
    void save();

private:
    platform::Prefs& prefs_;
};
