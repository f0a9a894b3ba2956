#pragma once
// The dialog's own holding area for "string" settings: values of held keys
// stay here until the dialog commits them to the host. One per dialog, made
// by the launcher; it lives as long as the dialog.

#include "gui/framework/HostUi.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace gui::framework {

class ContextValueStore {
public:
    explicit ContextValueStore(UiHost* uiHost) noexcept : uiHost_(uiHost) {}
    ContextValueStore(const ContextValueStore&) = delete;
    ContextValueStore& operator=(const ContextValueStore&) = delete;
    // Hands the record of the last record() call back to the host.
    virtual ~ContextValueStore();

    // Keeps value for a key the host knows as a "string" item; false (and
    // nothing kept) for any other key.
    virtual bool setString(const std::wstring& key, const std::wstring& value);
    // Keeps the item's default text and has the host reset the item; false
    // for keys that are no "string" item.
    virtual bool resetToDefault(const std::wstring& key);
    // The entries setString refused, in key order.
    virtual std::map<std::wstring, std::wstring> setStrings(const std::map<std::wstring, std::wstring>& values);
    // The keys resetToDefault refused, in list order.
    virtual std::vector<std::wstring> resetAllToDefault(const std::vector<std::wstring>& keys);
    // A copy of the host's record of a "string" key whose value text is the
    // dialog's own, unless the dialog has none yet or the host's value wins
    // (then the host's value, which the dialog keeps from now on). Null for a
    // key the host does not know as a "string" item. Valid until the next
    // call or the next change of a kept value.
    virtual const HostItem* record(const std::wstring& key);
    // Reads the host's values of the listed keys that the dialog keeps.
    virtual void refresh(const std::vector<std::wstring>& keys);
    // Hands the kept values of the listed keys to the host in one call.
    virtual bool commit(const std::vector<std::wstring>& keys);
    virtual void hold(const std::wstring& key);
    [[nodiscard]] virtual bool isHeld(const std::wstring& key) const;
    // In key order.
    [[nodiscard]] virtual std::vector<std::wstring> heldKeysList() const;

    // The kept value of a key, or null.
    [[nodiscard]] const std::wstring* keptValue(const std::wstring& key) const;

private:
    [[nodiscard]] HostFeatures* features() const;
    void releaseHeldRecord() noexcept;

    std::set<std::wstring> heldKeys_;
    std::map<std::wstring, std::wstring> values_;
    HostItem recordCopy_{};
    HostItem* hostItem_ = nullptr;
    UiHost* uiHost_;
};

// The item is a "string" item: its type word is exactly that.
[[nodiscard]] bool isStringItem(const HostItem& item) noexcept;
// The type word is exactly type; false for a missing word.
[[nodiscard]] bool hasType(const HostItem& item, const wchar_t* type) noexcept;

}  // namespace gui::framework
