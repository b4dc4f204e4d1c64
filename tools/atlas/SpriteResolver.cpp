/*
 * Builds finished grids on demand and keeps them. grid() returns a stored result or calls build(),
 * which calls grid() again for each layer, so a recipe may use other recipes to any depth and in
 * any order of definition. Layers are combined first and the steps then run on the result.
 */
#include "SpriteResolver.h"

#include "SourceError.h"

namespace atlas {

SpriteResolver::SpriteResolver(const std::vector<SpriteDef>& defs) {
    for (const SpriteDef& def : defs) {
        // Stores pointers, not copies: the vector of definitions must outlive the resolver and
        // must not change meanwhile.
        auto [it, added] = defs_.emplace(def.name, &def);
        if (!added) {
            throw SourceError(def.file, def.line,
                              "sprite '" + def.name + "' already defined at " + it->second->file + ":" +
                                  std::to_string(it->second->line));
        }
    }
}

const CharGrid& SpriteResolver::grid(const std::string& name) {
    auto found = done_.find(name);
    if (found != done_.end()) {
        return found->second;
    }
    const SpriteDef& def = find(name, nullptr);
    // Map entries do not move when others are added, so references returned earlier stay valid
    // while more sprites are built.
    return done_.emplace(name, build(def)).first->second;
}

const SpriteDef& SpriteResolver::find(const std::string& name, const SpriteDef* user) const {
    auto it = defs_.find(name);
    if (it == defs_.end()) {
        if (user == nullptr) {
            throw SourceError("<atlas>", 0, "no sprite named '" + name + "'");
        }
        throw SourceError(user->file, user->line, "'" + user->name + "' uses unknown sprite '" + name + "'");
    }
    return *it->second;
}

CharGrid SpriteResolver::build(const SpriteDef& def) {
    if (!def.isRecipe()) {
        return def.grid;
    }
    // Finding the name already in the set means the recursion came back to it. With a = b and b =
    // a, building a inserts a, then b, then meets a again and throws; without this the recursion
    // would never end.
    if (!inProgress_.insert(def.name).second) {
        throw SourceError(def.file, def.line, "sprite '" + def.name + "' is built from itself");
    }
    CharGrid out;
    for (std::size_t i = 0; i < def.layers.size(); ++i) {
        const SpriteDef::Layer& layer = def.layers[i];
        // Called only for its error: an unknown layer is reported at this recipe's line, which
        // grid() does not know.
        find(layer.name, &def);
        const CharGrid& part = grid(layer.name);
        // The first layer's size, before its own steps or offset here, is the frame all layers
        // must fit.
        if (i == 0) {
            out = CharGrid(part.width(), part.height());
        }
        if (!out.overlay(part, layer.x, layer.y)) {
            throw SourceError(def.file, def.line,
                              "layer '" + layer.name + "' at " + std::to_string(layer.x) + "," +
                                  std::to_string(layer.y) + " does not fit inside " +
                                  std::to_string(out.width()) + "x" + std::to_string(out.height()));
        }
    }
    for (const SpriteDef::Step& step : def.steps) {
        out = apply(step, out);
    }
    inProgress_.erase(def.name);
    return out;
}

CharGrid SpriteResolver::apply(const SpriteDef::Step& step, const CharGrid& in) {
    if (step.op == "rot90") {
        return in.rotated90();
    }
    if (step.op == "rot180") {
        return in.rotated90().rotated90();
    }
    if (step.op == "rot270") {
        return in.rotated90().rotated90().rotated90();
    }
    if (step.op == "flipx") {
        return in.flippedX();
    }
    if (step.op == "flipy") {
        return in.flippedY();
    }
    if (step.op == "symx" || step.op == "symx1") {
        return in.mirroredRight(step.op == "symx1");
    }
    if (step.op == "symy" || step.op == "symy1") {
        return in.mirroredDown(step.op == "symy1");
    }
    if (step.op == "shift") {
        return in.shifted(step.dx, step.dy);
    }
    // All other steps are handled above, so what remains is taken as map. A new step needs its own
    // branch here as well as in the parser.
    return in.mapped(step.from, step.to);
}

} // namespace atlas
