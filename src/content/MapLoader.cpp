/*
 * Parses a Tiled JSON map into `MapData` and gathers the faults as text. The header comes first,
 * because the tile and object steps use its size; tilesets come before tiles, because a tile's
 * number means something only through the tileset that owns it. Past the header, reading goes on
 * after a fault, so that one run reports as much as it can. A single fault is enough to drop the
 * map read so far and return the framed default in its place.
 */
#include "content/MapData.h"

#include "platform/Json.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>

namespace content {

namespace {

using platform::Json;

// Tiled keeps horizontal, vertical and diagonal flips in the top three bits of a gid.
constexpr std::uint32_t gidMask = 0x1FFFFFFFu;
constexpr int pixelsPerTile = 16;
// A broken file can fault on every tile; a few lines say enough.
constexpr int maxTileFaults = 8;
// The meaning of local ids 0 to 4 in a tileset that does not describe its tiles.
constexpr TileKind tilesetOrder[] = {TileKind::Brick, TileKind::Rock, TileKind::Water, TileKind::Forest,
                                     TileKind::Frame};
// Each of these must appear exactly once; other objects may be missing or repeated.
constexpr const char* requiredObjects[] = {"player", "bot1", "bot2", "bot3", "bot4", "bot5", "base"};

std::optional<TileKind> kindNamed(std::string name) {
    // `tolower` is undefined for negative values, so the characters pass through `unsigned char`;
    // a plain `char` may be negative for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::pair<const char*, TileKind> names[] = {{"brick", TileKind::Brick},
                                                          {"rock", TileKind::Rock},
                                                          {"water", TileKind::Water},
                                                          {"forest", TileKind::Forest},
                                                          {"frame", TileKind::Frame}};
    for (const auto& [text, kind] : names) {
        if (name == text) {
            return kind;
        }
    }
    return std::nullopt;
}

/// One tileset's gids: kinds by local tile id, from the tiles' own types where they have them.
struct Tileset {
    std::int64_t firstGid = 1;
    std::vector<std::optional<TileKind>> kinds;

    // An id past the end and an id without a kind both give nothing, which `tileAt` reports as an
    // unknown tile.
    std::optional<TileKind> kindOf(std::int64_t localId) const {
        if (localId < 0 || localId >= static_cast<std::int64_t>(kinds.size())) {
            return std::nullopt;
        }
        return kinds[static_cast<std::size_t>(localId)];
    }
};

// The first non-empty "type" or "class" decides, even when its word is no known kind; the "kind"
// property is then not looked at.
std::optional<TileKind> declaredKind(const Json& tile) {
    for (const char* key : {"type", "class"}) {
        if (auto name = tile[key].asString(); name && !name->empty()) {
            return kindNamed(*name);
        }
    }
    const Json properties = tile["properties"];
    for (std::size_t i = 0; i < properties.size(); ++i) {
        if (properties.at(i)["name"].text() == "kind") {
            return kindNamed(properties.at(i)["value"].text());
        }
    }
    return std::nullopt;
}

Tileset readTileset(const Json& json) {
    Tileset set;
    set.firstGid = json["firstgid"].asInt().value_or(1);
    // Start from the fixed order and let the file override single tiles. A tile whose declared
    // word is unknown keeps its place's kind: id 1 with type "Wall" stays Rock.
    set.kinds.assign(std::begin(tilesetOrder), std::end(tilesetOrder));
    // An embedded tileset may say what each tile is; an external one (a "source") keeps the order.
    const Json tiles = json["tiles"];
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const auto id = tiles.at(i)["id"].asInt();
        const auto kind = declaredKind(tiles.at(i));
        // The upper limit on the id bounds how far a file can make the vector grow. Ids skipped by
        // the growth have no kind: declaring id 7 leaves 5 and 6 unknown.
        if (id && *id >= 0 && *id < 1024 && kind) {
            if (static_cast<std::size_t>(*id) >= set.kinds.size()) {
                set.kinds.resize(static_cast<std::size_t>(*id) + 1);
            }
            set.kinds[static_cast<std::size_t>(*id)] = kind;
        }
    }
    return set;
}

// NaN fails both comparisons and so counts as outside.
bool within(double value, double low, double high) {
    return value >= low && value <= high;
}

// Name and type must both match, and the first such layer wins. Layers nested in a group are not
// searched. Callers test the result with `isAbsent`.
Json layerNamed(const Json& doc, std::string_view name, std::string_view type) {
    const Json layers = doc["layers"];
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers.at(i)["name"].text() == name && layers.at(i)["type"].text() == type) {
            return layers.at(i);
        }
    }
    return {};
}

