/*
 * Forwards each call to the engine's preferences and keeps no copy of a value, so stores built on
 * the same preferences share their data.
 */
#include "save/SaveStore.h"

#include "platform/Prefs.h"

int SaveStore::getInt(std::string_view key) const {
    return prefs_.getInt(key, 0);
}

int SaveStore::getInt(std::string_view key, int defaultValue) const {
    return prefs_.getInt(key, defaultValue);
}

std::string SaveStore::getString(std::string_view key) const {
    return prefs_.getString(key, "");
}

void SaveStore::setInt(std::string_view key, int value) {
    prefs_.setInt(key, value);
}

void SaveStore::setString(std::string_view key, std::string_view value) {
    prefs_.setString(key, value);
}

void SaveStore::save() {
    prefs_.save();
}
