/*
 * Turns named bitmap files into indices of one shared image list. loadBitmapImage asks the cache
 * first, then reads the file, makes the list if there is none yet, and adds the bitmap with a
 * transparent colour. The device context taken by attachWindow serves for each bitmap made. A
 * failure at any step comes back as -1.
 */
#include "gui/controls/BitmapList.h"

#include "gui/framework/Bitmap.h"
#include "platform/ActivationContext.h"
#include "storage/LocalStorage.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace gui::controls {

namespace {

const std::wstring kImageFolder = L"gui/img";

}  // namespace

BitmapList::~BitmapList() = default;

void BitmapList::attachWindow(HWND window)
{
    if (!dc_.valid() && window) {
        dc_ = platform::WindowDc(window);
    }
}

bool BitmapList::readImage(const std::wstring& key, bool mirrored, std::vector<std::uint8_t>& bytes) const
{
    if (!store_) {
        return false;
    }
    // A mirrored variant that cannot be read is no failure: the plain file is tried next.
    if (mirrored && storage::localStoreRead(*store_, bytes, kImageFolder, key + L"_reverse.bmp", 2)) {
        return true;
    }
    return storage::localStoreRead(*store_, bytes, kImageFolder, key + L".bmp", 2);
}

bool BitmapList::createList(const std::vector<std::uint8_t>& bytes, bool mirrored)
{
    // The list's image size and colour depth come from the first image. Bytes
    // that are no image the bitmap reading takes make no list: a list of an
    // image that is not there would be of size 0 and show no image ever.
    const std::optional<BITMAPINFOHEADER> header = gui::framework::readBmpInfoHeader(bytes);
    if (!header) {
        return false;
    }
    const int width = imageWidth_ != 0 ? imageWidth_ : header->biWidth;
    const int height = imageHeight_ != 0 ? imageHeight_ : std::abs(header->biHeight);
    // The bit count doubles as the colour flag: 24, for example, is 0x18, the value of
    // ILC_COLOR24.
    UINT flags = header->biBitCount | ILC_MASK;
    if (mirrored) {
        flags |= ILC_MIRROR | ILC_PERITEMMIRROR;
    }
    platform::ActivationScope commonControls;
    list_.reset(ImageList_Create(width, height, flags, 2, 2));
    return list_.valid();
}

std::int32_t BitmapList::loadBitmapImage(const std::wstring& name, const std::wstring& group, bool disabled,
                                         bool mirrored, const std::wstring& key)
{
    std::wstring imageKey = key;
    if (imageKey.empty()) {
        imageKey = name;
        if (!group.empty()) {
            imageKey += L"_" + group;
        }
        if (disabled) {
            imageKey += L"_disabled";
        }
    }
    if (const auto cached = cache_.find(imageKey); cached != cache_.end()) {
        return cached->second;
    }
    std::int32_t index = -1;
    std::vector<std::uint8_t> bytes;
    if (readImage(imageKey, mirrored, bytes) && (list_.valid() || createList(bytes, mirrored))) {
        // Without this, a device context with right-to-left layout would flip bitmaps while
        // copying them.
        SetLayout(dc_.get(), LAYOUT_BITMAPORIENTATIONPRESERVED);
        const platform::UniqueBitmap bitmap =
            gui::framework::createBitmapFromBmp(bytes, dc_.get(), imageWidth_, imageHeight_);
        if (bitmap) {
            // The colour of the corner pixel becomes the transparent one throughout the image.
            const COLORREF mask = gui::framework::getCornerPixel(bitmap.get(), dc_.get());
            index = ImageList_AddMasked(list_.get(), bitmap.get(), mask);
            // Failures are not cached, so a later call tries the file again.
            if (index != -1) {
                cache_[imageKey] = index;
            }
        }
    }
    // Recurses once at most, as disabled is then false. The empty key makes the name be composed
    // anew: "a_b_disabled" gives way to "a_b", and the index is cached under that enabled key.
    if (index == -1 && disabled) {
        return loadBitmapImage(name, group, false, mirrored, L"");
    }
    return index;
}

}  // namespace gui::controls