class MapReader {
public:
    MapReader(std::string_view fileName) : fileName_(fileName) {}

    MapLoadResult read(std::string_view text) {
        std::string problem;
        const Json doc = Json::parse(text, &problem);
        if (doc.isAbsent()) {
            fault("not a JSON map (" + problem + ")");
        } else if (!doc.isObject()) {
            fault("not a JSON map");
        } else if (readHeader(doc)) {
            readTilesets(doc);
            readTiles(doc);
            readObjects(doc);
        }
        // The partly read map is not handed out, so a caller sees either a complete map or the
        // default. The members are moved away here, which makes a reader good for one `read`.
        if (!faults_.empty()) {
            return {MapData::framedDefault(), std::move(faults_)};
        }
        return {std::move(map_), {}};
    }

private:
    void fault(const std::string& what) { faults_.push_back(std::string(fileName_) + ": " + what); }

    // Returns false on a fault but tests all the header fields first, so they are reported
    // together. A missing number reads as 0 and fails its comparison. Once this returns true, the
    // later steps can count on 82 x 82 tiles.
    bool readHeader(const Json& doc) {
        const int width = doc["width"].asInt().value_or(0);
        const int height = doc["height"].asInt().value_or(0);
        if (width != MapData::standardSize || height != MapData::standardSize) {
            fault("size " + std::to_string(width) + "x" + std::to_string(height) + ", expected 82x82");
        }
        const int tileWidth = doc["tilewidth"].asInt().value_or(0);
        const int tileHeight = doc["tileheight"].asInt().value_or(0);
        if (tileWidth != pixelsPerTile || tileHeight != pixelsPerTile) {
            fault("tiles of " + std::to_string(tileWidth) + "x" + std::to_string(tileHeight) +
                  " px, expected 16x16");
        }
        if (const Json orientation = doc["orientation"]; orientation.text() != "orthogonal") {
            fault("orientation \"" + orientation.text() + "\", expected orthogonal");
        }
        if (doc["infinite"].text() == "true") {
            fault("an infinite map; save it with a fixed size");
        }
        map_.width = width;
        map_.height = height;
        return faults_.empty();
    }

    void readTilesets(const Json& doc) {
        const Json sets = doc["tilesets"];
        for (std::size_t i = 0; i < sets.size(); ++i) {
            tilesets_.push_back(readTileset(sets.at(i)));
        }
        if (tilesets_.empty()) {
            fault("no tileset");
        }
    }

    // The owner is the tileset with the highest first gid that is not above the gid, whatever the
    // order in the file. With sets starting at 1 and 6, gid 8 belongs to the second as local id 2,
    // which is Water by the fixed order.
    std::optional<TileKind> kindOfGid(std::int64_t gid) const {
        const Tileset* owner = nullptr;
        for (const Tileset& set : tilesets_) {
            if (set.firstGid <= gid && (!owner || set.firstGid > owner->firstGid)) {
                owner = &set;
            }
        }
        return owner ? owner->kindOf(gid - owner->firstGid) : std::nullopt;
    }

