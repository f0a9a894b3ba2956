/*
 * Keeps the list of inputs a screen wants checked and decides on OK whether the dialog may go on.
 * Builders register components, bare keys and value components; validateShortcutEntry walks the
 * first two in registration order, then the value components, and turns each failure into a
 * wording key. Failures end in one warning box or, when the new preset name failed and may be
 * overwritten, in a yes/no question. Both boxes go through showGuarded, which remembers when the
 * last one closed. The handler itself comes from a replaceable process-wide factory.
 */
#include "gui/shortcut/ShortcutRegistrationHandler.h"

#include "gui/controls/Component.h"
#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/UpDownBoxComponent.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/WordingAdapter.h"
#include "gui/shortcut/ShortcutService.h"
#include "platform/MessageBox.h"

#include <cwchar>
#include <stdexcept>
#include <utility>

namespace gui::shortcut {

namespace {

// The prefixes are joined with the registered name to form a wording key, such as
// warning_invalid_shortcutname, so each checked name needs wording under that key to read well in
// the box.
constexpr const wchar_t* kInvalidPrefix = L"warning_invalid_";
constexpr const wchar_t* kDifferentPrefix = L"warning_different_";
constexpr const wchar_t* kOverwriteQuestion = L"warning_shortcut_overwrite";
constexpr const wchar_t* kCaption = L"dialog_warning";
// A setting read from the screen context, unlike the wording keys above.
constexpr const wchar_t* kOverwriteKey = L"shortcut_overwrite";

// A second OK this soon after a box closed shows no box.
constexpr std::uint64_t kBoxGuardMilliseconds = 500;

std::uint64_t systemMilliseconds()
{
    return GetTickCount64();
}

// The edit-box family's input check; other components are not checked.
std::uint32_t inputStatus(controls::Component& component)
{
    auto* edit = dynamic_cast<controls::EditBoxComponent*>(&component);
    return edit ? edit->validate() : 0;
}

// The number in a number box or a spin box is acceptable; components
// without a value of their own always are.
bool valueAcceptable(controls::Component& component)
{
    if (auto* spin = dynamic_cast<controls::UpDownBoxComponent*>(&component)) {
        // A spin box is judged by its inner edit box; one that has none is accepted.
        return !spin->edit() || spin->edit()->validate() == 0;
    }
    auto* edit = dynamic_cast<controls::EditBoxComponent*>(&component);
    return !edit || edit->validate() == 0;
}

std::shared_ptr<ShortcutRegistrationHandler> makePlainHandler(HWND window, framework::UiHost* uiHost,
                                                              const std::shared_ptr<framework::ScreenContext>& context,
                                                              const std::shared_ptr<ShortcutService>& presetService)
{
    return std::make_shared<ShortcutRegistrationHandler>(window, uiHost, context, presetService);
}

// The function-local static holds the current factory for the process. Returning a reference lets
// setShortcutRegistrationHandlerFactory replace it in place.
ShortcutRegistrationHandlerFactory& installedFactory() noexcept
{
    static ShortcutRegistrationHandlerFactory factory = &makePlainHandler;
    return factory;
}

}  // namespace

ShortcutRegistrationHandler::ShortcutRegistrationHandler(HWND window, framework::UiHost* uiHost,
                                                         std::shared_ptr<framework::ScreenContext> context,
                                                         std::shared_ptr<ShortcutService> presetService)
    : window_(window), uiHost_(uiHost), context_(std::move(context)), presetService_(std::move(presetService)),
      clock_(&systemMilliseconds)
{
}

void ShortcutRegistrationHandler::addComponent(const std::shared_ptr<controls::Component>& component)
{
    try {
        if (!component) {
            return;
        }
        std::wstring name = component->getName();
        // Components and bare keys share one list, so a component whose name was registered as a
        // key before is skipped, and the key's length check stays in force.
        if (!isRegistered(name)) {
            checkedItems_.push_back({std::move(name), component});
        }
    } catch (...) {
        // A component that cannot be registered is not checked.
    }
}

void ShortcutRegistrationHandler::addValueComponent(const std::shared_ptr<controls::Component>& component)
{
    try {
        if (component) {
            valueComponents_.push_back(component);
        }
    } catch (...) {
    }
}

void ShortcutRegistrationHandler::addKey(const std::wstring& key)
{
    try {
        if (!isRegistered(key)) {
            checkedItems_.push_back({key, nullptr});
        }
    } catch (...) {
    }
}

void ShortcutRegistrationHandler::setClock(Clock clock)
{
    // An empty function falls back to the system clock, so clock_ can be called without a test.
    clock_ = clock ? std::move(clock) : Clock(&systemMilliseconds);
}

bool ShortcutRegistrationHandler::isRegistered(const std::wstring& name) const
{
    for (const CheckedItem& item : checkedItems_) {
        if (item.name == name) {
            return true;
        }
    }
    return false;
}

std::uint32_t ShortcutRegistrationHandler::keyStatus(const std::wstring& key) const
{
    // Without a context there is nothing to measure, so the key passes.
    if (!context_) {
        return 0;
    }
    // A held key's record is the value store's and valid only until the
    // next read: everything is read from it here.
    const framework::HostItem* record = context_->getItem(key);
    // A missing, hidden or non-string setting passes. The isStringItem test must come before the
    // cast below, which relies on the kind record being that of a string.
    if (!record || record->hidden != 0 || !framework::isStringItem(*record) || !record->kindRecord) {
        return 0;
    }
    const auto* limits = static_cast<const framework::HostStringKind*>(record->kindRecord);
    if (limits->limitsApply == 0) {
        return 0;
    }
    const std::size_t length = record->value ? std::wcslen(record->value) : 0;
    // Both limits are inclusive, and a null value counts as length 0. With minimum 1 and maximum
    // 8, an empty text and one of 9 characters give 1, while 8 characters give 0. The result 2
    // never comes from here, only from a component's check.
    return length < limits->minimum || length > limits->maximum ? 1 : 0;
}

bool ShortcutRegistrationHandler::overwriteAllowed() const
{
    if (!context_) {
        return false;
    }
    const framework::ValueText overwrite = context_->valueText(kOverwriteKey);
    // An absent setting, or text other than exactly "on", forbids overwriting.
    return !overwrite.absent && overwrite.text == L"on";
}

std::wstring ShortcutRegistrationHandler::wording(const std::wstring& key) const
{
    return framework::hostWordingText(uiHost_, key);
}

std::wstring ShortcutRegistrationHandler::wordingOrKey(const std::wstring& key) const
{
    return framework::WordingAdapter(uiHost_).translate(key, 0);
}

std::optional<int> ShortcutRegistrationHandler::showGuarded(const std::wstring& text, const std::wstring& caption,
                                                            UINT flags)
{
    // The bound is inclusive: after a box closed at 10000, calls up to 10500 show nothing and
    // 10501 shows a box again. A held-back call does not extend the wait.
    if (lastBoxClosed_ && clock_() <= *lastBoxClosed_ + kBoxGuardMilliseconds) {
        return std::nullopt;
    }
    const int answer = platform::showMessageBox(window_, text, caption, flags);
    // Read after the box has returned, so the time the user spent reading it does not count
    // towards the guard.
    lastBoxClosed_ = clock_();
    return answer;
}

bool ShortcutRegistrationHandler::validateShortcutEntry(bool show)
{
    // Starts as false so that an exception during the checks refuses OK. One thrown later, while
    // the box is prepared or shown, also leaves it false, because the errors were found by then.
    bool ok = false;
    try {
        std::vector<std::wstring> errors;
        bool focused = false;
        for (const CheckedItem& item : checkedItems_) {
            std::uint32_t status = 0;
            if (item.component) {
                status = inputStatus(*item.component);
                // focused becomes true only when a component accepts the focus, so a refusal lets
                // the next failing one try. This happens even when show is false.
                if (status != 0 && !focused) {
                    focused = item.component->setFocus();
                }
            } else {
                status = keyStatus(item.name);
            }
            if (status == 2) {
                errors.push_back(kDifferentPrefix + item.name);
            } else if (status != 0) {
                errors.push_back(kInvalidPrefix + item.name);
            }
        }
        // These failures are listed after the registered items and do not move the focus.
        for (const std::shared_ptr<controls::Component>& component : valueComponents_) {
            if (!valueAcceptable(*component)) {
                errors.push_back(kInvalidPrefix + component->getName());
            }
        }
        ok = errors.empty();
        if (ok || !show) {
            return ok;
        }

        // Only the invalid form of the name's failure can lead to the overwrite question; a status
        // of 2 yields the other prefix and does not match.
        const std::wstring nameFailed = std::wstring(kInvalidPrefix) + kShortcutNameInput;
        std::wstring message;
        bool overwriteAsked = false;
        for (const std::wstring& key : errors) {
            // The message is collected in full even when the question replaces it, as that choice
            // depends on all the errors and on the new name.
            message += wordingOrKey(key) + L"\n";
            if (key == nameFailed && !overwriteAsked) {
                overwriteAsked = overwriteAllowed();
            }
        }
        const std::wstring caption = wording(kCaption);
        // Without a preset service the name is empty, which rules out the question below and
        // leaves the plain warning.
        const std::wstring newName =
            presetService_ ? getStringAtPath(presetService_->localStorage(), kNewShortcutNamePath) : std::wstring();
        const bool reserved = presetService_ && isReservedShortcutName(*presetService_, newName);

        if (overwriteAsked && !newName.empty() && !reserved) {
            // The question stands for every failure of the screen: a Yes
            // lets OK go on whatever else failed.
            const std::optional<int> answer =
                showGuarded(wordingOrKey(kOverwriteQuestion), caption, MB_YESNO | MB_ICONWARNING);
            // An empty optional does not equal IDYES, so a question held back by the guard refuses
            // OK just as a No does.
            ok = answer == IDYES;
        } else {
            // The answer is of no interest here: ok is already false and stays so, whether the box
            // was shown or held back.
            static_cast<void>(showGuarded(message, caption, MB_OK | MB_ICONWARNING));
        }
    } catch (...) {
        // The check ends here; what it had decided stands.
    }
    return ok;
}

std::shared_ptr<ShortcutRegistrationHandler>
makeShortcutRegistrationHandler(HWND window, framework::UiHost* uiHost,
                                const std::shared_ptr<framework::ScreenContext>& context,
                                const std::shared_ptr<ShortcutService>& presetService)
{
    // The factory is looked up on each call, so a replacement affects handlers made afterwards and
    // not those a screen already holds.
    std::shared_ptr<ShortcutRegistrationHandler> handler = installedFactory()(window, uiHost, context, presetService);
    if (!handler) {
        throw std::runtime_error("Bad Allocation");
    }
    return handler;
}

ShortcutRegistrationHandlerFactory setShortcutRegistrationHandlerFactory(
    ShortcutRegistrationHandlerFactory factory) noexcept
{
    // The previous factory is returned so that a caller can install it again later.
    return std::exchange(installedFactory(), factory ? factory : &makePlainHandler);
}

}  // namespace gui::shortcut
