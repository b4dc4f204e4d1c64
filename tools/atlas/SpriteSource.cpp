/*
 * Turns the lines of a sprite source into SpriteDefs in file order. Each line is trimmed and
 * sorted by its first character: a header adds a definition, and the rows after it fill the grid
 * of the last one added while open_ is set. Characters and syntax are checked here, but whether a
 * recipe's layers exist is left to SpriteResolver, so sprites may be used before they are defined.
 */
#include "SpriteSource.h"

#include "SourceError.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace atlas {

namespace {

const std::regex kName("[a-z_][a-z0-9_]*");

std::string trim(const std::string& s) {
    // Stripping '\r' lets files with Windows line ends parse the same.
    std::size_t begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) {
        return "";
    }
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) {
        parts.push_back(trim(part));
    }
    return parts;
}

class Parser {
public:
    Parser(const std::string& path, const Palette& palette) : path_(path), palette_(palette) {}

    std::vector<SpriteDef> run() {
        std::ifstream in(path_);
        if (!in) {
            throw SourceError(path_, 0, "cannot open sprite source");
        }
        std::string text;
        for (line_ = 1; std::getline(in, text); ++line_) {
            handle(trim(text));
        }
        // The last sprite may end with the file instead of a blank line, so its check for missing
        // rows happens here.
        closeGrid();
        // Moves the result out, so a Parser serves for one run.
        return std::move(defs_);
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw SourceError(path_, line_, message); }

    void handle(const std::string& text) {
        if (text.empty() || text[0] == '#') {
            // A comment ends a grid just as a blank line does, so it cannot stand between two
            // rows.
            closeGrid();
        } else if (text[0] == '@') {
            closeGrid();
            header(trim(text.substr(1)));
        } else if (open_) {
            row(text);
        } else {
            fail("grid row outside a sprite (start one with '@ name')");
        }
    }

    void header(const std::string& text) {
        // The first '=' separates a recipe from a drawn sprite. A recipe leaves open_ false, so a
        // grid row right after it is an error.
        std::size_t eq = text.find('=');
        SpriteDef def;
        def.file = path_;
        def.line = line_;
        nameAndPivot(eq == std::string::npos ? text : text.substr(0, eq), def);
        if (eq == std::string::npos) {
            defs_.push_back(std::move(def));
            open_ = true;
            return;
        }
        recipe(text.substr(eq + 1), def);
        defs_.push_back(std::move(def));
    }

    void nameAndPivot(const std::string& text, SpriteDef& def) {
        std::istringstream in(text);
        std::string word;
        in >> def.name;
        if (!std::regex_match(def.name, kName)) {
            fail("sprite name must be lower_snake_case: '" + def.name + "'");
        }
        if (!(in >> word)) {
            return;
        }
        // The last read must fail: a further word after the two numbers is rejected.
        if (word != "pivot" || !(in >> def.pivotX >> def.pivotY) || (in >> word)) {
            fail("expected '@ name [pivot X Y]'");
        }
        if (def.pivotX < 0 || def.pivotX > 1 || def.pivotY < 0 || def.pivotY > 1) {
            fail("pivot fractions must lie in 0..1");
        }
    }

    // Splits by '|' first, then the first part by '+'. For "a + b@2,0 | rot90" the layers are a at
    // 0,0 and b at 2,0, followed by one step.
    void recipe(const std::string& text, SpriteDef& def) {
        std::vector<std::string> parts = split(text, '|');
        for (const std::string& term : split(parts[0], '+')) {
            def.layers.push_back(layer(term));
        }
        for (std::size_t i = 1; i < parts.size(); ++i) {
            def.steps.push_back(step(parts[i]));
        }
    }

    SpriteDef::Layer layer(const std::string& term) {
        static const std::regex kLayer("([a-z_][a-z0-9_]*)(@(-?[0-9]+),(-?[0-9]+))?");
        std::smatch m;
        if (!std::regex_match(term, m, kLayer)) {
            fail("bad layer '" + term + "' (expected name or name@X,Y)");
        }
        SpriteDef::Layer out{m[1].str(), 0, 0};
        // Group 2 is the whole "@X,Y"; without it the layer stays at 0,0. The length limit counts
        // the minus sign, so offsets run from -9999 to 99999.
        if (m[2].matched) {
            // No sprite is a thousand pixels wide; a longer number would not even fit an int.
            if (m[3].length() > 5 || m[4].length() > 5) {
                fail("layer offset out of range in '" + term + "'");
            }
            out.x = std::stoi(m[3].str());
            out.y = std::stoi(m[4].str());
        }
        return out;
    }

    SpriteDef::Step step(const std::string& text) {
        std::istringstream in(text);
        SpriteDef::Step out;
        in >> out.op;
        static const std::set<std::string> kPlain{"rot90", "rot180", "rot270", "flipx", "flipy",
                                                  "symx",  "symx1",  "symy",   "symy1"};
        if (kPlain.count(out.op) != 0) {
            return out;
        }
        if (out.op == "shift") {
            if (!(in >> out.dx >> out.dy)) {
                fail("shift needs two whole numbers: 'shift DX DY'");
            }
            return out;
        }
        if (out.op != "map") {
            fail("unknown step '" + out.op +
                 "' (rot90 rot180 rot270 flipx flipy symx symx1 symy symy1 shift map)");
        }
        std::string pair;
        while (in >> pair) {
            // Only the replacement must be in the palette, as it ends up in the grid. '.' counts
            // as defined, so a pair can also clear cells.
            if (pair.size() != 2 || !palette_.has(pair[1])) {
                fail("map pairs are two characters, the second in the palette: '" + pair + "'");
            }
            // Both strings grow together and stay matched by position: "map ka yb" gives from "ky"
            // and to "ab".
            out.from += pair[0];
            out.to += pair[1];
        }
        if (out.from.empty()) {
            fail("map needs at least one pair");
        }
        return out;
    }

    void row(const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Ensures that each cell of a drawn grid has a colour, which Palette::rgba() requires.
            // Columns are counted from 1 in the trimmed text, so indentation is not included.
            if (!palette_.has(text[i])) {
                fail("character '" + std::string(1, text[i]) + "' at column " + std::to_string(i + 1) +
                     " is not in the palette");
            }
        }
        if (!defs_.back().grid.appendRow(text)) {
            fail("row is " + std::to_string(text.size()) + " wide, the sprite's first row is " +
                 std::to_string(defs_.back().grid.width()));
        }
    }

    void closeGrid() {
        if (open_ && defs_.back().grid.height() == 0) {
            // Reports the sprite's header line, since line_ has already moved past it; fail()
            // would use line_.
            throw SourceError(path_, defs_.back().line, "sprite '" + defs_.back().name + "' has no rows");
        }
        open_ = false;
    }

    std::string path_;
    const Palette& palette_;
    std::vector<SpriteDef> defs_;
    int line_ = 0;
    bool open_ = false;
};

} // namespace

std::vector<SpriteDef> SpriteSource::parse(const std::string& path, const Palette& palette) {
    return Parser(path, palette).run();
}

} // namespace atlas
