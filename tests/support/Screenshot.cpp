#include "support/Screenshot.h"

#include "support/TempFolder.h"

#include <wincodec.h>

#include <cstdint>
#include <vector>

namespace testing_support {

namespace {

template <typename T>
struct ComPointer {
    T* p = nullptr;
    ~ComPointer()
    {
        if (p != nullptr) {
            p->Release();
        }
    }
    T** put() { return &p; }
    T* operator->() const { return p; }
};

void pumpBriefly()
{
    const DWORD until = GetTickCount() + 150;
    MSG message;
    while (GetTickCount() < until) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// Top-down 32-bit pixels of the window as the screen shows it.
bool capture(HWND window, int& width, int& height, std::vector<std::uint8_t>& pixels)
{
    RECT bounds{};
    if (!GetWindowRect(window, &bounds)) {
        return false;
    }
    width = bounds.right - bounds.left;
    height = bounds.bottom - bounds.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    HDC windowDc = GetWindowDC(window);
    HDC memoryDc = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool done = false;
    if (section != nullptr) {
        HGDIOBJ old = SelectObject(memoryDc, section);
        done = BitBlt(memoryDc, 0, 0, width, height, windowDc, 0, 0, SRCCOPY) != FALSE;
        GdiFlush();
        if (done) {
            const auto* first = static_cast<const std::uint8_t*>(bits);
            pixels.assign(first, first + static_cast<std::size_t>(width) * height * 4);
        }
        SelectObject(memoryDc, old);
        DeleteObject(section);
    }
    DeleteDC(memoryDc);
    ReleaseDC(window, windowDc);
    return done;
}

bool writePng(const std::wstring& path, int width, int height, std::vector<std::uint8_t>& pixels)
{
    ComPointer<IWICImagingFactory> factory;
    ComPointer<IWICStream> stream;
    ComPointer<IWICBitmapEncoder> encoder;
    ComPointer<IWICBitmapFrameEncode> frame;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.put()))) ||
        FAILED(factory->CreateStream(stream.put())) ||
        FAILED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) ||
        FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.put())) ||
        FAILED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) ||
        FAILED(encoder->CreateNewFrame(frame.put(), nullptr)) || FAILED(frame->Initialize(nullptr)) ||
        FAILED(frame->SetSize(width, height))) {
        return false;
    }
    // 24-bit output: the pixels' fourth byte means nothing on a window.
    std::vector<std::uint8_t> rows;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    rows.resize(stride * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* from = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            std::uint8_t* to = &rows[y * stride + x * 3];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    return SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
           SUCCEEDED(
               frame->WritePixels(height, static_cast<UINT>(stride), static_cast<UINT>(rows.size()), rows.data())) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

std::wstring saveWindowScreenshot(HWND window, const std::wstring& name)
{
    pumpBriefly();
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    if (!capture(window, width, height, pixels)) {
        return {};
    }
    const std::wstring folder = programFolder() + L"..\\screenshots\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring path = folder + name + L".png";
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const bool written = writePng(path, width, height, pixels);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    return written ? path : std::wstring();
}

}  // namespace testing_support
