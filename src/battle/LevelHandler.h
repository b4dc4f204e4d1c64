#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Json.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Keeps the enemy counts of all 95 campaign levels for the whole run. One persistent instance,
/// made by the boot scene before any level: it survives scene loads, and any later copy removes itself
/// at once. The table is read and parsed once, at the first tick, and never changes afterwards, so an
/// override file edited during a run counts from the next run on.
class LevelHandler final : public platform::Component {
public:
    /// The live instance; empty before the first one is created.
    static platform::Handle<LevelHandler> instance;
    /// Entry k is the parsed text of level k + 1; empty until the instance's first tick.
    static std::vector<platform::Json> jsonMapList;

    /// Entry k: the built-in resource of level k + 1, or none when its override file was used or the
    /// resource is missing.
    std::vector<std::optional<std::string>> section1LevelList;
    /// Entry k: the text read from the override file of level k + 1, or "".
    std::vector<std::string> section1LevelListText;
    /// What the parse step reads: the two lists above once the scan is done.
    std::vector<std::optional<std::string>> currentLevelList;
    std::vector<std::string> currentLevelListText;
    /// The resource and the override text handled last.
    std::optional<std::string> mytxtData;
    std::string mytxtDataText;

    /// Every line of the file in order, joined with nothing between them; "" for an empty or
    /// unreadable file.
    std::string readTextFile(const std::filesystem::path& file_path) const;
    /// One level text parsed, as the loading step does it; absent when it is not JSON.
    platform::Json ProcessInboundData(std::string_view data) const;

protected:
    void onCreate() override;
    void onFirstTick() override;
};
