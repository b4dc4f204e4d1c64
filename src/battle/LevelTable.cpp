/*
 * Chooses a text for each level, parses and checks it, and reads single counts from the result.
 * `scan` fills lists that share one index, with at most one of resource and override text set for
 * a level; `parseAll` turns them into documents, and `target` looks counts up there afterwards.
 * The same `problemOf` check decides whether an override is accepted, whether a resource may
 * replace it and what gets logged.
 */
#include "battle/LevelTable.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <array>

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The one definition of a usable count, shared by the check and the lookup so that they cannot
// disagree: 0 and 10000 pass, -1 and 10001 do not.
std::optional<int> countOf(const platform::Json& element) {
    const std::optional<int> value = element.asInt();
    if (!value || *value < 0 || *value > LevelTable::maxCount) {
        return std::nullopt;
    }
    return value;
}

std::string problemOfMember(const platform::Json& document, std::string_view member) {
    const platform::Json counts = document[member];
    const std::string name = "\"" + std::string(member) + "\"";
    if (counts.isAbsent()) {
        return name + " is missing";
    }
    // Three elements fail, five pass: elements after the fourth are neither checked here nor
    // reachable through `count`.
    if (!counts.isArray() || counts.size() < LevelTable::typeCount) {
        return name + " is not an array of four counts";
    }
    for (std::size_t i = 0; i < LevelTable::typeCount; ++i) {
        if (!countOf(counts.at(i))) {
            return name + " element " + std::to_string(i) + " is not a whole count from 0 to " +
                   std::to_string(LevelTable::maxCount);
        }
    }
    return {};
}

} // namespace

std::string LevelTable::resourceName(int level) {
    return "Level/lv1_" + std::to_string(level);
}

std::filesystem::path LevelTable::overridePath(const std::filesystem::path& dataDir, int level) {
    return dataDir / ("lv1_" + std::to_string(level) + ".txt");
}

std::optional<std::string> LevelTable::readTextFile(const std::filesystem::path& file) {
    const auto lines = platform::Files::readLines(file, maxOverrideBytes);
    if (!lines) {
        return std::nullopt;
    }
    // No two tokens of valid JSON need a line break between them, so joining the lines leaves a
    // valid document's meaning unchanged.
    std::string text;
    for (const std::string& line : *lines) {
        text += line;
    }
    // The mark is not JSON white space, so left in place it could make the whole text fail to
    // parse.
    if (text.starts_with(byteOrderMark)) {
        text.erase(0, byteOrderMark.size());
    }
    return text;
}

platform::Json LevelTable::parse(std::string_view text) {
    return platform::Json::parse(text);
}

LevelTable::Sources LevelTable::scan(const std::filesystem::path& dataDir,
                                     const ResourceLoader& loadResource) {
    Sources sources;
    // All four lists get their full length first, so entries can be written by index and a level
    // with nothing found keeps an empty one.
    sources.resources.resize(levelCount);
    sources.overrideTexts.resize(levelCount);
    sources.readFailures.resize(levelCount);
    sources.setAside.resize(levelCount);
    for (int n = 1; n <= levelCount; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        const std::filesystem::path file = overridePath(dataDir, n);
        if (platform::Files::isFile(file)) {
            takeOverride(sources, k, n, file, loadResource);
        } else if (loadResource) {
            sources.resources[k] = loadResource(resourceName(n));
        }
    }
    return sources;
}

void LevelTable::takeOverride(Sources& sources, std::size_t k, int level, const std::filesystem::path& file,
                              const ResourceLoader& loadResource) {
    const std::optional<std::string> text = readTextFile(file);
    const std::string name = "override file " + file.filename().string();
    // Shifting by 10 turns bytes into KiB: 65536 >> 10 = 64.
    const std::string unreadable =
        "cannot be read or is larger than " + std::to_string(maxOverrideBytes >> 10) + " KiB";
    const std::string problem = text ? problemOf(parse(*text), *text) : unreadable;
    // The order of the two conditions matters: `useBuiltIn` fills the resource entry as it
    // succeeds, and `parseAll` prefers a resource, so calling it for a good override would discard
    // that override.
    if (!problem.empty() && useBuiltIn(sources, k, level, loadResource)) {
        sources.setAside[k] = name + " set aside (" + problem + "); the built-in level data is used";
    } else if (text) {
        // A faulty but readable override also lands here when no resource can replace it, so its
        // good parts still count: a text with a full "Easy" but no "Hard" keeps its "Easy"
        // numbers.
        sources.overrideTexts[k] = *text;
    } else {
        sources.readFailures[k] = name + " " + unreadable;
    }
}

