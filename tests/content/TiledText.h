#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

/// Builds the text of a Tiled map for the loader's tests: a standard framed 82 x 82 map with the
/// generated maps' spawns, ready to be spoilt one member at a time.
struct TiledText {
    nlohmann::ordered_json doc;

    TiledText() {
        std::vector<std::uint64_t> data(82 * 82, 0);
        for (int i = 0; i < 82; ++i) {
            data[static_cast<std::size_t>(i)] = 5;
            data[static_cast<std::size_t>(81 * 82 + i)] = 5;
            data[static_cast<std::size_t>(i * 82)] = 5;
            data[static_cast<std::size_t>(i * 82 + 81)] = 5;
        }
        doc = {
            {"height", 82},
            {"infinite", false},
            {"layers",
             {{{"data", data}, {"height", 82}, {"name", "tiles"}, {"type", "tilelayer"}, {"width", 82}},
              {{"name", "objects"}, {"objects", nlohmann::ordered_json::array()}, {"type", "objectgroup"}}}},
            {"orientation", "orthogonal"},
            {"tileheight", 16},
            {"tilesets", {{{"firstgid", 1}, {"name", "tiles"}, {"tilecount", 5}, {"columns", 5}}}},
            {"tilewidth", 16},
            {"type", "map"},
            {"width", 82}};
        point("player", "player", 32, 78);
        const int bots[5][2] = {{4, 2}, {21, 2}, {40, 2}, {60, 2}, {77, 2}};
        for (int i = 0; i < 5; ++i) {
            point("bot" + std::to_string(i + 1), "bot", bots[i][0], bots[i][1]);
        }
        objects().push_back({{"name", "base"}, {"type", "base"}, {"point", true}, {"x", 656}, {"y", 1264}});
    }

    nlohmann::ordered_json& data() { return doc["layers"][0]["data"]; }
    nlohmann::ordered_json& objects() { return doc["layers"][1]["objects"]; }
    nlohmann::ordered_json& tileset() { return doc["tilesets"][0]; }

    /// Starts the tileset at another gid and renumbers the tiles already laid.
    void firstGid(int gid) {
        tileset()["firstgid"] = gid;
        for (auto& value : data()) {
            if (value.get<std::uint64_t>() != 0) {
                value = value.get<std::uint64_t>() + static_cast<std::uint64_t>(gid - 1);
            }
        }
    }

    void tile(int col, int row, std::uint64_t gid) { data()[static_cast<std::size_t>(row * 82 + col)] = gid; }

    /// A point object on the centre of a tile.
    void point(const std::string& name, const std::string& type, int col, int row) {
        objects().push_back(
            {{"name", name}, {"type", type}, {"point", true}, {"x", col * 16 + 8}, {"y", row * 16 + 8}});
    }

    std::string text() const { return doc.dump(); }
};
