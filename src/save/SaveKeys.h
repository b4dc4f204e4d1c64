#pragma once

#include <array>
#include <string>
#include <string_view>

/// Every key of the save store, spelled exactly as the game has always stored it (the odd spellings
/// are part of existing players' saves), with the default each reader passes. Integer keys hold
/// 32-bit values; yes/no states are 0 and 1. No key is ever deleted.
namespace SaveKeys {

// Level progress (integers).
inline constexpr std::string_view levelUnlock = "level unlock"; ///< highest level that may start; 0
inline constexpr std::string_view levelPicked = "level picked"; ///< level played now or last; 0
inline constexpr std::string_view modeGame = "ModeGame";        ///< Difficulty 1, 2, 3; 0

/// "RateStar" + n: stars of level n, the highest difficulty won there (0..3); default 0.
std::string rateStar(int level);
/// "level" + n: score of the last won battle of level n; default 0.
std::string levelScore(int level);

// Hand-over from the battle to the result screen.
/// "num of bot 1" ... "num of bot 4": kills of enemy types 1..4 (entry 0 is type 1); default 0.
inline constexpr std::array<std::string_view, 4> numOfBot = {"num of bot 1", "num of bot 2", "num of bot 3",
                                                             "num of bot 4"};
inline constexpr std::string_view score = "score";                 ///< integer; default 0
inline constexpr std::string_view playerLevel = "player level";    ///< integer, written only
inline constexpr std::string_view isGameSuccess = "isGameSuccess"; ///< text; default ""
inline constexpr std::string_view modeDie = "ModeDie";             ///< text; default ""
/// Which kind of battle the result screen follows: "Endless", or "" for a campaign level. An endless
/// result must not touch a campaign level's score, unlock or map.
inline constexpr std::string_view battleMode = "battle mode";
inline constexpr std::string_view battleEndless = "Endless";

// Values of the two text keys above.
inline constexpr std::string_view successTrue = "TRUE";
inline constexpr std::string_view successFalse = "FALSE";
inline constexpr std::string_view diePlayer = "PlayerDie";
inline constexpr std::string_view dieHouse = "HouseDie";

// Coins, item stock and tanks (integers).
inline constexpr std::string_view coinUpgade = "CoinUpgade";
inline constexpr int coinUpgadeDefault = 50;
inline constexpr std::string_view dameUpgade = "DameUpgade";     ///< stock of "Star"
inline constexpr std::string_view shieldUpgade = "ShieldUpgade"; ///< stock of "Helmet"
inline constexpr std::string_view clockUpgade = "ClockUpgade";   ///< stock of "Timer"
inline constexpr std::string_view houseUpgade = "HouseUpgade";   ///< stock of "Spade"
inline constexpr std::string_view liveUpgade = "LiveUpgade";     ///< stock of "Tank"
inline constexpr std::string_view deteleUpgade = "DeteleUpgade"; ///< stock of "Grenade"
inline constexpr int itemStockDefault = 1; ///< a new player has one of each of the six items
inline constexpr std::string_view modeTank = "ModeTank";
inline constexpr int modeTankDefault = 1;
inline constexpr std::string_view numberPlayer2 = "NumberPlayer2"; ///< 1 when tank 2 is owned; 0
inline constexpr std::string_view numberPlayer3 = "NumberPlayer3"; ///< 1 when tank 3 is owned; 0

// Daily gift timer.
inline constexpr std::string_view timeGif = "timeGif";                               ///< integer; 0
inline constexpr std::string_view hashResetTimeDailyGifl = "hashResetTimeDailyGifl"; ///< integer; 0
inline constexpr std::string_view timeStart = "timeStart"; ///< text, local date and time; ""

// Settings (integers, 0 = on).
inline constexpr std::string_view numberSound = "numberSound";
inline constexpr std::string_view numberMusic = "numberMusic";
inline constexpr std::string_view music = "Music";
inline constexpr std::string_view numberRadar = "numberRadar"; ///< the battle's map radar
inline constexpr std::string_view numberShake = "numberShake"; ///< the screen shake of big blasts

// Rate prompt and counters (integers).
inline constexpr std::string_view countRun = "countRun"; ///< default 0; -10 once the player rated
inline constexpr std::string_view rateCount = "rateCount";
inline constexpr int rateCountDefaultAtMenu = 5;                ///< the title screen's read
inline constexpr int rateCountDefaultAtResult = 6;              ///< the result screen's read
inline constexpr std::string_view timesPlayed = "times played"; ///< default 0

} // namespace SaveKeys
