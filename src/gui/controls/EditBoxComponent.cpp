#include "gui/controls/EditBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"
#include "platform/Beep.h"
#include "platform/Unique.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <utility>

namespace gui::controls {

using gui::framework::ControlRect;

namespace {

// The caret never goes before the first character.
std::uint32_t backBy(std::uint32_t position, std::size_t count)
{
    return position > count ? position - static_cast<std::uint32_t>(count) : 0;
}

}  // namespace

EditBoxComponent::EditBoxComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                   const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                   std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                   std::uint16_t controlId, bool password, bool readOnly, bool readOnlyWithBorder)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId),
      password_(password), readOnly_(readOnly), readOnlyWithBorder_(readOnlyWithBorder)
{
}

bool EditBoxComponent::onParentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    try {
        applyPasswordMode();
        return Component::onParentMessage(window, message, wParam, lParam, result);
    } catch (...) {
        // What the filter or the coordinator threw ends here, as it would in
        // the dialog procedure: the message counts as handled.
        return message == WM_COMMAND && LOWORD(wParam) == controlId_;
    }
}

void EditBoxComponent::onCommand(std::uint16_t notification)
{
    if (notification == EN_UPDATE) {
        onUpdate();
    } else if (notification == EN_MAXTEXT) {
        // A single-line box says nothing when it is full.
        if (rect_.style & ES_MULTILINE) {
            platform::messageBeep(0);
        }
    }
}

void EditBoxComponent::onUpdate()
{
    std::wstring text = readWindowText();
    filterText(text);
    // No limit is set yet while maxLength is 0 (the control, too, reads 0 as
    // no limit); cutting to 0 bytes would take every character typed.
    const std::size_t removed = maxLength_ > 0 ? storage::fitToByteLength(text, label_, maxLength_) : 0;
    label_ = text;
    if (removed > 0) {
        setCaret(backBy(getSelection(), removed));
        platform::messageBeep(0);
    }
    setLabel(text);
    if (!updating_) {
        notifyCoordinator();
    }
}

void EditBoxComponent::realize()
{
    createWindowOnDemand();
    subclassForListeners();
    applyPasswordMode();
}

void EditBoxComponent::setLabel(const std::wstring& text)
{
    if (!window_) {
        Component::setLabel(text);
        return;
    }
    if (text == readWindowText()) {
        return;
    }
    const std::uint32_t caret = getSelection();
    // The change raises EN_UPDATE at once, and that pass may set the
    // filtered text through this function again. The inner call must put
    // back the mark it found (set), not clear it, or the outer pass would
    // notify the coordinator of a text the program set.
    const bool wasUpdating = std::exchange(updating_, true);
    platform::ScopeExit restore([this, wasUpdating] { updating_ = wasUpdating; });
    Component::setLabel(text);
    // The label is what the window shows. When the pass inside replaced the
    // text, it also placed the caret (or selected the text) in it; the caret
    // of the text before would not fit there.
    label_ = readWindowText();
    if (label_ == text) {
        setCaret(caret);
    }
}

HWND EditBoxComponent::createControlWindow()
{
    const DWORD extendedStyle = (readOnly_ && !readOnlyWithBorder_ ? 0 : WS_EX_CLIENTEDGE) | WS_EX_NOPARENTNOTIFY;
    const DWORD style =
        rect_.style | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL | (readOnly_ ? ES_READONLY : 0);
    return CreateWindowExW(extendedStyle, L"Edit", L"", style, rect_.x, rect_.y, rect_.width, rect_.height,
                           parentWindow_, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr,
                           nullptr);
}

std::wstring EditBoxComponent::getText()
{
    return readWindowText();
}

void EditBoxComponent::setTextLimit(std::uint32_t minimum, std::uint32_t maximum)
{
    minLength_ = minimum;
    maxLength_ = maximum;
    if (window_) {
        SendMessageW(window_, EM_LIMITTEXT, maximum, 0);
    }
}

void EditBoxComponent::setInputFilter(const std::wstring& filterText)
{
    filter_.addFilterText(filterText);
}

void EditBoxComponent::setOption(bool checkEmpty)
{
    emptyChecked_ = checkEmpty;
}

std::uint32_t EditBoxComponent::validate()
{
    const std::wstring text = readWindowText();
    const std::size_t length = text.size();
    std::uint32_t result = 0;
    if (isShownEnabled() && (emptyChecked_ || length > 0)) {
        result = length < minLength_ || length > maxLength_ ? 1 : 0;
    }
    return isForbidden(text) ? 1 : result;
}

void EditBoxComponent::selectAll()
{
    if (window_) {
        SendMessageW(window_, EM_SETSEL, 0, -1);
    }
}

void EditBoxComponent::setForbiddenValues(const std::vector<std::wstring>& values)
{
    forbiddenValues_ = values;
}

bool EditBoxComponent::getOption()
{
    return emptyChecked_;
}

std::uint32_t EditBoxComponent::getMaxLength()
{
    return maxLength_;
}

std::uint32_t EditBoxComponent::getMinLength()
{
    return minLength_;
}

std::wstring EditBoxComponent::readWindowText()
{
    const int length = window_ ? GetWindowTextLengthW(window_) : 0;
    if (length < 1) {
        return std::wstring();
    }
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window_, text.data(), length + 1)));
    return text;
}

void EditBoxComponent::applyPasswordMode()
{
    if (!password_ || !window_) {
        return;
    }
    // Called for every message of the dialog: only a style or character
    // that is not yet in place is set again.
    if ((GetWindowLongPtrW(window_, GWL_STYLE) & ES_PASSWORD) == 0) {
        addStyle(ES_PASSWORD, false);
    }
    if (SendMessageW(window_, EM_GETPASSWORDCHAR, 0, 0) != L'*') {
        SendMessageW(window_, EM_SETPASSWORDCHAR, L'*', 0);
    }
}

std::uint32_t EditBoxComponent::getSelection()
{
    DWORD start = 0;
    DWORD end = 0;
    if (window_) {
        SendMessageW(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    }
    return start;
}

void EditBoxComponent::setCaret(std::uint32_t position)
{
    if (window_) {
        SendMessageW(window_, EM_SETSEL, position, static_cast<LPARAM>(position));
    }
}

void EditBoxComponent::beep()
{
    setCaret(backBy(getSelection(), 1));
    platform::messageBeep(0);
}

bool EditBoxComponent::filterText(std::wstring& text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (filter_.refuses(text[i])) {
            text.erase(i, 1);
            beep();
        } else {
            ++i;
        }
    }
    return true;
}

void EditBoxComponent::notifyCoordinator()
{
    if (std::shared_ptr<gui::framework::Coordinator> coordinator = coordinator_.lock()) {
        coordinator->onAction();
    }
}

bool EditBoxComponent::isForbidden(const std::wstring& text) const
{
    return std::find(forbiddenValues_.begin(), forbiddenValues_.end(), text) != forbiddenValues_.end();
}

std::shared_ptr<EditBoxComponent> createEditBoxComponent(const std::wstring& name, const ControlRect& rect,
                                                         HWND parentWindow,
                                                         const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                                         const std::shared_ptr<ControlIdPool>& idPool,
                                                         gui::framework::UiHost* metadata, bool password,
                                                         bool readOnly, bool readOnlyWithBorder)
{
    return createShared<EditBoxComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                          allocateControlId(idPool.get()), password, readOnly, readOnlyWithBorder);
}

}  // namespace gui::controls
