#pragma once
// Bitmaps of the dialogs' images, made from the bytes of a BMP file that the
// local store holds. The bytes come from files, so nothing is trusted: the
// headers, the colour information and the pixel array must all lie inside
// the data.

#include "platform/Unique.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace gui::framework {

// A device-dependent bitmap for the device context, from the bytes of a BMP
// file (file header, BITMAPINFOHEADER, BITMAPV4HEADER or BITMAPV5HEADER,
// colour information, pixels). With width and height both 1 or more and
// different from the image's size, the image is stretched to that size
// first; otherwise it keeps its own. None when the data is not such a file,
// is cut short, or places its pixels outside itself, and when the system
// cannot make the bitmap. Throws std::bad_alloc when memory runs out.
[[nodiscard]] platform::UniqueBitmap createBitmapFromBmp(const std::uint8_t* data, std::size_t length, HDC dc,
                                                         int width, int height);
[[nodiscard]] inline platform::UniqueBitmap createBitmapFromBmp(const std::vector<std::uint8_t>& bytes, HDC dc,
                                                                int width, int height)
{
    return createBitmapFromBmp(bytes.data(), bytes.size(), dc, width, height);
}

// The info header of the bytes of a BMP file (its first 40 bytes, whatever
// the header's version), only when createBitmapFromBmp would take them: a
// header read from bytes it refuses would describe an image that is not
// there.
[[nodiscard]] std::optional<BITMAPINFOHEADER> readBmpInfoHeader(const std::uint8_t* data, std::size_t length);
[[nodiscard]] inline std::optional<BITMAPINFOHEADER> readBmpInfoHeader(const std::vector<std::uint8_t>& bytes)
{
    return readBmpInfoHeader(bytes.data(), bytes.size());
}

// The colour of the bitmap's top left pixel, which marks the transparent
// parts of the dialogs' images; 0 when it cannot be read. The bitmap must not
// be selected into another device context.
[[nodiscard]] COLORREF getCornerPixel(HBITMAP bitmap, HDC dc) noexcept;

}  // namespace gui::framework
