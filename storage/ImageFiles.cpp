/*
 * Loads bitmap pictures by name, from the program's image folder or from a given path, and draws
 * them whole, tiled across an area, or as a vertical two-colour gradient. Every file-based entry
 * point goes through loadPicture, which builds the path, lets requireImageFile check that the file
 * exists, and reports a picture that the graphics layer cannot load. When loading fails, the
 * caller gets false and the target is left untouched. The gradient helpers turn a row into one of
 * 256 steps and mix the two colours per channel.
 */
#include "storage/ImageFiles.h"

#include "storage/FileLookup.h"
#include "storage/Routines.h"

#include <algorithm>
#include <memory>

namespace kst {

namespace {

std::unique_ptr<Bitmap> loadPicture(Graphics& graphics, MessageBoxes& messages, std::string_view programDir,
                                    std::string_view name)
{
    const std::string path = imageFilePath(programDir, name);
    // When requireImageFile refuses, the function returns at once; showMissingImageFile is called
    // only when the file passed that check but could not be loaded.
    if (!requireImageFile(messages, path))
        return nullptr;
    std::unique_ptr<Bitmap> picture = graphics.loadImageFile(path);
    if (!picture)
        showMissingImageFile(messages, path);
    return picture;
}

void copyWhole(Bitmap& target, const Bitmap& source)
{
    // The target is resized first, so the copy always covers the whole picture.
    target.resize(source.width(), source.height());
    target.copyFrom(source, {0, 0, source.width(), source.height()}, {0, 0});
}

// Step 0..255 of the gradient for the row r counted from the bottom of h rows.
int gradientStep(int r, int h)
{
    // Examples: with 512 rows, row 511 gives 255; with 3 rows, rows 0, 1 and 2 give 0, 127 and
    // 255.
    if (h >= 256)
        return int((long long)r * 256 / h);
    // Fewer rows than steps: spread the steps so that the bottom and top rows keep the ends.
    return h == 1 ? 255 : int((long long)r * 255 / (h - 1));
}

Colour gradientColour(Colour first, Colour second, int step)
{
    // Step 0 gives the second colour exactly; step 255 stops just short of the first, e.g. 0 to
    // 255 gives 255 * 255 / 256 = 254.
    const auto channel = [step](int top, int bottom) { return bottom + (top - bottom) * step / 256; };
    return rgb(channel(red(first), red(second)), channel(green(first), green(second)),
               channel(blue(first), blue(second)));
}

} // namespace

std::string imageFilePath(std::string_view programDir, std::string_view name)
{
    // A bare name becomes Images\<name>.bmp, a path starting with '/' is used as it stands, and
    // any other path goes through findFile.
    if (name.find_first_of("/\\") == std::string_view::npos)
        return findFile(programDir, "Images\\" + std::string(name) + ".bmp");
    if (name.starts_with('/'))
        return std::string(name);
    return findFile(programDir, name);
}

bool loadImageFile(Graphics& graphics, MessageBoxes& messages, std::string_view programDir, Bitmap& target,
                     std::string_view name)
{
    const std::unique_ptr<Bitmap> picture = loadPicture(graphics, messages, programDir, name);
    if (!picture)
        return false;
    copyWhole(target, *picture);
    return true;
}

bool drawImageFile(Graphics& graphics, MessageBoxes& messages, std::string_view programDir, Bitmap& canvas,
                   std::string_view name)
{
    const std::unique_ptr<Bitmap> picture = loadPicture(graphics, messages, programDir, name);
    if (!picture)
        return false;
    canvas.copyFrom(*picture, {0, 0, picture->width(), picture->height()}, {0, 0});
    return true;
}

void tile(Bitmap& canvas, const Bitmap& picture, int width, int height)
{
    const int pw = picture.width();
    const int ph = picture.height();
    if (pw <= 0 || ph <= 0 || width <= 0 || height <= 0)
        return;
    const int band = std::min(ph, height);
    // The first band is filled by repeating the picture across; the last copy is cut to the
    // remaining width.
    for (int x = 0; x < width; x += pw)
        canvas.copyFrom(picture, {0, 0, std::min(pw, width - x), band}, {x, 0});
    // Later bands copy the finished top band of the canvas itself. Example: with a picture 32 high
    // and a height of 100, copies land at 32, 64 and 96, and the last one is 4 rows.
    for (int y = band; y < height; y += band)
        canvas.copyFrom(canvas, {0, 0, width, std::min(band, height - y)}, {0, y});
}

bool tile(Graphics& graphics, MessageBoxes& messages, std::string_view programDir, Bitmap& canvas,
          std::string_view name, int width, int height)
{
    const std::unique_ptr<Bitmap> picture = loadPicture(graphics, messages, programDir, name);
    if (!picture)
        return false;
    tile(canvas, *picture, width, height);
    return true;
}

bool loadResourceBitmap(ResourceLibrary& resources, Bitmap& target, std::string_view name)
{
    // Unlike the file loaders, a missing resource shows no message.
    const std::unique_ptr<Bitmap> picture = resources.bitmap(std::string(name));
    if (!picture)
        return false;
    copyWhole(target, *picture);
    return true;
}

void fillGradient(Bitmap& canvas, const Rect& area, Colour first, Colour second)
{
    if (area.isEmpty())
        return;
    const int h = area.height;
    // Rows of one step are filled together, from the bottom edge up.
    int runStart = 0;
    for (int r = 1; r <= h; ++r) {
        const int step = gradientStep(runStart, h);
        // A run continues while the next row has the same step; the top row always ends the last
        // run. With 512 rows, each step covers two rows.
        if (r < h && gradientStep(r, h) == step)
            continue;
        // The run's rectangle ends where the previous run began, so the runs stack up from the
        // bottom edge without overlap.
        const int top = area.bottom() - r;
        canvas.fillRect({area.x, top, area.width, r - runStart}, gradientColour(first, second, step));
        runStart = r;
    }
}

} // namespace kst
