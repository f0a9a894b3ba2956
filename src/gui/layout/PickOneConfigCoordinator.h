#pragma once
// The coordinator of a list of texts that the layout gives or that a
// resource reference names ("temp:", "local:", "layout:"), shown one text a
// line through its value adapter (a TextLinesAdapter for the text
// enumeration). It holds no setting of the host: its current value lives in
// the coordinator, or behind a value reference when one is given.

#include "gui/framework/Coordinator.h"

#include <memory>
#include <string>
#include <vector>

namespace storage {
class LocalStorage;
}

namespace gui::controls {
class Component;
class ValueAdapter;
}  // namespace gui::controls

namespace gui::layout {

// The texts of the array a reference names: for "local:" and "layout:"
// (with or without a node) a stored document's, for "temp:" the store's
// in-memory document's. A reference of another kind, a missing store,
// document, node or array gives the empty list; elements that are no texts
// are left out.
[[nodiscard]] std::vector<std::wstring> readItemList(const std::shared_ptr<storage::LocalStorage>& storage,
                                                     const std::wstring& reference);

class PickOneConfigCoordinator : public gui::framework::Coordinator {
public:
    PickOneConfigCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context,
                             HWND ownerWindow, std::shared_ptr<storage::LocalStorage> storage,
                             std::vector<std::wstring> items, std::wstring itemsReference,
                             std::wstring valueReference, bool referWordings);

    // The fill: shows the whole GUI (unless it is "shortcut_share"), reads
    // the list from the items reference while it is empty, and hands every
    // text to the adapter: with refer-wordings each as a line of its own,
    // without it runs of one-line texts as one block and each line of a
    // multi-line text apart, keyed by their position.
    void onValueChanged() override;
    // The adapter's value (an index into the list without refer-wordings)
    // becomes the current value; only through a value reference does it go
    // further.
    void onAction() override;
    // The value reference's value, when it changed, is selected.
    void update() override;
    [[nodiscard]] std::wstring className() const override { return L"PickOneConfigCoordinator"; }
    // The first text of the list becomes the current value (nothing while
    // the list is empty).
    void onReset() override;

    // Each keeps the first one given; setWholeGui throws
    // std::invalid_argument "whole_gui is NULL." for null.
    virtual void setAdapter(const std::shared_ptr<gui::controls::ValueAdapter>& adapter);
    [[nodiscard]] virtual std::shared_ptr<gui::controls::ValueAdapter> getAdapter() const { return adapter_; }
    virtual void setWholeGui(const std::shared_ptr<gui::controls::Component>& component);

    [[nodiscard]] const std::vector<std::wstring>& items() const noexcept { return items_; }
    [[nodiscard]] const std::wstring& currentValue() const noexcept { return currentValue_; }

private:
    // The adapter's key of a value: the value itself with refer-wordings,
    // else the position of the first equal text ("0" when none is).
    [[nodiscard]] std::wstring selectionKey(const std::wstring& value) const;
    void select(const std::wstring& value);

    std::shared_ptr<gui::controls::ValueAdapter> adapter_;
    std::shared_ptr<gui::controls::Component> wholeGui_;
    std::wstring currentValue_;
    std::shared_ptr<storage::LocalStorage> storage_;
    std::wstring itemsReference_;
    std::wstring valueReference_;
    std::vector<std::wstring> items_;
    bool referWordings_;
};

// Both attached to the context. The first takes the texts themselves, the
// second the reference they are read from at the first fill.
[[nodiscard]] std::shared_ptr<PickOneConfigCoordinator>
createPickOneConfigCoordinator(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                               HWND ownerWindow, const std::shared_ptr<storage::LocalStorage>& storage,
                               const std::vector<std::wstring>& items, const std::wstring& valueReference,
                               bool referWordings);
[[nodiscard]] std::shared_ptr<PickOneConfigCoordinator>
createPickOneConfigCoordinator(const std::wstring& key, const std::shared_ptr<gui::framework::ScreenContext>& context,
                               HWND ownerWindow, const std::shared_ptr<storage::LocalStorage>& storage,
                               const std::wstring& itemsReference, const std::wstring& valueReference,
                               bool referWordings);

}  // namespace gui::layout
