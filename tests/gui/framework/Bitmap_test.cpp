/*
 * Builds tiny BMP files in memory, has them turned into bitmaps and compares the pixels read back
 * with the expected colours. One list of 2 by 2 pictures, in different bit depths, headers and
 * compressions, serves the tests of own size, resizing and corner pixel; for resizing, the
 * expected colours are calculated from the four corners. A further test damages one good palette
 * image in many ways and expects no bitmap from any of them. A screen device context is held for
 * the length of each test.
 */
#include "gui/framework/Bitmap.h"

#include "support/BmpFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using gui::framework::createBitmapFromBmp;
using gui::framework::getCornerPixel;
using namespace testing_support;

// The screen's device context, as a window's would be.
class ScreenDc {
public:
    ScreenDc() : dc_(GetDC(nullptr)) {}
    // A context from GetDC is released, not deleted, and with the same null window that it was
    // asked for.
    ~ScreenDc() { ReleaseDC(nullptr, dc_); }
    // A copy would release the same device context a second time.
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

struct Fixture {
    const char* name;
    BmpImage image;
    std::vector<COLORREF> colours;  // top left, top right, bottom left, bottom right
};

// The order is that of Fixture::colours. Fixtures that name no colours of their own are expected
// to show this picture.
const std::vector<COLORREF> kPicture = {kRed, kGreen, kBlue, kWhite};

std::vector<Fixture> fixtures()
{
    std::vector<Fixture> all;
    // Takes the image by value, so the caller can go on altering its variable for the next
    // fixture. Where fields of the last one would get in the way, the variable is reset to
    // BmpImage{} first.
    auto add = [&all](const char* name, BmpImage image, std::vector<COLORREF> colours = kPicture) {
        all.push_back({name, std::move(image), std::move(colours)});
    };
    BmpImage image;
    // Rows bottom up: blue, white; then red, green. Each row padded to 4 bytes.
    image.pixels = {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0};
    add("24 bits", image);

    image.height = -2;  // top down: red, green first
    image.pixels = {0, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0};
    add("24 bits, top down", image);

    image = BmpImage{};
    image.bitCount = 32;
    // Two pixels of 4 bytes fill 8 bytes, so the rows need no padding; the last byte of each pixel
    // carries no colour.
    image.pixels = {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
    add("32 bits", image);

    image = BmpImage{};
    image.bitCount = 8;
    image.coloursUsed = 4;
    image.colourInfo = kFourColours;
    // Each byte is an index into the colour table. The bottom row comes first: 2 and 3 are blue
    // and white, then two bytes of padding; 0 and 1 above are red and green.
    image.pixels = {2, 3, 0, 0, 0, 1, 0, 0};
    add("8 bits, 4 colours", image);

    image.coloursUsed = 0;  // the full table of 256
    // The first four colours stay and grey fills the rest, so the same indexes still give the same
    // picture.
    image.colourInfo.resize(256, 0x808080);
    add("8 bits, 256 colours", image);

    image = BmpImage{};
    image.bitCount = 4;
    image.coloursUsed = 4;
    image.colourInfo = kFourColours;
    // The high half of a byte is the left pixel: 0x23 is index 2, then 3.
    image.pixels = {0x23, 0, 0, 0, 0x01, 0, 0, 0};
    add("4 bits", image);

    image = BmpImage{};
    image.bitCount = 1;
    image.colourInfo = {0xFF0000, 0x0000FF};
    // The highest bit is the left pixel. 0x80 begins with the bits 1 and 0, which gives blue and
    // red; 0x40 begins with 0 and 1, which gives red and blue.
    image.pixels = {0x80, 0, 0, 0, 0x40, 0, 0, 0};  // bottom: blue, red; top: red, blue
    add("1 bit", image, {kRed, kBlue, kBlue, kRed});

    image = BmpImage{};
    image.bitCount = 16;
    image.compression = BI_BITFIELDS;
    image.colourInfo = {0xF800, 0x07E0, 0x001F};  // 5-6-5
    // Each pixel is a 16-bit number with its low byte first: 0x1F, 0x00 is 0x001F, the blue mask
    // in full, and 0x00, 0xF8 is 0xF800, all red.
    image.pixels = {0x1F, 0x00, 0xFF, 0xFF, 0x00, 0xF8, 0xE0, 0x07};
    add("16 bits, 5-6-5 bit fields", image);

    image = BmpImage{};
    image.headerSize = 124;
    image.bitCount = 32;
    image.compression = BI_BITFIELDS;
    // A header of this size has room for the masks itself, so they go there and not into the
    // colour table behind it.
    image.headerMasks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0};
    image.pixels = {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0};
    add("32 bits, V5 header with its masks", image);

    image = BmpImage{};
    image.bitCount = 8;
    image.compression = BI_RLE8;
    image.coloursUsed = 4;
    image.colourInfo = kFourColours;
    image.pixels = {1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 1};  // runs, end of line, runs, end of bitmap
    // The length of run-length data does not follow from width and height, so the header has to
    // state it.
    image.sizeImage = static_cast<std::uint32_t>(image.pixels.size());
    add("8 bits, run-length encoded", image);
    return all;
}

// The colour of the source pixel that each pixel of a bitmap of the size
// shows when the picture is stretched to it.
std::vector<COLORREF> stretched(const std::vector<COLORREF>& corners, int width, int height)
{
    std::vector<COLORREF> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Multiplying before dividing maps each target pixel to source column or row 0 or 1.
            // For width 4 the columns 0, 1, 2, 3 give 0, 0, 1, 1; dividing x by width first would
            // always give 0.
            colours.push_back(corners[(y * 2 / height) * 2 + x * 2 / width]);
        }
    }
    return colours;
}

