/*
 * Loads the campaign's level data and publishes it through static members. Creation claims the
 * shared handle; the first tick then scans the sources, logs the rejected overrides and parses the
 * chosen texts, in that order because each step uses what the scan found.
 */
#include "battle/LevelHandler.h"

#include "battle/LevelTable.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Resources.h"

#include <algorithm>

platform::Handle<LevelHandler> LevelHandler::instance;
std::vector<platform::Json> LevelHandler::jsonMapList;

void LevelHandler::onCreate() {
    // A later copy returns before it can replace the live handle or mark itself to survive loads.
    if (instance) {
        object().destroyNow();
        return;
    }
    instance = platform::handleOf(this);
    object().markSurviveLoads();
}

void LevelHandler::onFirstTick() {
    platform::Engine& e = engine();
    LevelTable::Sources sources =
        LevelTable::scan(e.dataDir(), [&e](const std::string& name) { return e.resources().loadText(name); });
    LevelTable::reportSetAside(sources, e.log());
    // Only these two lists are moved out; `sources.readFailures` must stay intact for the parse
    // below.
    section1LevelList = std::move(sources.resources);
    section1LevelListText = std::move(sources.overrideTexts);
    // `back()` needs a non-empty list, which holds because the scan sizes both to `levelCount`.
    mytxtData = section1LevelList.back();
    mytxtDataText = section1LevelListText.back();

    currentLevelList = section1LevelList;
    currentLevelListText = section1LevelListText;
    jsonMapList = LevelTable::parseAll(currentLevelList, currentLevelListText, sources.readFailures, e.log());

    // With 93 resources in use the log says 2 are not built in, whether those levels have an
    // override or no text.
    const auto fromResources =
        std::count_if(currentLevelList.begin(), currentLevelList.end(),
                      [](const std::optional<std::string>& r) { return r.has_value(); });
    e.log().info("Level data: " + std::to_string(jsonMapList.size()) + " levels, " +
                 std::to_string(LevelTable::levelCount - fromResources) + " not from built-in resources");
}

std::string LevelHandler::readTextFile(const std::filesystem::path& file_path) const {
    return LevelTable::readTextFile(file_path).value_or("");
}

platform::Json LevelHandler::ProcessInboundData(std::string_view data) const {
    return LevelTable::parse(data);
}