    void readTiles(const Json& doc) {
        const Json layer = layerNamed(doc, "tiles", "tilelayer");
        const Json data = layer["data"];
        const std::size_t count =
            static_cast<std::size_t>(map_.width) * static_cast<std::size_t>(map_.height);
        if (layer.isAbsent()) {
            return fault("no tile layer named \"tiles\"");
        }
        if (!data.isArray() || layer["encoding"].text() == "base64") {
            return fault("tile layer data is not a plain array; save the layer as CSV");
        }
        // Checked before the loop, which reads `count` entries and turns the index into a cell:
        // entry 413 is col 413 % 82 = 3, row 413 / 82 = 5.
        if (data.size() != count) {
            return fault("tile layer has " + std::to_string(data.size()) + " tiles, expected " +
                         std::to_string(count));
        }
        map_.cells.assign(count, TileKind::Empty);
        int bad = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const MapCell cell{static_cast<int>(i % static_cast<std::size_t>(map_.width)),
                               static_cast<int>(i / static_cast<std::size_t>(map_.width))};
            const std::optional<TileKind> kind = tileAt(data.at(i), cell, bad);
            // A bad tile becomes Empty just to let the loop go on; its fault makes `read` discard
            // this map.
            map_.set(cell, kind.value_or(TileKind::Empty));
        }
        // `bad` also counts the tiles that got no line of their own: 20 bad tiles give 8 lines and
        // "and 12 more bad tiles".
        if (bad > maxTileFaults) {
            fault("and " + std::to_string(bad - maxTileFaults) + " more bad tiles");
        }
    }

    std::optional<TileKind> tileAt(const Json& value, MapCell cell, int& bad) {
        const std::string where = " at col " + std::to_string(cell.col) + " row " + std::to_string(cell.row);
        const std::optional<double> number = value.isNumber() ? value.asNumber() : std::nullopt;
        // The range must be tested before the cast below, since converting a double that does not
        // fit `uint32_t` is undefined. The limit is the largest 32-bit value because flip bits may
        // be set. NaN is caught by the last test, as it differs from itself.
        if (!number || *number < 0 || *number > 4294967295.0 || std::floor(*number) != *number) {
            if (++bad <= maxTileFaults) {
                fault("bad tile value " + value.text() + where);
            }
            return std::nullopt;
        }
        // Flips are dropped, as `TileKind` has no place for them: 2147483650 is 0x80000002, a
        // flipped gid 2, which is Rock in a tileset that starts at 1.
        const std::int64_t gid = static_cast<std::uint32_t>(*number) & gidMask;
        if (gid == 0) {
            return TileKind::Empty;
        }
        const std::optional<TileKind> kind = kindOfGid(gid);
        // `bad` goes up only when the kind is unknown; the order of the two tests matters.
        if (!kind && ++bad <= maxTileFaults) {
            fault("unknown tile id " + std::to_string(gid) + where);
        }
        return kind;
    }

    void readObjects(const Json& doc) {
        const Json layer = layerNamed(doc, "objects", "objectgroup");
        if (layer.isAbsent()) {
            return fault("no object layer named \"objects\"");
        }
        const Json objects = layer["objects"];
        for (std::size_t i = 0; i < objects.size(); ++i) {
            readObject(objects.at(i));
        }
        // Runs after the objects are read. A required object that `readObject` turned down is not
        // in the list, so it is reported a second time, as missing.
        for (const char* name : requiredObjects) {
            const auto count = std::count_if(map_.objects.begin(), map_.objects.end(),
                                             [name](const MapData::MapObject& o) { return o.name == name; });
            if (count == 0) {
                fault("missing object \"" + std::string(name) + "\"");
            } else if (count > 1) {
                fault("object \"" + std::string(name) + "\" appears " + std::to_string(count) + " times");
            }
        }
    }

    void readObject(const Json& json) {
        MapData::MapObject object;
        object.name = json["name"].text();
        // The kind may stand under "type" or "class"; "class" is read only when "type" is absent,
        // not when it is empty.
        object.type = json["type"].isAbsent() ? json["class"].text() : json["type"].text();
        const auto px = json["x"].asNumber();
        const auto py = json["y"].asNumber();
        if (!px || !py) {
            return fault("object \"" + object.name + "\" has no position");
        }
        const double w = json["width"].asNumber().value_or(0);
        const double h = json["height"].asNumber().value_or(0);
        // Everything a map places lies on the map: a far-off number would reach the physics as an
        // infinite float, and a size beyond the map is no shape the game draws.
        const double right = pixelsPerTile * map_.width;
        const double bottom = pixelsPerTile * map_.height;
        if (!within(*px, 0, right) || !within(*py, 0, bottom) || !within(w, 0, right) ||
            !within(h, 0, bottom)) {
            // A stream writes a huge number in short form, such as 1e+300, where `std::to_string`
            // would spell out its digits.
            std::ostringstream where;
            where << "x " << *px << ", y " << *py << ", width " << w << ", height " << h;
            return fault("object \"" + object.name + "\" lies outside the map (" + where.str() + ")");
        }
        // A point is its position; a rectangle's top-left and a tile object's bottom-left corner are
        // moved to the shape's middle.
        const double dy = json["gid"].isAbsent() ? h / 2 : -h / 2;
        const WorldPoint at = map_.fromPixels(*px + w / 2, *py + dy);
        object.x = at.x;
        object.y = at.y;
        map_.objects.push_back(std::move(object));
    }

    std::string_view fileName_;
    MapData map_;
    std::vector<Tileset> tilesets_;
    std::vector<std::string> faults_;
};

} // namespace

// The reader keeps only a view of `fileName`, which is enough because it is gone when this call
// returns; the faults hold their own copies of the name.
MapLoadResult loadMap(std::string_view text, std::string_view fileName) {
    return MapReader(fileName).read(text);
}

} // namespace content
