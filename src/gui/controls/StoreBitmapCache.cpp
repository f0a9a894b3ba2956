/*
 * Finds a bitmap by name in the local store or, failing that, on disk, and keeps it for later
 * calls. The cache owns what it loads and hands out plain handles, so callers must not delete
 * them. The drawing helper is separate and lends a memory device context with the bitmap selected.
 */
#include "gui/controls/StoreBitmapCache.h"

#include "gui/framework/Bitmap.h"
#include "gui/layout/ResourceReference.h"
#include "storage/LocalStorage.h"

#include <cstdint>
#include <vector>

namespace gui::controls {

HBITMAP StoreBitmapCache::load(const std::wstring& name, bool reverseFirst, HDC dc, HWND window)
{
    if (const auto cached = bitmaps_.find(name); cached != bitmaps_.end()) {
        return cached->second.get();
    }
    std::wstring folder = L"gui/img";
    std::wstring file = name;
    const gui::layout::ResourceReferenceResolver resolver(storage_);
    if (resolver.matchResourceReference(name)) {
        // A "local:" reference names its folder and file; the other forms
        // name neither.
        const gui::layout::ResourceReferenceParts parts = resolver.splitResourceReference(name);
        folder = parts.folder;
        file = parts.document;
    }
    std::vector<std::uint8_t> bytes;
    if (storage_) {
        std::vector<std::wstring> candidates;
        // For "ok" the order is ok_reverse, ok_reverse.bmp, ok, ok.bmp, and the first successful
        // read wins; without reverseFirst only the last two are tried.
        if (reverseFirst) {
            candidates = {file + L"_reverse", file + L"_reverse.bmp"};
        }
        candidates.push_back(file);
        candidates.push_back(file + L".bmp");
        for (const std::wstring& candidate : candidates) {
            if (storage::localStoreRead(*storage_, bytes, folder, candidate, 2)) {
                break;
            }
        }
    }
    platform::UniqueBitmap bitmap;
    // With no bytes from the store, the full original name is taken as a file path.
    if (bytes.empty()) {
        bitmap.reset(static_cast<HBITMAP>(LoadImageW(nullptr, name.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    } else if (dc) {
        bitmap = gui::framework::createBitmapFromBmp(bytes, dc, 0, 0);
    } else {
        const platform::WindowDc windowDc(window);
        bitmap = gui::framework::createBitmapFromBmp(bytes, windowDc.get(), 0, 0);
    }
    // A failure is not cached, so the next call searches again.
    if (!bitmap) {
        return nullptr;
    }
    // The handle is read before the move empties its owner.
    HBITMAP loaded = bitmap.get();
    bitmaps_.emplace(name, std::move(bitmap));
    return loaded;
}

bool drawSelectedBitmap(HDC dc, HBITMAP bitmap, const std::function<void(HDC memory, int width, int height)>& draw)
{
    BITMAP size{};
    if (!bitmap || !GetObjectW(bitmap, sizeof size, &size)) {
        return false;
    }
    const platform::UniqueMemoryDc memory(CreateCompatibleDC(dc));
    if (!memory) {
        return false;
    }
    // Declared after the memory context and so destroyed before it. Windows refuses a bitmap
    // already selected into another context, and draw is then not called.
    const platform::SelectedObject selected(memory.get(), bitmap);
    if (!selected.selected()) {
        return false;
    }
    draw(memory.get(), size.bmWidth, size.bmHeight);
    return true;
}

}  // namespace gui::controls
