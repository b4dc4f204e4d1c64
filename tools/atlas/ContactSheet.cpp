/*
 * Lays sprites out in rows and paints them with their names into one PNG. The work takes two
 * passes: layout() measures the labels and places the cells, which yields the sheet's height, and
 * only then can write() create the Image and draw into it. Both passes use the same font, so the
 * reserved widths match the drawn text.
 */
#include "ContactSheet.h"

#include "Image.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace atlas {

namespace {

constexpr int kSheetWidth = 1500;
constexpr int kMargin = 10;
constexpr int kLabelHeight = 16;
constexpr std::uint32_t kBackground = 0x1c2028ffu;
constexpr std::uint32_t kCheckA = 0x30343effu;
constexpr std::uint32_t kCheckB = 0x3a3f4affu;
constexpr std::uint32_t kTextColour = 0xd8dce4ffu;
constexpr std::uint32_t kGroupColour = 0xf0c040ffu;

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A placed sprite or a group heading. A heading has a null entry, so test header first; a sprite's
// entry points into the vector given to layout(), which must outlive the cells.
struct Cell {
    const ContactSheet::Entry* entry = nullptr;
    std::string label;
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool header = false;
};

int textWidth(TTF_Font* font, const std::string& text) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}

void drawText(Image& image, TTF_Font* font, const std::string& text, int x, int y, std::uint32_t colour) {
    SDL_Color c{255, 255, 255, 255};
    // Only the alpha of the rendered text is read, so the white never shows. Text that fails to
    // render is left out.
    SurfacePtr raw(TTF_RenderUTF8_Blended(font, text.c_str(), c), SDL_FreeSurface);
    if (!raw) {
        return;
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int j = 0; j < rgba->h; ++j) {
        for (int i = 0; i < rgba->w; ++i) {
            std::uint32_t a = px[j * rgba->pitch + i * 4 + 3];
            // A cut at half coverage gives hard-edged letters: alpha 128 paints a full pixel, 127
            // none.
            if (a > 127) {
                image.put(x + i, y + j, (colour & 0xffffff00u) | 0xffu);
            }
        }
    }
}

void drawChecker(Image& image, int x, int y, int w, int h) {
    const int square = ContactSheet::kScale * 2;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            image.put(x + i, y + j, ((i / square + j / square) % 2) ? kCheckA : kCheckB);
        }
    }
}

std::vector<Cell> layout(const std::vector<ContactSheet::Entry>& entries, TTF_Font* font, int& height) {
    std::vector<Cell> cells;
    int x = kMargin;
    int y = kMargin;
    int rowH = 0;
    std::string group;
    auto newRow = [&] {
        y += rowH;
        x = kMargin;
        rowH = 0;
    };
    for (const ContactSheet::Entry& e : entries) {
        // Compares with the previous entry only, so a group's entries must be adjacent or its
        // heading appears again.
        if (e.group != group) {
            group = e.group;
            newRow();
            cells.push_back({nullptr, group, x, y, 0, kLabelHeight + 4, true});
            y += kLabelHeight + 6;
        }
        Cell cell{&e, e.name, 0, 0, 0, 0, false};
        // The wider of art and label counts: a 16-cell sprite is 48 pixels, but a 60-pixel name
        // makes the cell 60, and the next one starts 70 further right.
        cell.w = std::max(e.grid->width() * ContactSheet::kScale, textWidth(font, e.name));
        cell.h = e.grid->height() * ContactSheet::kScale + kLabelHeight;
        // A cell wider than the sheet still gets placed, at the left margin of its own row.
        if (x + cell.w > kSheetWidth - kMargin) {
            newRow();
        }
        cell.x = x;
        cell.y = y;
        x += cell.w + kMargin;
        rowH = std::max(rowH, cell.h + kMargin);
        cells.push_back(cell);
    }
    height = y + rowH + kMargin;
    return cells;
}

} // namespace

void ContactSheet::write(const std::vector<Entry>& entries, const std::string& path) const {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    FontPtr font(TTF_OpenFont(font_.c_str(), 11), TTF_CloseFont);
    if (!font) {
        throw std::runtime_error("cannot open font " + font_ + ": " + TTF_GetError());
    }
    int height = 0;
    std::vector<Cell> cells = layout(entries, font.get(), height);
    Image image(kSheetWidth, height);
    image.fill(0, 0, kSheetWidth, height, kBackground);
    for (const Cell& cell : cells) {
        if (cell.header) {
            drawText(image, font.get(), cell.label, cell.x, cell.y, kGroupColour);
            continue;
        }
        const CharGrid& grid = *cell.entry->grid;
        // Centres the art over a wider label: 48 pixels in a 60-pixel cell start 6 in.
        int sx = cell.x + (cell.w - grid.width() * kScale) / 2;
        drawChecker(image, sx, cell.y, grid.width() * kScale, grid.height() * kScale);
        image.draw(grid, palette_, sx, cell.y, kScale, true);
        drawText(image, font.get(), cell.label, cell.x, cell.y + grid.height() * kScale + 1, kTextColour);
    }
    // The font must be closed while SDL_ttf is still running, so it cannot wait for the end of the
    // scope.
    font.reset();
    TTF_Quit();
    image.savePng(path);
}

} // namespace atlas
