#pragma once

#include "CharGrid.h"
#include "SpriteDef.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace atlas {

/// Turns every sprite definition into its final grid, building recipes from the sprites they name.
class SpriteResolver final {
public:
    /// Throws SourceError for a name defined twice.
    explicit SpriteResolver(const std::vector<SpriteDef>& defs);

    /// The finished grid of a sprite; throws SourceError (at the recipe's line) for an unknown name,
    /// a cycle, or a layer that does not fit.
    const CharGrid& grid(const std::string& name);

private:
    const SpriteDef& find(const std::string& name, const SpriteDef* user) const;
    CharGrid build(const SpriteDef& def);
    static CharGrid apply(const SpriteDef::Step& step, const CharGrid& in);

    std::map<std::string, const SpriteDef*> defs_;
    std::map<std::string, CharGrid> done_;
    std::set<std::string> inProgress_;
};

} // namespace atlas
