/*
 * Turns live windows into a PNG file. Both public save functions go through saveWindows, which
 * repaints the windows, copies them into one 32-bit bitmap, repacks that as 24-bit rows and hands
 * the rows to writePng for encoding through WIC. A failed step on the way gives an empty path
 * instead of an exception.
 */
#include "support/Screenshot.h"

#include "support/TempFolder.h"
#include "support/WindowDriving.h"

#include <objbase.h>
#include <wincodec.h>

#include <vector>

namespace testing_support {

namespace {

// Owns one COM reference and releases it on destruction; copying is barred because a second owner
// would release it twice.
template <typename T>
class ComPointer {
public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer()
    {
        if (pointer_) {
            pointer_->Release();
        }
    }
    T* operator->() const { return pointer_; }
    T* get() const { return pointer_; }
    // For out-parameters of creating calls. It does not release a pointer already held, so use it
    // once per object.
    T** put() { return &pointer_; }

private:
    T* pointer_ = nullptr;
};

// Rows of 24-bit BGR pixels, top row first.
bool writePng(const std::wstring& path, UINT width, UINT height, std::vector<BYTE>& pixels, UINT stride)
{
    ComPointer<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.put())))) {
        return false;
    }
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    // SetPixelFormat may replace this with the nearest format the encoder supports. The comparison
    // after it then stops the save, since the rows are laid out for 24-bit BGR alone.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The order is WIC's: the frame is set up before its pixels are written, and committed before
    // the encoder. The first failure skips the rest.
    return SUCCEEDED(factory->CreateStream(stream.put())) &&
           SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) &&
           SUCCEEDED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.put(), nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
           SUCCEEDED(frame->SetSize(width, height)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
           IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
           SUCCEEDED(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), pixels.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

std::wstring screenshotFolder()
{
    // A sibling of the program's folder. The result of creating it is ignored, so a folder that
    // already exists is fine.
    std::wstring folder = programFolder() + L"..\\screenshots\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

namespace {

// Each window's pixels (frame included, BitBlt from GetWindowDC) at its
// place on the screen, later windows over earlier ones, in one picture of
// the smallest rectangle holding them all; saved as name + ".png" in the
// screenshot folder. The file's path, or empty.
std::wstring saveWindows(const std::vector<HWND>& windows, const std::wstring& name)
{
    RECT bounds{};
    for (HWND window : windows) {
        if (!IsWindow(window)) {
            return {};
        }
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        RECT own{};
        GetWindowRect(window, &own);
        // UnionRect ignores an empty rectangle, so the zeroed start does not pull the bounds to
        // the screen's origin. Windows at (100,100)-(300,200) and (250,150)-(400,300) give
        // (100,100)-(400,300), a picture of 300 by 200 with the second window drawn at (150,50).
        UnionRect(&bounds, &bounds, &own);
    }
    pumpMessages(100);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        return {};
    }
    HDC firstDc = GetWindowDC(windows.front());
    HDC memoryDc = CreateCompatibleDC(firstDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(firstDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(windows.front(), firstDc);
    bool copied = bitmap && bits;
    std::vector<BYTE> rows;
    // Three bytes a pixel, rounded up to a multiple of four: a width of 5 needs 15 bytes and gets
    // 16.
    const UINT stride = (static_cast<UINT>(width) * 3 + 3) & ~3u;
    if (copied) {
        HGDIOBJ old = SelectObject(memoryDc, bitmap);
        // Areas of the bounds that no window covers stay white.
        PatBlt(memoryDc, 0, 0, width, height, WHITENESS);
        for (HWND window : windows) {
            RECT own{};
            GetWindowRect(window, &own);
            HDC windowDc = GetWindowDC(window);
            // A right-to-left window's DC is mirrored: a copy through it
            // flips the pixels, text and all. Read it in screen order.
            SetLayout(windowDc, 0);
            // BitBlt stands before the && so that later windows are still copied after a failure,
            // while one failure keeps the result false.
            copied = BitBlt(memoryDc, own.left - bounds.left, own.top - bounds.top, own.right - own.left,
                            own.bottom - own.top, windowDc, 0, 0, SRCCOPY) != FALSE &&
                     copied;
            ReleaseDC(window, windowDc);
        }
        // GDI may batch its drawing; the flush completes it before the bitmap's memory is read
        // directly.
        GdiFlush();
        SelectObject(memoryDc, old);
        rows.assign(static_cast<std::size_t>(stride) * height, 0);
        const BYTE* pixels = static_cast<const BYTE*>(bits);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Source rows need no padding at four bytes a pixel. The fourth byte is dropped.
                const BYTE* pixel = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
                BYTE* out = rows.data() + static_cast<std::size_t>(y) * stride + x * 3;
                out[0] = pixel[0];
                out[1] = pixel[1];
                out[2] = pixel[2];
            }
        }
    }
    if (bitmap) {
        DeleteObject(bitmap);
    }
    DeleteDC(memoryDc);
    if (!copied) {
        return {};
    }
    // Success includes the case where COM was already initialised on this thread, and that too
    // must be balanced by CoUninitialize. With a different threading model the call fails and
    // there is nothing to balance. The interfaces are released when writePng returns, before COM
    // is closed.
    const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    std::wstring path = screenshotFolder() + name + L".png";
    const bool written = writePng(path, static_cast<UINT>(width), static_cast<UINT>(height), rows, stride);
    if (initialised) {
        CoUninitialize();
    }
    return written ? path : std::wstring();
}

}  // namespace

std::wstring saveScreenshot(HWND window, const std::wstring& name)
{
    return saveWindows({window}, name);
}

std::wstring saveScreenshotOfWindows(const std::vector<HWND>& windows, const std::wstring& name)
{
    // saveWindows takes windows.front(), so an empty list must be turned away here.
    return windows.empty() ? std::wstring() : saveWindows(windows, name);
}

}  // namespace testing_support
