#pragma once

#include "CharGrid.h"

#include <string>
#include <vector>

namespace atlas {

/// One sprite as written in a source: either a drawn grid or a recipe built from other sprites.
struct SpriteDef {
    /// One sprite of a recipe, drawn with its top-left at (x, y) of the first one.
    struct Layer {
        std::string name;
        int x = 0;
        int y = 0;
    };
    /// A step applied to the layered result, in order:
    ///   rot90 rot180 rot270  turn clockwise          flipx flipy  mirror
    ///   symx symy            add the mirror image to the right / below (symx1 symy1 share the centre line)
    ///   shift DX DY          move, wrapping round     map ab cd    recolour a->b, c->d
    struct Step {
        std::string op;
        int dx = 0;
        int dy = 0;
        std::string from; ///< map only: characters to replace
        std::string to;   ///< map only: their replacements, position by position
    };

    std::string name;
    std::string file;
    int line = 0;
    /// Fraction of the sprite, y down; the centre unless the source says otherwise.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    CharGrid grid;             ///< a drawn sprite's cells; empty for a recipe
    std::vector<Layer> layers; ///< a recipe's sprites, bottom first; empty for a drawn sprite
    std::vector<Step> steps;

    bool isRecipe() const { return !layers.empty(); }
    /// Names starting with '_' are building parts for recipes and stay out of the atlas.
    bool isPart() const { return !name.empty() && name[0] == '_'; }
};

} // namespace atlas
