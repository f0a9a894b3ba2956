/*
 * Carries one text setting between the ScreenContext and the adapter of a text control. show and
 * applyTyped bring an item's limits and text to the control, check sends the typed text back, and
 * restoreControl puts valueText_ into the control again. Until attachAdapter has supplied an
 * adapter, these calls do nothing.
 */
#include "gui/framework/StringCoordinator.h"

#include "gui/controls/SharedCreation.h"
#include "gui/controls/ValueAdapter.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"

namespace gui::framework {

StringCoordinator::StringCoordinator(std::wstring key, std::shared_ptr<ScreenContext> context, HWND ownerWindow,
                                     bool notifyPeers)
    : FeatureCoordinator(std::move(key), std::move(context), ownerWindow), notifyPeers_(notifyPeers)
{
}

void StringCoordinator::show()
{
    if (!context_ || !adapter_) {
        return;
    }
    const HostItem* item = context_->getItem(key_);
    if (!item || !isStringItem(*item)) {
        return;
    }
    // Copied first: the adapter's calls may reach the context again, which
    // can drop the record.
    const std::wstring value = copyHostText(item->value);
    if (const auto* kind = static_cast<const HostStringKind*>(item->kindRecord)) {
        // The kind record hangs on the same item, so its limits and filter are also copied before
        // the first adapter call.
        const HostStringKind limits = *kind;
        const std::wstring filter = copyHostText(kind->filter);
        // The limits go in before the text, so that a longer new value does not meet the previous
        // item's shorter maximum.
        adapter_->setTextLimit(limits.minimum, limits.maximum);
        adapter_->setInputFilter(filter);
        adapter_->setOption(limits.option != 0);
    }
    adapter_->setText(value);
}

// Returns 2 when the text equals valueText_ and nothing is sent, 1 without a context or when
// setValueChecked gives false, and 0 when it gives true or there is no adapter. With valueText_
// "12", a typed "12" gives 2 and a typed "15" gives 0 or 1.
std::int32_t StringCoordinator::check()
{
    if (!adapter_) {
        return 0;
    }
    const std::wstring text = adapter_->getValue();
    if (text == valueText_) {
        return 2;
    }
    if (!context_) {
        return 1;
    }
    return context_->setValueChecked(key_, text, notifyPeers_) ? 0 : 1;
}

void StringCoordinator::applyTyped(const HostItem* item)
{
    if (!adapter_ || !item || !isStringItem(*item)) {
        return;
    }
    const std::wstring value = textToShow(*item);
    if (const auto* kind = static_cast<const HostStringKind*>(item->kindRecord)) {
        const HostStringKind limits = *kind;
        // Only the flag 1 turns the option on here.
        const bool option = limits.option == 1;
        // The option and the limits are written only when they differ from the adapter's; the text
        // is set every time.
        if (adapter_->getOption() != option) {
            adapter_->setOption(option);
        }
        if (adapter_->getMaxLength() != limits.maximum || adapter_->getMinLength() != limits.minimum) {
            adapter_->setTextLimit(limits.minimum, limits.maximum);
        }
    }
    adapter_->setText(value);
}

std::wstring StringCoordinator::textToShow(const HostItem& item)
{
    // A grayed item shows as empty unless hostValueWins is set. With the value "7" and grayed 1,
    // hostValueWins 0 gives an empty text and 1 gives "7".
    const bool empty = item.hostValueWins == 0 && item.grayed != 0;
    return empty ? std::wstring() : copyHostText(item.value);
}

void StringCoordinator::restoreControl()
{
    if (adapter_) {
        adapter_->setText(valueText_);
    }
}

void StringCoordinator::attachAdapter(const std::shared_ptr<gui::controls::StringValueAdapter>& adapter)
{
    // The first adapter stays: later ones are ignored without notice. A null one leaves the place
    // free for the next call.
    if (!adapter_) {
        adapter_ = adapter;
    }
}

std::shared_ptr<StringCoordinator> createStringCoordinator(const std::wstring& key,
                                                           const std::shared_ptr<ScreenContext>& context,
                                                           HWND ownerWindow, bool notifyPeers)
{
    auto coordinator = gui::controls::makeSharedOrThrow(new StringCoordinator(key, context, ownerWindow, notifyPeers));
    coordinator->setLocked(true);
    return coordinator;
}

}  // namespace gui::framework
