#pragma once
// What a balloon icon stands for: why one setting cannot be changed. On
// every refresh of its context it names the setting in the icon's tooltip
// and shows the icon while the setting is constrained or locked (a
// value-aware coordinator also while one of the setting's choices is, or,
// with a value name, while that one choice is). A click collects the
// reasons from the setting's records, composes the message from the host's
// wording, stores its lines as a JSON array under ".balloon_message" of the
// local store's in-memory document and runs its command, which opens
// "dialog_balloon" over the screen.
//
// Reasons: an item that is locked outright, or whose active constraint
// alternatives hold conditions (the other setting and its value; skipped
// conditions left out), gives one reason; otherwise each such choice gives
// one. A message reads, per reason: the heading ("balloon_reason", "$item"
// the setting or the choice), one line "- " per alternative with each
// condition's wording ("balloon_condition_equal" or "_notequal", "[$sbj]"
// the other setting with its place in the dialogs, "$obj" its value) and
// two spaces after each, the locked wording when locked, then an empty line
// between reasons. A wording "balloon_" + key replaces all of it.
//
// Names and values from the host and the position documents are inserted as
// plain text: a name that holds "$obj" or "%" is shown as it stands.

#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/Coordinator.h"
#include "gui/layout/UiPositionFile.h"

#include <memory>
#include <string>
#include <vector>

namespace storage {
class LocalStorage;
}

namespace gui::controls {
class BalloonIconComponent;
}

namespace gui::layout {

struct BalloonCondition {
    bool equal = false;   // the operator is exactly "=="
    std::wstring subject;  // the other setting's key
    std::wstring value;    // its value
};
using BalloonConditionGroup = std::vector<BalloonCondition>;

struct BalloonReason {
    std::wstring subject;  // empty: the item itself; else the choice's name
    std::vector<BalloonConditionGroup> groups;
    bool locked = false;
};

class BalloonCoordinator : public gui::framework::Coordinator {
public:
    BalloonCoordinator(std::wstring itemName, std::wstring valueName,
                       std::shared_ptr<gui::framework::ScreenContext> context, HWND window,
                       gui::framework::UiHost* uiHost, std::shared_ptr<storage::LocalStorage> localStorage,
                       std::shared_ptr<gui::framework::CommandBindingBase> command, bool valueAware,
                       std::wstring screenName);

    // The tooltip: the setting's display name, a space and "tip_balloon".
    void onValueChanged() override { refreshTip(); }
    // The click: reasons, message, "dialog_balloon".
    void onAction() override;
    // Shows or hides the icon.
    void update() override;
    [[nodiscard]] std::wstring className() const override { return L"BalloonCoordinator"; }

    virtual void refreshTip();
    // Keeps the icon; empty is ignored.
    virtual void setIcon(const std::shared_ptr<gui::controls::BalloonIconComponent>& icon);
    // The key whose record gives the reasons; empty: the item's own.
    virtual void setLookupKey(const std::wstring& key);

    // Fills an empty list from the record of the lookup key.
    virtual void collectReasons(std::vector<BalloonReason>& reasons);
    virtual void collectItemReasons(std::vector<BalloonReason>& reasons, const gui::framework::HostItem& record);
    virtual void collectChoiceReasons(std::vector<BalloonReason>& reasons, const gui::framework::HostChoice* first);
    // The conditions of each active alternative; empty groups left out.
    [[nodiscard]] virtual std::vector<BalloonConditionGroup>
    collectConditions(const gui::framework::HostConstraint* first);

    // The message's lines for the reasons (loading the UI positions when
    // there are reasons to show).
    [[nodiscard]] virtual std::vector<std::wstring> composeMessageLines(const std::vector<BalloonReason>& reasons);
    // The lines stored under ".balloon_message" (replacing what was there),
    // then the command run.
    virtual void composeBalloonMessage(const std::vector<BalloonReason>& reasons);

    [[nodiscard]] virtual std::wstring itemDisplayName(const std::wstring& key);
    // The UI position of another setting, or its display name in brackets.
    [[nodiscard]] virtual std::wstring subjectDisplayName(const std::wstring& key);
    [[nodiscard]] virtual std::wstring valueDisplayName(const std::wstring& key, const std::wstring& value);
    // "[a]-[b]" for the path of the key seen from this screen; empty without
    // positions or a path.
    [[nodiscard]] virtual std::wstring prefixUiPosition(const std::wstring& key);
    // Reads the positions when none are loaded or the model changed.
    virtual void loadUiPositions();
    // A "pickone" setting of exactly two choices, each "on" or "off".
    [[nodiscard]] virtual bool isOnOffItem(const std::wstring& key);

    [[nodiscard]] bool isItemLevel() const noexcept { return itemLevel_; }
    [[nodiscard]] const std::wstring& valueName() const noexcept { return valueName_; }
    [[nodiscard]] bool isValueAware() const noexcept { return valueAware_; }
    [[nodiscard]] const std::shared_ptr<gui::controls::BalloonIconComponent>& icon() const noexcept { return icon_; }
    [[nodiscard]] const std::shared_ptr<UiPositions>& positions() const noexcept { return positions_; }

private:
    // The host's wording of the key; empty without a table or a text.
    [[nodiscard]] std::wstring lookup(const std::wstring& key, std::uint32_t mode) const;
    [[nodiscard]] std::wstring lookupChoice(const std::wstring& key, const std::wstring& value) const;
    // The detail wording, else the plain one, cut at the first colon.
    [[nodiscard]] std::wstring shortWording(const std::wstring& key) const;
    [[nodiscard]] std::wstring conditionText(BalloonCondition condition);

    bool itemLevel_ = true;
    std::wstring valueName_;
    std::wstring lookupKey_;
    std::shared_ptr<gui::controls::BalloonIconComponent> icon_;
    std::shared_ptr<storage::LocalStorage> localStorage_;
    std::shared_ptr<gui::framework::CommandBindingBase> command_;
    bool valueAware_;
    std::wstring screenName_;
    std::shared_ptr<UiPositions> positions_;
    std::wstring modelName_;
};

// Attached to the context; throw std::runtime_error "Bad Allocation" when
// the coordinator cannot be made.
[[nodiscard]] std::shared_ptr<BalloonCoordinator>
createBalloonCoordinator(const std::wstring& itemName, const std::shared_ptr<gui::framework::ScreenContext>& context,
                         HWND window, gui::framework::UiHost* uiHost,
                         const std::shared_ptr<storage::LocalStorage>& localStorage,
                         const std::shared_ptr<gui::framework::CommandBindingBase>& command, bool valueAware,
                         const std::wstring& screenName);
// Speaks for the one choice valueName; value-aware.
[[nodiscard]] std::shared_ptr<BalloonCoordinator>
createBalloonCoordinatorForValue(const std::wstring& itemName, const std::wstring& valueName,
                                 const std::shared_ptr<gui::framework::ScreenContext>& context, HWND window,
                                 gui::framework::UiHost* uiHost,
                                 const std::shared_ptr<storage::LocalStorage>& localStorage,
                                 const std::shared_ptr<gui::framework::CommandBindingBase>& command,
                                 const std::wstring& screenName);

}  // namespace gui::layout
