#pragma once
// Small BMP file images written in memory for the bitmap tests: one picture
// of 2 by 2 pixels (top row red, green; bottom row blue, white, or as the
// palette allows) in the pixel formats the dialogs' images come in, and the
// pixels of a bitmap read back through a memory device context.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace testing_support {

struct BmpImage {
    std::int32_t width = 2;
    std::int32_t height = 2;  // negative: rows stored top down
    std::uint16_t bitCount = 24;
    std::uint32_t compression = BI_RGB;
    std::uint32_t headerSize = 40;
    std::uint32_t coloursUsed = 0;
    std::uint32_t sizeImage = 0;
    std::vector<std::uint32_t> headerMasks;  // red, green, blue, alpha of a V4 or V5 header
    std::vector<std::uint32_t> colourInfo;   // bit-field masks, then the palette (0x00RRGGBB)
    std::vector<std::uint8_t> pixels;        // rows as stored, padded

    // The file image: file header, info header, colour information, pixels.
    [[nodiscard]] std::vector<std::uint8_t> bytes() const
    {
        std::vector<std::uint8_t> out;
        auto put = [&out](auto value) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
            out.insert(out.end(), p, p + sizeof value);
        };
        const std::uint32_t pixelOffset = 14 + headerSize + static_cast<std::uint32_t>(colourInfo.size() * 4);
        put(std::uint16_t{0x4D42});
        put(static_cast<std::uint32_t>(pixelOffset + pixels.size()));
        put(std::uint32_t{0});
        put(pixelOffset);
        const std::size_t headerStart = out.size();
        put(headerSize);
        put(width);
        put(height);
        put(std::uint16_t{1});
        put(bitCount);
        put(compression);
        put(sizeImage);
        put(std::int32_t{2835});
        put(std::int32_t{2835});
        put(coloursUsed);
        put(std::uint32_t{0});
        for (std::uint32_t mask : headerMasks) {
            put(mask);
        }
        if (headerSize >= 108 && out.size() - headerStart < 60) {
            put(std::uint32_t{0x73524742});  // colour space LCS_sRGB
        }
        out.resize(headerStart + headerSize, 0);
        for (std::uint32_t entry : colourInfo) {
            put(entry);
        }
        out.insert(out.end(), pixels.begin(), pixels.end());
        return out;
    }
};

inline constexpr COLORREF kRed = RGB(255, 0, 0);
inline constexpr COLORREF kGreen = RGB(0, 255, 0);
inline constexpr COLORREF kBlue = RGB(0, 0, 255);
inline constexpr COLORREF kWhite = RGB(255, 255, 255);

// The four colours of the palette formats, in palette order.
inline const std::vector<std::uint32_t> kFourColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// A 24-bit picture of width by height pixels, rows stored bottom up as
// usual, each pixel the colour colourAt(x, y) gives (y from the top).
template <typename ColourAt>
[[nodiscard]] BmpImage picture24(std::int32_t width, std::int32_t height, ColourAt colourAt)
{
    BmpImage image;
    image.width = width;
    image.height = height;
    const std::int32_t stride = (width * 3 + 3) / 4 * 4;
    image.pixels.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), 0);
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = image.pixels.data() + static_cast<std::size_t>(stride) * (height - 1 - y);
        for (std::int32_t x = 0; x < width; ++x) {
            const COLORREF colour = colourAt(x, y);
            row[3 * x] = GetBValue(colour);
            row[3 * x + 1] = GetGValue(colour);
            row[3 * x + 2] = GetRValue(colour);
        }
    }
    return image;
}

// One colour, with another in the top left pixel (the transparent colour
// of the dialogs' images).
[[nodiscard]] inline std::vector<std::uint8_t> solidBmp(std::int32_t width, std::int32_t height, COLORREF colour,
                                                        COLORREF corner)
{
    return picture24(width, height, [&](int x, int y) { return x == 0 && y == 0 ? corner : colour; }).bytes();
}

// The colour of every pixel, row by row from the top.
inline std::vector<COLORREF> readPixels(HBITMAP bitmap)
{
    BITMAP shape{};
    std::vector<COLORREF> colours;
    if (GetObjectW(bitmap, sizeof shape, &shape) == 0) {
        return colours;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < shape.bmHeight; ++y) {
        for (int x = 0; x < shape.bmWidth; ++x) {
            colours.push_back(GetPixel(dc, x, y));
        }
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    return colours;
}

}  // namespace testing_support