// A request with a zero or negative side leaves the picture at 2 by 2, even if the other side is
// usable: {0, 5} and {-3, 4} both return the four original colours.
TEST(BitmapFromBmp, KeepsItsOwnSizeUnlessBothSidesAreAsked)
{
    ScreenDc screen;
    const struct {
        int width, height;
    } requests[] = {{0, 0}, {2, 2}, {0, 5}, {5, 0}, {-3, 4}};
    for (const Fixture& fixture : fixtures()) {
        for (const auto& request : requests) {
            const auto bitmap = createBitmapFromBmp(fixture.image.bytes(), screen.get(), request.width, request.height);
            ASSERT_TRUE(bitmap.valid()) << fixture.name << " as " << request.width << "x" << request.height;
            EXPECT_EQ(readPixels(bitmap.get()), fixture.colours) << fixture.name;
        }
    }
}

// The sizes are multiples of 2, so each source pixel covers a block of equal size and the colours
// can be compared exactly. {4, 2} and {2, 6} stretch one side alone.
TEST(BitmapFromBmp, AResizedCopyKeepsPaletteAndBitFields)
{
    ScreenDc screen;
    const struct {
        int width, height;
    } sizes[] = {{4, 4}, {4, 2}, {2, 6}};
    for (const Fixture& fixture : fixtures()) {
        for (const auto& size : sizes) {
            const auto bitmap = createBitmapFromBmp(fixture.image.bytes(), screen.get(), size.width, size.height);
            ASSERT_TRUE(bitmap.valid()) << fixture.name;
            EXPECT_EQ(readPixels(bitmap.get()), stretched(fixture.colours, size.width, size.height))
                << fixture.name << " as " << size.width << "x" << size.height;
        }
    }
}

