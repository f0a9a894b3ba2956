#pragma once
// Move-only owners of Win32 handles: one traits struct per handle kind, each
// naming the invalid value and the one function that closes it. Handles are
// closed here and nowhere else.

#include <windows.h>
#include <winspool.h>
// After windows.h, whose types it needs.
#include <commctrl.h>
#include <objbase.h>
#include <shtypes.h>

#include <utility>

namespace platform {

template <typename Traits>
class Unique {
public:
    using Handle = typename Traits::Handle;

    Unique() noexcept = default;
    explicit Unique(Handle h) noexcept : handle_(h) {}
    Unique(const Unique&) = delete;
    Unique& operator=(const Unique&) = delete;
    Unique(Unique&& other) noexcept : handle_(other.release()) {}
    Unique& operator=(Unique&& other) noexcept
    {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    ~Unique() { reset(); }

    [[nodiscard]] Handle get() const noexcept { return handle_; }
    [[nodiscard]] bool valid() const noexcept { return handle_ != Traits::invalid(); }
    explicit operator bool() const noexcept { return valid(); }

    // Gives up ownership without closing.
    [[nodiscard]] Handle release() noexcept { return std::exchange(handle_, Traits::invalid()); }

    // Closes the handle held (keeping the caller's last-error code) and takes h.
    void reset(Handle h = Traits::invalid()) noexcept
    {
        Handle old = std::exchange(handle_, h);
        if (old != Traits::invalid()) {
            DWORD lastError = GetLastError();
            Traits::close(old);
            SetLastError(lastError);
        }
    }

    // Address for functions that hand out a new handle; closes the one held.
    [[nodiscard]] Handle* put() noexcept
    {
        reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::invalid();
};

struct HandleTraits {  // kernel objects whose failure value is NULL (mutex, process, ...)
    using Handle = HANDLE;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { CloseHandle(h); }
};

struct FileHandleTraits {  // CreateFileW: failure is INVALID_HANDLE_VALUE
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) noexcept { CloseHandle(h); }
};

struct FindHandleTraits {  // FindFirstFileW
    using Handle = HANDLE;
    static Handle invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Handle h) noexcept { FindClose(h); }
};

struct HKeyTraits {
    using Handle = HKEY;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { RegCloseKey(h); }
};

struct HModuleTraits {  // LoadLibraryW
    using Handle = HMODULE;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { FreeLibrary(h); }
};

struct BrushTraits {  // CreateSolidBrush
    using Handle = HBRUSH;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { DeleteObject(h); }
};
using UniqueBrush = Unique<BrushTraits>;

struct HLocalTraits {  // memory the system hands out with LocalAlloc
    using Handle = HLOCAL;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { LocalFree(h); }
};

struct HGlobalTraits {  // GlobalAlloc
    using Handle = HGLOBAL;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { GlobalFree(h); }
};

struct SidTraits {  // AllocateAndInitializeSid
    using Handle = PSID;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { FreeSid(h); }
};

struct PrinterTraits {  // OpenPrinterW
    using Handle = HANDLE;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ClosePrinter(h); }
};

struct BitmapTraits {  // CreateDIBitmap, CreateDIBSection, CreateCompatibleBitmap
    using Handle = HBITMAP;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { DeleteObject(h); }
};

struct MemoryDcTraits {  // CreateCompatibleDC
    using Handle = HDC;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { DeleteDC(h); }
};

struct ImageListTraits {  // ImageList_Create
    using Handle = HIMAGELIST;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { ImageList_Destroy(h); }
};

struct ItemIdListTraits {  // shell item lists: SHBrowseForFolderW, ILCreateFromPathW
    using Handle = PIDLIST_ABSOLUTE;
    static Handle invalid() noexcept { return nullptr; }
    static void close(Handle h) noexcept { CoTaskMemFree(h); }
};

using UniqueHandle = Unique<HandleTraits>;
using UniqueFile = Unique<FileHandleTraits>;
using UniqueFind = Unique<FindHandleTraits>;
using UniqueHKey = Unique<HKeyTraits>;
using UniqueModule = Unique<HModuleTraits>;
using UniqueLocal = Unique<HLocalTraits>;
using UniqueGlobal = Unique<HGlobalTraits>;
using UniqueSid = Unique<SidTraits>;
using UniquePrinter = Unique<PrinterTraits>;
using UniqueBitmap = Unique<BitmapTraits>;
using UniqueMemoryDc = Unique<MemoryDcTraits>;
using UniqueImageList = Unique<ImageListTraits>;
using UniqueItemIdList = Unique<ItemIdListTraits>;

// A device context of a window (GetDC), given back to that window
// (ReleaseDC). Move-only.
class WindowDc {
public:
    WindowDc() noexcept = default;
    explicit WindowDc(HWND window) noexcept : window_(window), dc_(window ? GetDC(window) : nullptr) {}
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    WindowDc(WindowDc&& other) noexcept : window_(other.window_), dc_(other.dc_)
    {
        other.window_ = nullptr;
        other.dc_ = nullptr;
    }
    WindowDc& operator=(WindowDc&& other) noexcept
    {
        if (this != &other) {
            reset();
            std::swap(window_, other.window_);
            std::swap(dc_, other.dc_);
        }
        return *this;
    }
    ~WindowDc() { reset(); }

    // Gives the context back; the last error is kept.
    void reset() noexcept
    {
        if (dc_) {
            const DWORD error = GetLastError();
            ReleaseDC(window_, dc_);
            SetLastError(error);
        }
        window_ = nullptr;
        dc_ = nullptr;
    }
    [[nodiscard]] HDC get() const noexcept { return dc_; }
    [[nodiscard]] HWND window() const noexcept { return window_; }
    [[nodiscard]] bool valid() const noexcept { return dc_ != nullptr; }

private:
    HWND window_ = nullptr;
    HDC dc_ = nullptr;
};

// Selects an object into a device context and puts the one it replaced back
// when the scope ends, so that the object can be deleted afterwards.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) noexcept : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject()
    {
        if (previous_ != nullptr && previous_ != HGDI_ERROR) {
            SelectObject(dc_, previous_);
        }
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    // False when the object could not be selected.
    [[nodiscard]] bool selected() const noexcept { return previous_ != nullptr && previous_ != HGDI_ERROR; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// Runs a function when the scope ends, for one-off clean-ups.
template <typename Fn>
class ScopeExit {
public:
    explicit ScopeExit(Fn fn) : fn_(std::move(fn)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit()
    {
        if (armed_) {
            fn_();
        }
    }
    void dismiss() noexcept { armed_ = false; }

private:
    Fn fn_;
    bool armed_ = true;
};

template <typename Fn>
ScopeExit(Fn) -> ScopeExit<Fn>;

}  // namespace platform
