/*
 * Keeps a list of texts and one current value, and moves that value between the value adapter and
 * a resource reference. onValueChanged fills the list and the adapter and has to run before
 * onAction can turn an index into a text of a list read by reference. onAction carries a pick
 * outwards to the reference, update carries a changed reference inwards to the adapter, and
 * onReset writes to both. These paths meet in items_ and currentValue_, and selectionKey turns a
 * value into the key the adapter knows.
 */
#include "gui/layout/PickOneConfigCoordinator.h"

#include "gui/controls/Component.h"
#include "gui/controls/SharedCreation.h"
#include "gui/controls/ValueAdapter.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenWindow.h"
#include "gui/layout/ResourceReference.h"
#include "plugin/JsonStoreAccess.h"
#include "storage/LocalStorage.h"
#include "storage/TextUtils.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace gui::layout {

namespace {

// The position a text of digits names; nullopt for anything else.
std::optional<std::size_t> indexOf(const std::wstring& text)
{
    // Nine digits at most keep the number below 1000000000, which fits a 32-bit unsigned long, so
    // std::stoul cannot throw for its range. "12" gives 12, while "-1", "1 " and a ten-digit text
    // give nullopt.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::stoul(text));
}

}  // namespace

std::vector<std::wstring> readItemList(const std::shared_ptr<storage::LocalStorage>& storage,
                                       const std::wstring& reference)
{
    std::wstring path;
    // The lookup leaves in path the way that still has to be followed inside the value it returns,
    // so it must run before path is used.
    const Json::Value* value = ResourceReferenceResolver(storage).findReferencedValue(reference, path);
    return value ? plugin::getJsonStringArrayAtPath(*value, path, {}) : std::vector<std::wstring>();
}

PickOneConfigCoordinator::PickOneConfigCoordinator(std::wstring key,
                                                   std::shared_ptr<gui::framework::ScreenContext> context,
                                                   HWND ownerWindow, std::shared_ptr<storage::LocalStorage> storage,
                                                   std::vector<std::wstring> items, std::wstring itemsReference,
                                                   std::wstring valueReference, bool referWordings)
    : Coordinator(std::move(key), std::move(context), ownerWindow, nullptr), storage_(std::move(storage)),
      itemsReference_(std::move(itemsReference)), valueReference_(std::move(valueReference)),
      items_(std::move(items)), referWordings_(referWordings)
{
}

void PickOneConfigCoordinator::onValueChanged()
{
    if (wholeGui_ && wholeGui_->getName() != L"shortcut_share") {
        wholeGui_->show();
    }
    // Returning here also skips the reading of the list, so items_ stays as it was until a fill
    // that finds an adapter.
    if (!adapter_) {
        return;
    }
    if (items_.empty()) {
        // Read again at every fill while it gives nothing.
        items_ = readItemList(storage_, itemsReference_);
    }
    // Each fill hands over the whole list again, so the choices of the fill before have to go
    // first or they would show twice.
    adapter_->clearChoices();
    if (referWordings_) {
        for (const std::wstring& text : items_) {
            adapter_->addChoiceByKey(text, false);
        }
    } else {
        std::size_t count = 0;
        std::wstring block;
        // Hands over the gathered one-line texts as one choice, keyed by the count reached so far:
        // "a" and "b" at the start of the list go out as "a\r\nb\r\n" with the key "2". An empty
        // block adds nothing, so two multi-line texts in a row leave no blank choice between them.
        const auto flush = [&] {
            if (!block.empty()) {
                adapter_->addChoice(std::to_wstring(count), block, false);
                block.clear();
            }
        };
        for (const std::wstring& text : items_) {
            if (text.find(L'\n') == std::wstring::npos) {
                block += text + L"\r\n";
                ++count;
                continue;
            }
            // The waiting block goes out before the parts of this text, which keeps the choices in
            // list order.
            flush();
            for (const std::wstring& part : storage::splitText(text, L"\n", true)) {
                adapter_->addChoice(std::to_wstring(count), part, false);
                ++count;
            }
        }
        // A run at the end of the list has no multi-line text after it to push it out.
        flush();
    }
    // Without a value reference the current value stays the coordinator's
    // own, and nothing is selected.
    if (!valueReference_.empty()) {
        // This has to follow the filling of items_: without refer-wordings, selectionKey looks the
        // value up there.
        const ResourceReferenceResolver references(storage_);
        currentValue_ = references.readResourceReference(valueReference_);
        adapter_->selectValue(selectionKey(currentValue_));
        references.writeResourceReference(valueReference_, currentValue_);
    }
}

