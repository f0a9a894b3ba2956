/*
 * Runs a ComboBoxEx32 control, which is an outer window around an inner combo box, and subclasses
 * both. Entries carry a number from values_ as item data, and selecting or reading a value goes
 * through that number, not through the entry's position or text. Notifications reach onCommand,
 * which runs the coordinator's action or sizes the list before it opens. rect_.height follows the
 * closed field, and the sizing of the list relies on it. realize must have found the inner window
 * before focus and sizing can work.
 */
#include "gui/controls/ComboBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace gui::controls {

using gui::framework::ControlRect;

namespace {

// The height of a drop-down combo box covers its opened list as well, so this is the room for
// field and list together, not the height of the closed control.
constexpr int kDropDownExtent = 512;
constexpr int kScrollBarRoom = 17;
constexpr DWORD kComboStyle = 0x50830003;  // WS_CHILD WS_VISIBLE WS_BORDER WS_GROUP WS_TABSTOP CBS_DROPDOWNLIST

// Returning TRUE keeps the enumeration going, so the last child reported is the one kept; with no
// children the caller's null stays.
BOOL CALLBACK rememberChild(HWND child, LPARAM last)
{
    *reinterpret_cast<HWND*>(last) = child;
    return TRUE;
}

}  // namespace

ComboBoxComponent::ComboBoxComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                     const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                     std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                     std::uint16_t controlId, bool imageFlag)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId, imageFlag),
      wordingAdapter_(metadata)
{
}

ComboBoxComponent::~ComboBoxComponent()
{
    // The outer window's subclassing is the base's to undo; the images and
    // their device context go with the members, before the base destroys
    // the window.
    if (innerWindow_ && previousInnerProc_) {
        // The procedure goes back before the user data is cleared: innerProcedure answers 0 to
        // messages that find no component, so the other order could lose some. After WM_NCDESTROY
        // innerWindow_ is null and a dead window is not touched.
        SetWindowLongPtrW(innerWindow_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousInnerProc_));
        SetWindowLongPtrW(innerWindow_, GWLP_USERDATA, 0);
    }
}

// Without a window the answer is 0, which suits counts but also looks like a selected first entry;
// callers that care must test window_ themselves.
LRESULT ComboBoxComponent::sendToControl(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return window_ ? SendMessageW(window_, message, wParam, lParam) : 0;
}

HWND ComboBoxComponent::createControlWindow()
{
    return CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"ComboBoxEx32", nullptr, rect_.style | kComboStyle, rect_.x, rect_.y,
                           rect_.width, kDropDownExtent, parentWindow_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
}

void ComboBoxComponent::realize()
{
    Component::realize();
    // The inner window is hooked once only. Hooking it again would store innerProcedure as its own
    // predecessor, and each message would then call itself without end.
    if (!window_ || innerWindow_) {
        return;
    }
    HWND inner = nullptr;
    EnumChildWindows(window_, &rememberChild, reinterpret_cast<LPARAM>(&inner));
    if (!inner) {
        return;
    }
    innerWindow_ = inner;
    // Lets the list take the exact height it is given instead of being cut to whole entries.
    SetWindowLongPtrW(inner, GWL_STYLE, GetWindowLongPtrW(inner, GWL_STYLE) | CBS_NOINTEGRALHEIGHT);
    subclass();
    previousInnerProc_ = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(inner, GWLP_WNDPROC));
    // The user data must be in place before the procedure is replaced, since innerProcedure finds
    // its component there. It is stored as a Component pointer and has to be read back as one
    // before the cast down.
    SetWindowLongPtrW(inner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Component*>(this)));
    SetWindowLongPtrW(inner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboBoxComponent::innerProcedure));
    if (!images_.hasDc()) {
        images_.attachWindow(inner);
    }
    syncHeight();
}

bool ComboBoxComponent::setFocus()
{
    if (innerWindow_ && isShownEnabled()) {
        SetFocus(innerWindow_);
        return true;
    }
    return false;
}

std::wstring ComboBoxComponent::nameOfWindow(HWND window)
{
    // The first test matters before realize: a null argument would otherwise equal the null
    // window_ and get the name.
    return window && (window == window_ || window == innerWindow_) ? name_ : std::wstring();
}

