#pragma once
// The bitmaps an image control draws, read by name from the plug-in's
// stores: under "gui/img" of the local store (the user's part, then the
// read-only part), in the folder a "local:" reference names, or else from a
// bitmap file of that path. Each name is decoded once and kept, with its
// bitmap owned, until the cache goes; a name that gives no bitmap is not
// kept, so the next paint tries again.

#include "platform/Unique.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace storage {
class LocalStorage;
}

namespace gui::controls {

class StoreBitmapCache {
public:
    // storage may be empty: only bitmap files are found then.
    explicit StoreBitmapCache(std::shared_ptr<storage::LocalStorage> storage) : storage_(std::move(storage)) {}

    // The bitmap of the name, or null. The store is asked for the file, then
    // the file + ".bmp"; with reverseFirst, for the file + "_reverse" and the
    // file + "_reverse.bmp" before those. Bytes found are made into a bitmap
    // for dc, or, without one, for a device context of window taken for the
    // time it takes.
    [[nodiscard]] HBITMAP load(const std::wstring& name, bool reverseFirst, HDC dc, HWND window = nullptr);

    [[nodiscard]] std::size_t size() const noexcept { return bitmaps_.size(); }

private:
    std::shared_ptr<storage::LocalStorage> storage_;
    std::map<std::wstring, platform::UniqueBitmap> bitmaps_;
};

// Runs draw(memory, width, height) with the bitmap selected into a memory
// device context compatible with dc, width and height being the bitmap's
// own; false, and nothing drawn, when bitmap is null or cannot be selected.
bool drawSelectedBitmap(HDC dc, HBITMAP bitmap, const std::function<void(HDC memory, int width, int height)>& draw);

}  // namespace gui::controls
