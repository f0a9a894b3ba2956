#pragma once
// A two-state setting ("off" / "on", or the words a layout gives) shown in a
// check box: the list coordinator's choices are ignored, the chosen value
// is the word of the box's state, and selectNext flips the box.

#include "gui/controls/ValueAdapter.h"

#include <memory>
#include <string>

namespace gui::controls {

// What the adapter needs of its box: the check box component implements it.
// The state lives in the control; check and uncheck tell no coordinator,
// toggle does (as a click would).
class TwoStateBox {
public:
    [[nodiscard]] virtual bool isChecked() = 0;
    virtual void check() = 0;
    virtual void uncheck() = 0;
    virtual void toggle() = 0;

protected:
    // Never deleted through this interface: the box's owners hold it as
    // the component it is.
    ~TwoStateBox() = default;
};

class TwoStateAdapter final : public ValueAdapter {
public:
    // An empty word becomes "off" or "on".
    TwoStateAdapter(std::shared_ptr<TwoStateBox> box, std::wstring offWord, std::wstring onWord);

    void clearChoices() override {}
    void addChoice(const std::wstring&, const std::wstring&, bool) override {}
    void addChoiceByKey(const std::wstring&, bool) override {}
    // Checks the box for the on-word, unchecks it for the off-word, only
    // when that changes it; other words leave it as it is.
    void selectValue(const std::wstring& value) override;
    // The on-word when checked; otherwise (and without a box) the off-word.
    [[nodiscard]] std::wstring getValue() override;
    void selectNext() override;

    [[nodiscard]] const std::wstring& offWord() const noexcept { return offWord_; }
    [[nodiscard]] const std::wstring& onWord() const noexcept { return onWord_; }

private:
    std::shared_ptr<TwoStateBox> box_;
    std::wstring offWord_;
    std::wstring onWord_;
};

}  // namespace gui::controls