// Reads the closed field's height from the inner window, because the height asked for at creation
// included the list.
void ComboBoxComponent::syncHeight()
{
    RECT area;
    if (innerWindow_ && GetWindowRect(innerWindow_, &area)) {
        rect_.height = area.bottom - area.top;
    }
}

void ComboBoxComponent::clearItems()
{
    // Entries, numbers and text width are dropped together: item data left over from an emptied
    // values_ would point to the wrong values. Loaded images stay cached for the next filling.
    sendToControl(CB_RESETCONTENT);
    values_.clear();
    maxTextWidth_ = 0;
}

void ComboBoxComponent::addItem(const std::wstring& value, const std::wstring& displayText)
{
    if (!window_) {
        return;
    }
    const std::int32_t number = values_.indexOf(value);
    // The state of the box at this moment picks the enabled or disabled image, and imageFlag_ asks
    // for the mirrored variant.
    const std::int32_t image = images_.loadBitmapImage(name_, value, !isShownEnabled(), imageFlag_, imageKeyOf(value));
    // The image list exists only after a first image has loaded, so it is handed over here, and
    // only while the control has none.
    if (image != -1 && sendToControl(CBEM_GETIMAGELIST) == 0) {
        sendToControl(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.handle()));
    }
    // The widest text since the last clearing is kept for sizeDropDown, which widens the list to
    // fit it.
    maxTextWidth_ = std::max<std::int32_t>(maxTextWidth_, storage::measureText(displayText, window_, false).cx);

    // Appended: selection goes by the item data, and a value numbered by
    // selectValue without an entry leaves a gap in the numbers that an
    // insertion at the value's number would run past the end with.
    COMBOBOXEXITEMW item{};
    item.mask = image == -1 ? CBEIF_TEXT : CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = -1;
    // The cast is needed because the structure also serves for reading texts out; an insertion
    // does not write to the buffer.
    item.pszText = const_cast<wchar_t*>(displayText.c_str());
    item.iImage = image;
    item.iSelectedImage = image;
    const LRESULT position = sendToControl(CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    // A refused entry has no place: item data set at -1 would land on every
    // entry at once.
    if (position < 0) {
        return;
    }
    sendToControl(CB_SETITEMDATA, static_cast<WPARAM>(position), static_cast<LPARAM>(number));
}

void ComboBoxComponent::addItemByKey(const std::wstring& value)
{
    addItem(value, wordingAdapter_.translate(name_, value, 0));
}

// An empty value, or one without an entry, selects the first entry. With item data 0, 2, 3 and a
// value numbered 2, the entry at position 1 is chosen. CB_SETCURSEL sends no CBN_SELCHANGE, so the
// coordinator's action does not run for a selection made here.
void ComboBoxComponent::selectValue(const std::wstring& value)
{
    if (value.empty()) {
        sendToControl(CB_SETCURSEL, 0);
        return;
    }
    const std::int32_t number = values_.indexOf(value);
    const LRESULT count = sendToControl(CB_GETCOUNT);
    LRESULT chosen = 0;
    for (LRESULT entry = 0; entry < count; ++entry) {
        if (sendToControl(CB_GETITEMDATA, static_cast<WPARAM>(entry)) == number) {
            chosen = entry;
            break;
        }
    }
    sendToControl(CB_SETCURSEL, static_cast<WPARAM>(chosen));
    syncHeight();
}

std::wstring ComboBoxComponent::getSelectedValue()
{
    const LRESULT selected = sendToControl(CB_GETCURSEL);
    // window_ is tested as well because sendToControl gives 0 without a window, which would pass
    // for the first entry. A negative position means that nothing is selected.
    if (!window_ || selected < 0) {
        return std::wstring();
    }
    const LRESULT number = sendToControl(CB_GETITEMDATA, static_cast<WPARAM>(selected));
    // Turns away CB_ERR and item data outside the range of numbers before the value is narrowed to
    // 32 bits.
    if (number < 0 || number > ValueRange::lastNumber) {
        return std::wstring();
    }
    return values_.valueOf(static_cast<std::int32_t>(number));
}

