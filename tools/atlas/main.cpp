// brickfort_atlas: packs the hand-drawn sprite sources into the game's texture atlas.
//   brickfort_atlas --src assets/sprites --out <build>/assets/atlas [--sheet docs/sprites.png]
//                   [--icon NAME --icon-size N... --icon-dir DIR --icon-file FILE]
#include "AtlasBuilder.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

// Returns 0 on success, 1 when reading or writing throws, and 2 when no output was asked for.
// CLI11_PARSE returns by itself with the library's own code for bad arguments or --help.
int main(int argc, char** argv) {
    CLI::App app{"Packs the pixel-art sprite sources into atlas.png and atlas.json"};
    std::string src;
    std::string out;
    std::string sheet;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    app.add_option("--src", src, "folder with palette.pal and the *.spr sources")->required();
    app.add_option("--out", out, "folder to write atlas.png and atlas.json into");
    app.add_option("--sheet", sheet, "also write a contact sheet of every sprite to this PNG");
    app.add_option("--font", font, "font for the contact sheet's names");
    std::string icon;
    std::string iconDir;
    std::string iconFile = "icon.png";
    std::vector<int> iconSizes;
    app.add_option("--icon", icon, "also write this sprite as square icons, one per --icon-size");
    // Checked during parsing, so a size such as 4 or 2000 is refused before a source is read.
    app.add_option("--icon-size", iconSizes, "icon sizes in pixels")->check(CLI::Range(8, 1024));
    app.add_option("--icon-dir", iconDir, "folder for the icons: <dir>/<n>x<n>/apps/<--icon-file>");
    app.add_option("--icon-file", iconFile, "file name of each icon");
    CLI11_PARSE(app, argc, argv);
    if (out.empty() && sheet.empty() && icon.empty()) {
        std::cerr << "brickfort_atlas: nothing to do (give --out, --sheet and/or --icon)\n";
        return 2;
    }
    // The outputs are made in turn from one builder, so a failure leaves those already written in
    // place. The message is printed without a prefix, which keeps the leading "file:line:" of a
    // SourceError usable by an editor.
    try {
        atlas::AtlasBuilder builder(src);
        if (!out.empty()) {
            builder.writeAtlas(out);
        }
        if (!sheet.empty()) {
            builder.writeSheet(sheet, font);
        }
        for (int size : iconSizes) {
            const std::string n = std::to_string(size);
            // With size 48, directory "icons" and the default file name, this writes
            // icons/48x48/apps/icon.png.
            builder.writeIcon(icon, size, iconDir + "/" + n + "x" + n + "/apps/" + iconFile);
        }
        std::cout << "brickfort_atlas: " << builder.exported().size() << " sprites\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