void PickOneConfigCoordinator::onAction()
{
    if (!adapter_) {
        return;
    }
    std::wstring value = adapter_->getValue();
    if (!referWordings_) {
        // Without refer-wordings the adapter answers with a position in digits. In a list of three
        // texts "2" picks the last one, while "3" or an empty answer leaves the current value as
        // it is.
        const std::optional<std::size_t> index = indexOf(value);
        if (!index || *index >= items_.size()) {
            return;  // no text of the list
        }
        value = items_[*index];
    }
    // Picking the current value again ends here, so it causes neither a write nor a notification.
    if (value == currentValue_) {
        return;
    }
    currentValue_ = value;
    if (!valueReference_.empty()) {
        ResourceReferenceResolver(storage_).writeResourceReference(valueReference_, currentValue_);
        // The reference is written before the notifications, so whoever reads it in response finds
        // the new value. The owner window is told even when there is no context.
        if (context_) {
            context_->onChanged(false, false);
        }
        gui::framework::notifySheetChanged(ownerWindow_);
    }
}

void PickOneConfigCoordinator::update()
{
    if (valueReference_.empty() || !adapter_) {
        return;
    }
    // Runs only from the reference to the adapter: the new value is not written back, and neither
    // onChanged nor notifySheetChanged is called here.
    const std::wstring value = ResourceReferenceResolver(storage_).readResourceReference(valueReference_);
    if (value != currentValue_) {
        currentValue_ = value;
        select(currentValue_);
    }
}

void PickOneConfigCoordinator::onReset()
{
    // A list that comes from a reference is empty until the first fill with an adapter, so a reset
    // before that changes nothing.
    if (items_.empty() || items_.front() == currentValue_) {
        return;
    }
    currentValue_ = items_.front();
    // Unlike onAction, a reset writes the reference without calling onChanged or
    // notifySheetChanged.
    if (!valueReference_.empty()) {
        ResourceReferenceResolver(storage_).writeResourceReference(valueReference_, currentValue_);
    }
    select(currentValue_);
}

void PickOneConfigCoordinator::setAdapter(const std::shared_ptr<gui::controls::ValueAdapter>& adapter)
{
    if (!adapter_) {
        adapter_ = adapter;
    }
}

void PickOneConfigCoordinator::setWholeGui(const std::shared_ptr<gui::controls::Component>& component)
{
    // Tested before the check for an earlier component, so null throws even when wholeGui_ is
    // already set.
    if (!component) {
        throw std::invalid_argument("whole_gui is NULL.");
    }
    if (!wholeGui_) {
        wholeGui_ = component;
    }
}

std::wstring PickOneConfigCoordinator::selectionKey(const std::wstring& value) const
{
    if (referWordings_) {
        return value;
    }
    // For the list "a", "b", "b" the value "b" gives "1", and an unknown "z" gives "0". In the
    // second case the adapter is told to select the first key while currentValue_ keeps "z".
    const auto found = std::find(items_.begin(), items_.end(), value);
    return found == items_.end() ? L"0" : std::to_wstring(found - items_.begin());
}

void PickOneConfigCoordinator::select(const std::wstring& value)
{
    if (adapter_) {
        adapter_->selectValue(selectionKey(value));
    }
}

std::shared_ptr<PickOneConfigCoordinator>
createPickOneConfigCoordinator(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                               HWND ownerWindow, const std::shared_ptr<storage::LocalStorage>& storage,
                               const std::vector<std::wstring>& items, const std::wstring& valueReference,
                               bool referWordings)
{
    // The texts come ready, so onValueChanged turns to the empty items reference only when the
    // given list is empty too.
    auto coordinator = gui::controls::makeSharedOrThrow(new PickOneConfigCoordinator(
        key, context, ownerWindow, storage, items, std::wstring(), valueReference, referWordings));
    coordinator->attachToContext();
    return coordinator;
}

std::shared_ptr<PickOneConfigCoordinator>
createPickOneConfigCoordinator(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                               HWND ownerWindow, const std::shared_ptr<storage::LocalStorage>& storage,
                               const std::wstring& itemsReference, const std::wstring& valueReference,
                               bool referWordings)
{
    // The list starts empty: items() gives nothing until onValueChanged has run with an adapter
    // and found texts.
    auto coordinator = gui::controls::makeSharedOrThrow(new PickOneConfigCoordinator(
        key, context, ownerWindow, storage, {}, itemsReference, valueReference, referWordings));
    coordinator->attachToContext();
    return coordinator;
}

}  // namespace gui::layout
