#pragma once
// A screen's values as the presets see them: whoever offers presets on a
// screen makes its preset service over the dialog's ScreenContext through
// this adapter, so that the presets read and set the same values the
// screen's coordinators do.
//   valueText    the text of the key's item record; none without a record
//                (a record without a value text gives the empty text);
//   currentText  the key's current value text; none when the dialog has no
//                value for the key;
//   setValueMap  ScreenContext::setValueMap;
//   setValueList the keys back to their defaults (ScreenContext::resetValues),
//                as applying the "default" preset needs.
// Dialog thread only; the context's exceptions pass to the caller.

#include "gui/shortcut/ShortcutValueContext.h"

#include <memory>

namespace gui::framework {

class ScreenContext;

class ScreenContextValues final : public gui::shortcut::Shortcut::ValueContext {
public:
    // Throws std::invalid_argument "context is NULL" for null.
    explicit ScreenContextValues(std::shared_ptr<ScreenContext> context);

    [[nodiscard]] std::optional<std::wstring> valueText(const std::wstring& key) override;
    [[nodiscard]] std::optional<std::wstring> currentText(const std::wstring& key) override;
    void setValueMap(const gui::shortcut::ShortcutValues& values, bool flag) override;
    void setValueList(const std::vector<std::wstring>& keys) override;

    [[nodiscard]] const std::shared_ptr<ScreenContext>& context() const noexcept { return context_; }

private:
    std::shared_ptr<ScreenContext> context_;
};

}  // namespace gui::framework