void ComboBoxComponent::selectNext()
{
    const std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock();
    if (!coordinator || !isShownEnabled()) {
        return;
    }
    const LRESULT count = sendToControl(CB_GETCOUNT);
    // With three entries and the last selected, next is 3 and wraps to 0. With nothing selected,
    // CB_GETCURSEL gives -1 and next is 0, the first entry.
    const LRESULT next = sendToControl(CB_GETCURSEL) + 1;
    sendToControl(CB_SETCURSEL, static_cast<WPARAM>(next < count ? next : 0));
    setFocus();
    // Setting the selection by message raises no notification, so the action a user's choice would
    // cause is started here.
    coordinator->onAction();
}

void ComboBoxComponent::onCommand(std::uint16_t notification)
{
    const std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock();
    if (!coordinator) {
        return;
    }
    switch (notification) {
    case CBN_SELCHANGE:
        coordinator->onAction();
        break;
    // CBN_DROPDOWN comes before the list is visible, so the new size already holds when it opens.
    case CBN_DROPDOWN:
        sizeDropDown();
        break;
    case CBN_CLOSEUP:
        registerRect(true);
        break;
    default:
        break;
    }
}

// Sets the height of the opened list, then widens it if the longest entry would not fit. Nothing
// changes before the inner window is known.
void ComboBoxComponent::sizeDropDown()
{
    RECT field;
    if (!innerWindow_ || !GetWindowRect(innerWindow_, &field)) {
        return;
    }
    // The inner combo box owns the drop-down part; the outer window does not
    // pass every question about it on.
    const auto itemHeight = static_cast<int>(SendMessageW(innerWindow_, CB_GETITEMHEIGHT, 0, 0));
    const auto count = static_cast<int>(sendToControl(CB_GETCOUNT));
    // An empty list opens one item high.
    const int height =
        count == 0 ? field.bottom - field.top + itemHeight + GetSystemMetrics(SM_CYEDGE) : kDropDownExtent;
    // The position arguments are ignored because of SWP_NOMOVE; only the size changes.
    SetWindowPos(innerWindow_, nullptr, 0, 0, rect_.width, height, SWP_NOMOVE | SWP_NOZORDER);

    RECT dropped{};
    SendMessageW(innerWindow_, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    // The dropped rectangle includes the closed field, which is taken off. From 100 to 612 with a
    // field of 24, the list has 488; at 16 an entry 30 fit, so 40 entries call for the scroll bar.
    const int listHeight = dropped.bottom - rect_.height - dropped.top;
    int icon = 0;
    int iconWidth = 0;
    int iconHeight = 0;
    if (images_.handle() && ImageList_GetIconSize(images_.handle(), &iconWidth, &iconHeight) && iconWidth != 0) {
        icon = iconWidth + 4;
    }
    // Room for the vertical scroll bar when not every entry fits.
    const int scrollBar = itemHeight > 0 && listHeight / itemHeight < count ? kScrollBarRoom : 0;
    // For a longest text of 120, icons 16 wide and a scroll bar, this is 17 + 120 + 20 + 7 = 164.
    // A box 100 wide then gets a list 164 wide, while a box of 200 is left as it is.
    const int needed = scrollBar + maxTextWidth_ + icon + 7;
    if (rect_.width < needed) {
        SendMessageW(innerWindow_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(needed), 0);
    }
}

// The text is worded anew from the selected value, so it can differ from the display text that
// addItem was given.
std::wstring ComboBoxComponent::windowTextOfSelection()
{
    return wordingAdapter_.translate(name_, getSelectedValue(), 0);
}

LRESULT ComboBoxComponent::answerGetText(WPARAM wParam, LPARAM lParam)
{
    const std::wstring text = windowTextOfSelection();
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    // A buffer of no characters has no room even for the terminating null.
    if (wParam == 0 || buffer == nullptr) {
        return 0;
    }
    // wParam counts the terminating null, the result does not. A text of 10 characters and a
    // wParam of 5 copy 4 characters, add the null and return 4.
    const std::size_t copied = std::min<std::size_t>(text.size(), wParam - 1);
    std::memcpy(buffer, text.data(), copied * sizeof(wchar_t));
    buffer[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

// Runs after the control's own procedure and may replace its result; for WM_GETTEXT it writes over
// what the control put into the buffer.
LRESULT ComboBoxComponent::afterControlProcedure(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT result)
{
    switch (message) {
    case WM_SIZE:
        syncHeight();
        return result;
    case WM_GETTEXT:
        return answerGetText(wParam, lParam);
    case WM_GETTEXTLENGTH:
        // Readers size their buffer by it: the length of the text WM_GETTEXT
        // gives, not of the control's own.
        return static_cast<LRESULT>(windowTextOfSelection().size());
    default:
        return result;
    }
}

// Window procedure of the inner combo box. It lets the previous procedure work first and then
// hands the result to afterControlProcedure, except on WM_NCDESTROY, where the component lets go
// of the window first.
LRESULT CALLBACK ComboBoxComponent::innerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        auto* component =
            static_cast<ComboBoxComponent*>(reinterpret_cast<Component*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        if (!component) {
            throw std::runtime_error("obj is NULL.");
        }
        // The window may release the component's last owner while it works.
        const std::shared_ptr<Component> keepAlive = component->self();
        const WNDPROC previous = component->previousInnerProc_;
        if (message == WM_NCDESTROY) {
            // Destroyed with its dialog before the component goes: the device
            // context goes back while its window is still there, and nothing
            // of the window may be touched again.
            if (component->images_.dcWindow() == window) {
                component->images_.detachWindow();
            }
            // Cleared before the message is passed on, so the destructor finds no window to
            // restore; the local copy of the previous procedure is still there for the call.
            component->innerWindow_ = nullptr;
            component->previousInnerProc_ = nullptr;
            return previous ? CallWindowProcW(previous, window, message, wParam, lParam) : 0;
        }
        LRESULT result = previous ? CallWindowProcW(previous, window, message, wParam, lParam)
                                  : DefWindowProcW(window, message, wParam, lParam);
        return component->afterControlProcedure(window, message, wParam, lParam, result);
    } catch (...) {
        // No exception may pass through the window system's call, so a failure is answered with 0.
        return 0;
    }
}

// An empty key makes the image list compose the name from the control's name and the value.
std::wstring ComboBoxComponent::imageKeyOf(const std::wstring&)
{
    return std::wstring();
}

std::wstring ComboBoxOverlayComponent::imageKeyOf(const std::wstring& value)
{
    // rfind from position 0 can match at the start only, so this is a prefix test. Values such as
    // "shared_a" and "shared_b" get the same key and thus one cached image.
    return value.rfind(L"shared_", 0) == 0 ? std::wstring(L"shared_stm_namelist") : std::wstring();
}

namespace {

// The create pattern, then the image store handed to the images.
template <typename Combo>
std::shared_ptr<Combo> createCombo(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                                   const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                   const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                                   const std::shared_ptr<storage::LocalStorage>& imageStore, bool imageFlag)
{
    auto combo = createShared<Combo>(name, rect, parentWindow, coordinator, idPool, metadata,
                                     allocateControlId(idPool.get()), imageFlag);
    if (combo) {
        // The store has to be there before the first addItem, as entries added without it get no
        // image.
        combo->setImageStore(imageStore);
    }
    return combo;
}

}  // namespace

std::shared_ptr<ComboBoxComponent>
createComboBoxComponent(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                        const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                        const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                        const std::shared_ptr<storage::LocalStorage>& imageStore, bool imageFlag)
{
    return createCombo<ComboBoxComponent>(name, rect, parentWindow, coordinator, idPool, metadata, imageStore,
                                          imageFlag);
}

// Takes the same steps as the plain box; the images differ through this type's own imageKeyOf.
std::shared_ptr<ComboBoxOverlayComponent>
createComboBoxOverlayComponent(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                               const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                               const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                               const std::shared_ptr<storage::LocalStorage>& imageStore, bool imageFlag)
{
    return createCombo<ComboBoxOverlayComponent>(name, rect, parentWindow, coordinator, idPool, metadata, imageStore,
                                                 imageFlag);
}

}  // namespace gui::controls
