#include "gui/framework/Bitmap.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace gui::framework {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::size_t kV4HeaderSize = 108;
constexpr std::size_t kV5HeaderSize = 124;

template <typename Value>
Value readAt(const std::uint8_t* data, std::size_t offset)
{
    Value value;
    std::memcpy(&value, data + offset, sizeof value);
    return value;
}

// Where the parts of a BMP file image lie; offsets from the start of the data.
struct BmpLayout {
    std::size_t colourInfoEnd;  // the header and the colour information end here
    std::size_t pixelOffset;
    std::int32_t width;
    std::int32_t height;  // negative: rows top down
    bool runLengthEncoded;
};

bool isKnownHeaderSize(std::uint32_t size)
{
    return size == kInfoHeaderSize || size == kV4HeaderSize || size == kV5HeaderSize;
}

// Bytes of the pixel array: whole rows, each padded to 32 bits, or for the
// run-length encodings the size the header gives. None for a pixel format
// the system does not take from a file.
std::optional<std::uint64_t> pixelBytes(const BITMAPINFOHEADER& header)
{
    const std::uint16_t bits = header.biBitCount;
    switch (header.biCompression) {
    case BI_RGB:
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
            return std::nullopt;
        }
        break;
    case BI_BITFIELDS:
        if (bits != 16 && bits != 32) {
            return std::nullopt;
        }
        break;
    case BI_RLE8:
    case BI_RLE4:
        if (bits != (header.biCompression == BI_RLE8 ? 8 : 4) || header.biSizeImage == 0) {
            return std::nullopt;
        }
        return header.biSizeImage;
    default:
        return std::nullopt;
    }
    const std::uint64_t stride = (static_cast<std::uint64_t>(header.biWidth) * bits + 31) / 32 * 4;
    return stride * static_cast<std::uint64_t>(std::llabs(header.biHeight));
}

std::optional<BmpLayout> describeBmp(const std::uint8_t* data, std::size_t length)
{
    if (data == nullptr || length < kFileHeaderSize + sizeof(std::uint32_t) || data[0] != 'B' || data[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t headerSize = readAt<std::uint32_t>(data, kFileHeaderSize);
    if (!isKnownHeaderSize(headerSize) || length - kFileHeaderSize < headerSize) {
        return std::nullopt;
    }
    const auto header = readAt<BITMAPINFOHEADER>(data, kFileHeaderSize);
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> pixels = pixelBytes(header);
    if (!pixels) {
        return std::nullopt;
    }
    // As the system reads the colour information: three masks after a plain
    // header with bit fields (the later headers hold them), then the colour
    // table, whose default size is the full palette of 8 bits or fewer.
    const std::uint64_t masks = header.biCompression == BI_BITFIELDS && headerSize == kInfoHeaderSize ? 3 : 0;
    // No image has more than 256 colours in its table; a larger count is
    // forged.
    std::uint64_t colours = header.biClrUsed;
    if (colours == 0 && header.biBitCount <= 8) {
        colours = std::uint64_t{1} << header.biBitCount;
    }
    if (colours > 256) {
        return std::nullopt;
    }
    const std::uint64_t colourInfoEnd = kFileHeaderSize + headerSize + (masks + colours) * sizeof(RGBQUAD);
    const std::uint64_t pixelOffset = readAt<std::uint32_t>(data, 10);
    if (colourInfoEnd > length || pixelOffset > length || *pixels > length - pixelOffset) {
        return std::nullopt;
    }
    return BmpLayout{static_cast<std::size_t>(colourInfoEnd), static_cast<std::size_t>(pixelOffset), header.biWidth,
                     header.biHeight, header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4};
}

// The image stretched onto a DIB section of the new size, whose header and
// colour information are a copy of the image's: palette and bit-field masks
// keep their meaning, so the section's pixels read right through the copy.
platform::UniqueBitmap createResized(const std::uint8_t* data, const BmpLayout& layout, HDC dc, int width, int height)
{
    std::vector<std::uint8_t> copy(data + kFileHeaderSize, data + layout.colourInfoEnd);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(copy.data());
    header->biWidth = width;
    header->biHeight = height;
    header->biSizeImage = 0;
    if (layout.runLengthEncoded) {
        header->biCompression = BI_RGB;  // a section holds plain pixels
    }
    const auto* copyInfo = reinterpret_cast<const BITMAPINFO*>(copy.data());

    platform::UniqueMemoryDc memoryDc(CreateCompatibleDC(dc));
    if (!memoryDc) {
        return {};
    }
    void* sectionPixels = nullptr;
    platform::UniqueBitmap section(CreateDIBSection(nullptr, copyInfo, DIB_RGB_COLORS, &sectionPixels, nullptr, 0));
    if (!section || sectionPixels == nullptr) {
        return {};
    }
    const platform::SelectedObject selection(memoryDc.get(), section.get());
    const auto* info = reinterpret_cast<const BITMAPINFO*>(data + kFileHeaderSize);
    if (StretchDIBits(memoryDc.get(), 0, 0, width, height, 0, 0, layout.width, std::abs(layout.height),
                      data + layout.pixelOffset, info, DIB_RGB_COLORS, SRCCOPY) == static_cast<int>(GDI_ERROR)) {
        return {};
    }
    GdiFlush();
    return platform::UniqueBitmap(CreateDIBitmap(dc, header, CBM_INIT, sectionPixels, copyInfo, DIB_RGB_COLORS));
}

}  // namespace

platform::UniqueBitmap createBitmapFromBmp(const std::uint8_t* data, std::size_t length, HDC dc, int width, int height)
{
    const std::optional<BmpLayout> layout = describeBmp(data, length);
    if (!layout) {
        return {};
    }
    if (width >= 1 && height >= 1 && (layout->width != width || layout->height != height)) {
        return createResized(data, *layout, dc, width, height);
    }
    const auto* info = reinterpret_cast<const BITMAPINFO*>(data + kFileHeaderSize);
    return platform::UniqueBitmap(
        CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, data + layout->pixelOffset, info, DIB_RGB_COLORS));
}

std::optional<BITMAPINFOHEADER> readBmpInfoHeader(const std::uint8_t* data, std::size_t length)
{
    if (!describeBmp(data, length)) {
        return std::nullopt;
    }
    return readAt<BITMAPINFOHEADER>(data, kFileHeaderSize);
}

COLORREF getCornerPixel(HBITMAP bitmap, HDC dc) noexcept
{
    platform::UniqueMemoryDc memoryDc(CreateCompatibleDC(dc));
    if (!memoryDc || bitmap == nullptr) {
        return 0;
    }
    const platform::SelectedObject selection(memoryDc.get(), bitmap);
    if (!selection.selected()) {
        return 0;
    }
    const COLORREF colour = GetPixel(memoryDc.get(), 0, 0);
    return colour == CLR_INVALID ? 0 : colour;
}

}  // namespace gui::framework
