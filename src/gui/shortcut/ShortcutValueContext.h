#pragma once
// What the presets need of a screen's value context: the current values of
// the settings that presets cover, and setting many of them at once. The
// screen's ScreenContext answers these four; the presets hold it only
// through this interface, so that they know nothing of dialogs.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gui::shortcut {

using ShortcutValues = std::map<std::wstring, std::wstring>;

namespace Shortcut {

class ValueContext {
public:
    virtual ~ValueContext() = default;

    // The value text of the key's value record (ScreenContext::getValue);
    // none when the dialog knows no such setting.
    [[nodiscard]] virtual std::optional<std::wstring> valueText(const std::wstring& key) = 0;
    // The key's current text when its variant holds a wide string
    // (ScreenContext::getValueVariantB); none when the context holds no item
    // for the key, or the variant holds no string or a null one.
    [[nodiscard]] virtual std::optional<std::wstring> currentText(const std::wstring& key) = 0;
    // ScreenContext::setValueMap.
    virtual void setValueMap(const ShortcutValues& values, bool flag) = 0;
    // ScreenContext::setValueList: called with the feature keys when the
    // "default" entry is applied.
    virtual void setValueList(const std::vector<std::wstring>& keys) = 0;
};

}  // namespace Shortcut

}  // namespace gui::shortcut