// Entry `k` is written only after the resource passes the same check as an override; on false
// nothing has changed and the caller keeps what it has.
bool LevelTable::useBuiltIn(Sources& sources, std::size_t k, int level, const ResourceLoader& loadResource) {
    if (!loadResource) {
        return false;
    }
    std::optional<std::string> builtIn = loadResource(resourceName(level));
    if (!builtIn || !problemOf(parse(*builtIn), *builtIn).empty()) {
        return false;
    }
    sources.resources[k] = std::move(builtIn);
    return true;
}

void LevelTable::reportSetAside(const Sources& sources, platform::Log& log) {
    for (std::size_t k = 0; k < sources.setAside.size(); ++k) {
        if (!sources.setAside[k].empty()) {
            log.warn("Level " + std::to_string(k + 1) + ": " + sources.setAside[k]);
        }
    }
}

std::vector<platform::Json> LevelTable::parseAll(const std::vector<std::optional<std::string>>& resources,
                                                 const std::vector<std::string>& overrideTexts,
                                                 const std::vector<std::string>& readFailures,
                                                 platform::Log& log) {
    std::vector<platform::Json> documents(resources.size());
    for (std::size_t k = 0; k < resources.size(); ++k) {
        // A resource wins even when its text is empty. The other two lists may be shorter than
        // `resources`; entries past their end count as "".
        const std::string_view text = resources[k]               ? std::string_view(*resources[k])
                                      : k < overrideTexts.size() ? std::string_view(overrideTexts[k])
                                                                 : std::string_view();
        documents[k] = parse(text);
        // A read failure goes first because its text is empty, and `problemOf` would report just
        // "no level data" instead of the real cause.
        std::string problem = k < readFailures.size() ? readFailures[k] : std::string();
        if (problem.empty()) {
            problem = problemOf(documents[k], text);
        }
        // The warning does not remove the document: it stays in the table, and lookups still get
        // each count that can be read.
        if (!problem.empty()) {
            log.warn("Level " + std::to_string(k + 1) + ": " + problem +
                     "; what cannot be read sends no enemies");
        }
    }
    return documents;
}

std::string LevelTable::problemOf(const platform::Json& document, std::string_view sourceText) {
    if (document.isAbsent()) {
        // An absent document does not tell why parsing failed, so the source text decides between
        // empty, nested too deep and not JSON.
        if (sourceText.empty()) {
            return "no level data";
        }
        return platform::Json::nestsTooDeep(sourceText) ? "level data is " + platform::Json::tooDeepProblem()
                                                        : "level data is not valid JSON";
    }
    if (!document.isObject()) {
        return "level data is not a JSON object";
    }
    std::string problem = problemOfMember(document, easy);
    // A present "Normal" must be as complete as the other two. The checks stop at the first
    // problem, so one message may hide later ones.
    if (problem.empty() && !document[normal].isAbsent()) {
        problem = problemOfMember(document, normal);
    }
    if (problem.empty()) {
        problem = problemOfMember(document, hard);
    }
    return problem;
}

int LevelTable::count(const platform::Json& document, std::string_view member, int type) {
    if (type < 0 || type >= typeCount) {
        return 0;
    }
    // Unusable elements become 0 one by one: in ["3", 5, -1, 2] type 0 gives 3 and type 2 gives 0,
    // while the rest stay usable.
    return countOf(document[member].at(static_cast<std::size_t>(type))).value_or(0);
}

int LevelTable::target(const std::vector<platform::Json>& table, int level, std::string_view member,
                       int type) {
    // The index starts at 0, so level 95 is entry 94. An empty table fails this test for every
    // index and gives 0.
    if (level < 0 || static_cast<std::size_t>(level) >= table.size()) {
        return 0;
    }
    return count(table[static_cast<std::size_t>(level)], member, type);
}
