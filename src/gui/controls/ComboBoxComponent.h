#pragma once
// The drop-down list of a list setting, with a small image in front of each
// entry: a "ComboBoxEx32" control. The component numbers the values it shows
// itself and keeps the number as each entry's item data, so that values are
// selected and read by number whatever the entries' places. Display texts
// are the host's wording of the values; entry images come from the store's
// "gui/img" (ComboBoxOverlayComponent shows one image for every shared
// overlay). The drop-down part is sized to its content when it opens.
//
// The window text that other code or assistive tools read (WM_GETTEXT) is
// the translated text of the selected value, whatever the entry displays.

#include "gui/controls/BitmapList.h"
#include "gui/controls/Component.h"
#include "gui/controls/ValueRange.h"
#include "gui/framework/WordingAdapter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace storage {
class LocalStorage;
}

namespace gui::controls {

class ComboBoxComponent : public Component {
public:
    // imageFlag asks for mirrored images.
    ComboBoxComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                      const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                      std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata, std::uint16_t controlId,
                      bool imageFlag);
    // Undoes the subclassing of the inner window, destroys the image list and
    // gives its device context back, before the window goes.
    ~ComboBoxComponent() override;

    // CBN_SELCHANGE notifies the coordinator, CBN_DROPDOWN sizes the
    // drop-down part, CBN_CLOSEUP repaints; only while the coordinator lives.
    void onCommand(std::uint16_t notification) override;
    // The first time: finds the inner combo box, subclasses both windows and
    // takes the device context the images are made for.
    void realize() override;
    // Focuses the inner combo box.
    bool setFocus() override;
    // The drop-down extent (512 pixels) is the window's height.
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"ComboBoxComponent"; }
    // The name for the outer and for the inner window.
    [[nodiscard]] std::wstring nameOfWindow(HWND window) override;

    // The rectangle's height becomes the inner window's (the selection field).
    virtual void syncHeight();
    // Removes every entry and renumbers from 0; loaded images are kept.
    virtual void clearItems();
    // Appends an entry for the value with its image (none when the store has
    // none). An entry the control refuses is left out.
    virtual void addItem(const std::wstring& value, const std::wstring& displayText);
    // The display text is the wording of the value under the component's
    // name.
    virtual void addItemByKey(const std::wstring& value);
    // Selects the value's entry, or the first entry when it has none (or the
    // value is empty). A value not numbered yet is numbered now.
    virtual void selectValue(const std::wstring& value);
    // Empty when nothing is selected.
    [[nodiscard]] virtual std::wstring getSelectedValue();
    // Only while shown enabled and driven: the next entry, round from the
    // last to the first; focuses the box and notifies the coordinator.
    virtual void selectNext();

    [[nodiscard]] HWND innerWindow() const noexcept { return innerWindow_; }
    [[nodiscard]] const BitmapList& images() const noexcept { return images_; }
    // The store the images are read from.
    void setImageStore(std::shared_ptr<storage::LocalStorage> store) { images_.setStore(std::move(store)); }

protected:
    // The key of the image of an entry, in place of the name-based one;
    // empty for the name-based one.
    [[nodiscard]] virtual std::wstring imageKeyOf(const std::wstring& value);
    // WM_SIZE keeps the height, WM_GETTEXT and WM_GETTEXTLENGTH answer the
    // translated selection.
    LRESULT afterControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result) override;

private:
    static LRESULT CALLBACK innerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void sizeDropDown();
    [[nodiscard]] std::wstring windowTextOfSelection();
    // Copies the translated selection into the caller's buffer.
    [[nodiscard]] LRESULT answerGetText(WPARAM wParam, LPARAM lParam);
    LRESULT sendToControl(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    ValueRange values_;
    gui::framework::WordingAdapter wordingAdapter_;
    BitmapList images_;
    std::int32_t maxTextWidth_ = 0;
    HWND innerWindow_ = nullptr;
    WNDPROC previousInnerProc_ = nullptr;
};

// The list of overlay names: the same control, every value that starts with
// "shared_" showing the one image "shared_stm_namelist".
class ComboBoxOverlayComponent final : public ComboBoxComponent {
public:
    using ComboBoxComponent::ComboBoxComponent;
    [[nodiscard]] std::wstring className() override { return L"ComboBoxOverlayComponent"; }

protected:
    [[nodiscard]] std::wstring imageKeyOf(const std::wstring& value) override;
};

// The id comes from the pool; the images are read from imageStore (may be
// empty).
[[nodiscard]] std::shared_ptr<ComboBoxComponent>
createComboBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                        const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                        const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                        const std::shared_ptr<storage::LocalStorage>& imageStore, bool imageFlag);
[[nodiscard]] std::shared_ptr<ComboBoxOverlayComponent>
createComboBoxOverlayComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                               const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                               const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                               const std::shared_ptr<storage::LocalStorage>& imageStore, bool imageFlag);

}  // namespace gui::controls
