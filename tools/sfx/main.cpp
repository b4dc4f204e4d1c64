// brickfort_sfx: turns one sound recipe (JSON) into a WAV clip at build time.
//   brickfort_sfx <recipe.json> <out.wav>

#include "JsonValue.h"
#include "Recipe.h"
#include "Synth.h"
#include "Wav.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw sfx::RecipeError("cannot open the file");
    }
    // Copies the bytes unchanged; an empty file gives an empty string, which goes on to the
    // parser.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage, 1 a failed run.
    if (argc != 3) {
        std::cerr << "usage: brickfort_sfx <recipe.json> <out.wav>\n";
        return 2;
    }
    const std::filesystem::path recipePath = argv[1];
    const std::filesystem::path wavPath = argv[2];
    try {
        // Parsing and rendering finish before the output is opened, so a recipe error leaves an
        // earlier WAV as it was.
        sfx::Recipe recipe = sfx::parseRecipe(readFile(recipePath));
        std::vector<float> samples = sfx::synthesise(recipe);
        std::filesystem::create_directories(wavPath.parent_path());
        sfx::writeWav(wavPath, samples);
    } catch (const sfx::RecipeError& e) {
        std::cerr << "brickfort_sfx: " << recipePath.string() << ": " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "brickfort_sfx: " << recipePath.string() << ": " << e.what() << '\n';
        // A failed write can leave a partial WAV, so it is deleted; other non-recipe exceptions
        // also land here and remove an earlier clip. Removing a path that doesn't exist is not an
        // error.
        std::filesystem::remove(wavPath);
        return 1;
    }
    return 0;
}
