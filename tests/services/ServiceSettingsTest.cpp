/*
 * Checks how ServiceSettings reads the identifiers and links for the outside services. Parsing
 * never stops at a bad value: it leaves that field empty, adds one line to the list of problems
 * and reads on. The table feeds in broken texts and compares the number of lines and the wording
 * of the first. Other tests load the shipped file and an empty assets folder through an engine,
 * where problems turn up in its log as lines with "settings:".
 */
#include "services/ServiceSettings.h"

#include "support/TestEngine.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(ServiceSettings, TheShippedFileGivesEveryIdentifierWithoutAProblem) {
    testing_support::TestEngine t;
    const ServiceSettings s = ServiceSettings::load(t.engine);
    EXPECT_FALSE(t.engine.log().contains("settings:"));
    EXPECT_FALSE(s.testAds.rewardedVideo.empty());
    EXPECT_FALSE(s.testAds.fullScreen.empty());
    EXPECT_FALSE(s.testAds.banner.empty());
    EXPECT_TRUE(s.testAds.app.empty()) << "test mode runs without an application identifier";
    EXPECT_FALSE(s.leaderboard.empty());
    EXPECT_EQ(s.storeLink(), "market://details?id=" + s.packageId);
    EXPECT_TRUE(s.moreGamesLink.starts_with("https://"));
}

// The text to parse, the exact number of problem lines it must give, and a part of the first one.
struct BadCase {
    const char* text;
    int problems;
    const char* mentions;
};

class BadSettings : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSettings, EachUnfitValueStaysEmptyWithOneLineAndTheRestIsRead) {
    std::vector<std::string> problems;
    const ServiceSettings s = ServiceSettings::parse(GetParam().text, problems);
    ASSERT_EQ(static_cast<int>(problems.size()), GetParam().problems);
    // front() needs a non-empty list. The ASSERT above guarantees one, since every row expects at
    // least one problem.
    EXPECT_NE(problems.front().find(GetParam().mentions), std::string::npos) << problems.front();
    EXPECT_TRUE(s.packageId.empty() || s.packageId == "com.example.ok");
}

// Every setting except packageId, without the outer braces, so that withPackage can add that one
// value and close the object.
constexpr const char* goodRest = R"("ads": {"test": {"banner": "b", "fullScreen": "f", "rewardedVideo": "r"},
    "production": {"app": "a", "banner": "b", "fullScreen": "f", "rewardedVideo": "r"}},
    "leaderboard": "l", "moreGamesLink": "https://example.com/more")";

// The value goes in as raw JSON: a text must bring its own quotes, while 42 arrives as a number
// and is refused for its type.
std::string withPackage(const char* value) {
    return std::string("{") + goodRest + R"(, "packageId": )" + value + "}";
}

// Kept alive for the table below.
const std::string packageWithQuery = withPackage(R"("com.x&id=evil")");
const std::string packageNumber = withPackage("42");
const std::string packageGood = withPackage(R"("com.example.ok")");

// Text that is not a JSON object gives a single line, whereas "{}" gives one for each of the five
// settings. The ampersand in the first package name would add a second id to the store link, so it
// is refused. In the last row the space and the javascript link make two problems; the empty
// production identifiers are not counted.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadSettings,
    ::testing::Values(
        BadCase{"", 1, "not a JSON object"}, BadCase{"[1, 2]", 1, "not a JSON object"},
        BadCase{"{\"ads\": ", 1, "not a JSON object"},
        BadCase{"{}", 5, "\"ads.test\" is missing or not an object"},
        BadCase{packageWithQuery.c_str(), 1, "\"packageId\" is not a fitting text"},
        BadCase{packageNumber.c_str(), 1, "\"packageId\" is not a fitting text"},
        BadCase{R"json({"ads": {"test": {"banner": "with space", "fullScreen": "f", "rewardedVideo": "r"},
                          "production": {"app": "", "banner": "", "fullScreen": "", "rewardedVideo": ""}},
                          "leaderboard": "l", "packageId": "com.example.ok",
                          "moreGamesLink": "javascript:alert(1)"})json",
                2, "\"ads.test.banner\" is not a fitting text"}));

// The counterpart to the table: the same surrounding text with a fitting package name gives no
// problem, so the table's package rows fail on the package alone.
TEST(ServiceSettings, AGoodFileHasNoProblems) {
    std::vector<std::string> problems;
    const ServiceSettings s = ServiceSettings::parse(packageGood, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(s.productionAds.app, "a");
    EXPECT_EQ(s.testAds.rewardedVideo, "r");
    EXPECT_EQ(s.packageId, "com.example.ok");
}

TEST(ServiceSettings, AMissingFileGivesEmptyIdentifiersAndOneLine) {
    testing_support::TempDir assets;
    platform::EngineConfig c =
        testing_support::TestEngine::makeConfig(assets.path(), platform::EngineConfig::Video::None, 1);
    // Points the engine at the empty temporary folder, so the settings file cannot be found.
    c.assetsDir = assets.path();
    platform::Engine engine(c);
    const ServiceSettings s = ServiceSettings::load(engine);
    EXPECT_TRUE(s.leaderboard.empty());
    // Exactly one line: a missing file is reported once, not once for each identifier it would
    // have held.
    EXPECT_EQ(std::count_if(engine.log().lines().begin(), engine.log().lines().end(),
                            [](const std::string& l) { return l.find("settings:") != std::string::npos; }),
              1);
}

} // namespace