TEST(BitmapFromBmp, TruncatedOrForgedDataGivesNoBitmap)
{
    BmpImage palette;
    palette.bitCount = 8;
    palette.coloursUsed = 4;
    palette.colourInfo = kFourColours;
    palette.pixels = {2, 3, 0, 0, 0, 1, 0, 0};
    const std::vector<std::uint8_t> good = palette.bytes();  // 14 + 40 + 16 + 8 bytes

    // Overwrites four bytes of the finished file. The info header starts at 14, so 10 is the pixel
    // offset, 14 the header size, 18 the width and 22 the height. At offset 0 the write also
    // covers two bytes behind the signature.
    auto changed = [&good](std::size_t offset, std::uint32_t value) {
        std::vector<std::uint8_t> bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    auto cut = [&good](std::size_t length) { return std::vector<std::uint8_t>(good.begin(), good.begin() + length); };
    // Alters the fields of a fresh copy before it is written out as bytes, so no case affects the
    // next.
    auto imageWith = [&palette](auto change) {
        BmpImage image = palette;
        change(image);
        return image.bytes();
    };

    // Some values sit right at a border: a palette cut to 15 of its 16 bytes, or a pixel offset of
    // 78, where the 78 bytes of data end. The huge sizes are there for the arithmetic: 0x7FFFFFFF
    // pixels of 8 bits overflow a 32-bit count of bits.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no data", {}},
        {"the file header alone", cut(14)},
        {"the info header cut", cut(14 + 39)},
        {"the palette cut", cut(14 + 40 + 15)},
        {"the pixel array cut by a byte", cut(good.size() - 1)},
        {"no signature", changed(0, 0x4D41)},
        {"a core header", changed(14, 12)},
        {"a header of unknown size", changed(14, 64)},
        {"a header size beyond the data", changed(14, 0xFFFFFFFF)},
        {"pixels at the end", changed(10, static_cast<std::uint32_t>(good.size()))},
        {"pixels far beyond the end", changed(10, 0xFFFFFFFF)},
        {"a full palette that the data does not hold", imageWith([](BmpImage& i) { i.coloursUsed = 0; })},
        {"more colours than any palette", imageWith([](BmpImage& i) { i.coloursUsed = 300; })},
        {"a huge width", changed(18, 0x7FFFFFFF)},
        {"a huge height", changed(22, 0x7FFFFFFF)},
        {"a huge top-down height", changed(22, 0x80000001)},
        {"no width", changed(18, 0)},
        {"a negative width", changed(18, static_cast<std::uint32_t>(-2))},
        {"no height", changed(22, 0)},
        {"7 bits per pixel", imageWith([](BmpImage& i) { i.bitCount = 7; })},
        {"JPEG pixels", imageWith([](BmpImage& i) { i.compression = BI_JPEG; })},
        {"bit fields on 8 bits", imageWith([](BmpImage& i) { i.compression = BI_BITFIELDS; })},
        {"runs longer than the data", imageWith([](BmpImage& i) {
             i.compression = BI_RLE8;
             i.sizeImage = 1000;
         })},
        {"bit-field masks cut", imageWith([](BmpImage& i) {
             i.bitCount = 16;
             i.compression = BI_BITFIELDS;
             i.coloursUsed = 0;
             i.colourInfo = {0xF800};
             // With pixels left in place, their bytes could be read as the two missing masks.
             i.pixels.clear();
         })},
    };
    ScreenDc screen;
    for (const auto& c : cases) {
        EXPECT_FALSE(createBitmapFromBmp(c.bytes, screen.get(), 0, 0).valid()) << c.what;
        EXPECT_FALSE(createBitmapFromBmp(c.bytes, screen.get(), 4, 4).valid()) << c.what << ", resized";
    }
    EXPECT_FALSE(createBitmapFromBmp(nullptr, 100, screen.get(), 0, 0).valid());
    // Shows that the refusals above come from the changes and not from the image they start with.
    EXPECT_TRUE(createBitmapFromBmp(good, screen.get(), 4, 4).valid()) << "the unchanged fixture";
}

TEST(CornerPixel, IsTheTopLeftColour)
{
    ScreenDc screen;
    for (const Fixture& fixture : fixtures()) {
        const auto bitmap = createBitmapFromBmp(fixture.image.bytes(), screen.get(), 0, 0);
        ASSERT_TRUE(bitmap.valid()) << fixture.name;
        EXPECT_EQ(getCornerPixel(bitmap.get(), screen.get()), fixture.colours[0]) << fixture.name;
    }
    // Without a bitmap the answer is 0, which is also the value of black, so a caller cannot tell
    // the two apart by it.
    EXPECT_EQ(getCornerPixel(nullptr, screen.get()), 0u);
}

}  // namespace
