#pragma once
// The images of a list control's entries: one image list, filled from the
// bitmaps the local store holds under "gui/img", each image loaded once and
// found again by its key. The images are made for a device context of the
// control's window, which the list keeps until it goes or the window does.

#include "platform/Unique.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace storage {
class LocalStorage;
}

namespace gui::controls {

class BitmapList {
public:
    BitmapList() = default;
    BitmapList(const BitmapList&) = delete;
    BitmapList& operator=(const BitmapList&) = delete;
    // Destroys the image list and gives the device context back.
    ~BitmapList();

    // The store the images are read from; may be empty (no images then).
    void setStore(std::shared_ptr<storage::LocalStorage> store) { store_ = std::move(store); }
    // Takes a device context of the window, unless one is held.
    void attachWindow(HWND window);
    // Gives the device context back while its window still exists.
    void detachWindow() noexcept { dc_.reset(); }
    [[nodiscard]] bool hasDc() const noexcept { return dc_.valid(); }
    [[nodiscard]] HWND dcWindow() const noexcept { return dc_.window(); }

    // The index of the image of key, else of name + "_" + group (without
    // "_" and group when group is empty) + "_disabled" when disabled; -1 when
    // there is none. A missing disabled image is stood in for by the
    // enabled one. With mirrored, the file's "_reverse.bmp" variant comes
    // first, and a list made now is made for mirrored images.
    [[nodiscard]] std::int32_t loadBitmapImage(const std::wstring& name, const std::wstring& group, bool disabled,
                                               bool mirrored, const std::wstring& key);

    // Null until the first image has been loaded.
    [[nodiscard]] HIMAGELIST handle() const noexcept { return list_.get(); }
    [[nodiscard]] std::size_t cachedImages() const noexcept { return cache_.size(); }

private:
    [[nodiscard]] bool readImage(const std::wstring& key, bool mirrored, std::vector<std::uint8_t>& bytes) const;
    [[nodiscard]] bool createList(const std::vector<std::uint8_t>& bytes, bool mirrored);

    platform::UniqueImageList list_;
    std::map<std::wstring, std::int32_t> cache_;
    std::shared_ptr<storage::LocalStorage> store_;
    platform::WindowDc dc_;
    // 0: the size of the first image loaded.
    std::int32_t imageWidth_ = 0;
    std::int32_t imageHeight_ = 0;
};

}  // namespace gui::controls
