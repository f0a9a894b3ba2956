// The balloon's message: reasons put into words line by line, with the
// display names of the settings and values they mention and the places of
// other settings in the dialogs.

#include "gui/layout/BalloonCoordinator.h"

#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "plugin/JsonStoreAccess.h"
#include "storage/LocalStorage.h"
#include "storage/TextUtils.h"

#include <algorithm>

namespace gui::layout {

namespace {

// The colons at which display names end: ASCII and full width.
constexpr const wchar_t* kNameEnd = L":\uFF1A";

// The first occurrence of the placeholder replaced by the text; the text
// unchanged without one.
std::wstring replaceFirst(std::wstring text, const std::wstring& placeholder, const std::wstring& replacement)
{
    // Without this check a missing placeholder would make replace throw, as npos lies past the
    // end. The inserted text is not searched again.
    const std::size_t at = text.find(placeholder);
    if (at != std::wstring::npos) {
        text.replace(at, placeholder.size(), replacement);
    }
    return text;
}

}  // namespace

// The name lookups below pass mode 0; composeMessageLines asks with mode 1 for the setting's own
// message.
std::wstring BalloonCoordinator::lookup(const std::wstring& key, std::uint32_t mode) const
{
    return gui::framework::hostWordingText(wordingSource_, key, mode);
}

std::wstring BalloonCoordinator::lookupChoice(const std::wstring& key, const std::wstring& value) const
{
    // A missing source or table gives an empty text, which valueDisplayName turns into the raw
    // value.
    gui::framework::HostWordingTable* wording = wordingSource_ ? wordingSource_->wording() : nullptr;
    return wording ? gui::framework::copyHostText(wording->text(key.c_str(), value.c_str(), 0)) : std::wstring();
}

std::wstring BalloonCoordinator::shortWording(const std::wstring& key) const
{
    // The "_detail" wording comes first, cut at its first colon, so "Duplex:" gives "Duplex". A
    // wording with nothing before the colon counts as missing and leads to the plain key's
    // wording.
    std::wstring text = storage::truncateAtAnyOf(lookup(key + L"_detail", 0), kNameEnd);
    if (text.empty()) {
        text = storage::truncateAtAnyOf(lookup(key, 0), kNameEnd);
    }
    return text;
}

std::wstring BalloonCoordinator::itemDisplayName(const std::wstring& key)
{
    const std::wstring text = shortWording(key);
    return text.empty() ? key : text;
}

std::wstring BalloonCoordinator::subjectDisplayName(const std::wstring& key)
{
    // The position text brings its own brackets, as in "[Layout]-[Duplex]", so only the short name
    // or the raw key is bracketed below.
    std::wstring text = prefixUiPosition(key);
    if (!text.empty()) {
        return text;
    }
    text = shortWording(key);
    return L"[" + (text.empty() ? key : text) + L"]";
}

std::wstring BalloonCoordinator::valueDisplayName(const std::wstring& key, const std::wstring& value)
{
    const std::wstring text = lookupChoice(key, value);
    return text.empty() ? value : text;
}

std::wstring BalloonCoordinator::prefixUiPosition(const std::wstring& key)
{
    // Until loadUiPositions has read them there are no positions, and the empty answer makes
    // subjectDisplayName use the short name.
    if (!positions_) {
        return {};
    }
    const std::vector<std::wstring> path = findFeaturePosition(*positions_, key);
    if (path.empty()) {
        return {};
    }
    const std::wstring own = findSubstituteParent(*positions_, screenName_);
    // The path is shown from the element after the current screen's own: with path A, B, C and own
    // B, only C is named. When own is not on the path, all of it is used; when own is the last
    // element, nothing is left and the answer is empty.
    auto from = std::find(path.begin(), path.end(), own);
    from = from == path.end() ? path.begin() : std::next(from);
    const std::vector<std::wstring>& hidden = positions_->hiddenUiNames;
    std::wstring text;
    for (auto element = from; element != path.end(); ++element) {
        if (std::find(hidden.begin(), hidden.end(), *element) != hidden.end()) {
            continue;
        }
        std::wstring name = lookup(*element + L"_detail", 0);
        if (name.empty()) {
            name = lookup(*element, 0);
        }
        name = name.empty() ? *element : storage::truncateAtAnyOf(name, kNameEnd);
        text += L"[" + name + L"]-";
    }
    // Each element leaves a trailing dash, so "[A]-[B]-" becomes "[A]-[B]". The text is empty when
    // every remaining element is hidden, and pop_back must not be called then.
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

void BalloonCoordinator::loadUiPositions()
{
    const std::wstring model = context_ ? context_->getStoreText() : std::wstring();
    // Positions belong to one model, so a different store text drops those that were read for the
    // previous one.
    if (model != modelName_) {
        positions_.reset();
    }
    // Tests the positions and not the name, so the first call reads them even when the model text
    // is empty. Later calls for the same model reuse them.
    if (!positions_ && localStorage_) {
        positions_ = std::make_shared<UiPositions>(readUiPositions(*localStorage_, model));
        modelName_ = model;
    }
}

std::wstring BalloonCoordinator::conditionText(BalloonCondition condition)
{
    // An on/off setting reads better as "is not" the other value.
    if (condition.equal && isOnOffItem(condition.subject)) {
        condition.equal = false;
        // "equal on" becomes "not equal off"; any value other than "on" turns into "on". The
        // condition was passed by value, so the caller's reason stays as it was.
        condition.value = condition.value == L"on" ? L"off" : L"on";
    }
    // The two trailing spaces separate conditions that composeMessageLines joins on one line.
    const std::wstring text =
        lookup(condition.equal ? L"balloon_condition_equal" : L"balloon_condition_notequal", 0) + L"  ";
    // Both placeholders are found in the wording itself, so that a display
    // name inserted for one is never taken for the other.
    struct Slot {
        std::size_t at;
        std::size_t length;
        std::wstring replacement;
    };
    std::vector<Slot> slots;
    if (const std::size_t at = text.find(L"[$sbj]"); at != std::wstring::npos) {
        // The length 6 covers the brackets of the placeholder too, because subjectDisplayName
        // supplies its own.
        slots.push_back({at, 6, subjectDisplayName(condition.subject)});
    }
    if (const std::size_t at = text.find(L"$obj"); at != std::wstring::npos) {
        slots.push_back({at, 4, valueDisplayName(condition.subject, condition.value)});
    }
    // A wording may name the value before the subject. The loop below needs ascending positions,
    // or slot.at - done would wrap round. In "If [$sbj] is $obj" the slots are at 3 and 13: "If "
    // is copied, done becomes 9, then " is " is copied and done becomes 17.
    std::sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) { return a.at < b.at; });
    std::wstring result;
    std::size_t done = 0;
    for (const Slot& slot : slots) {
        result += text.substr(done, slot.at - done) + slot.replacement;
        done = slot.at + slot.length;
    }
    return result + text.substr(done);
}

std::vector<std::wstring> BalloonCoordinator::composeMessageLines(const std::vector<BalloonReason>& reasons)
{
    std::vector<std::wstring> lines;
    const std::wstring custom = lookup(L"balloon_" + key_, 1);
    // A message written for the setting itself replaces all the reasons, and is given even when
    // there are none, but only while lookupKey_ is empty.
    if (lookupKey_.empty() && !custom.empty()) {
        lines.push_back(custom + L"\n");
        return lines;
    }
    if (reasons.empty()) {
        return lines;
    }
    // Has to come before the first conditionText, which reaches positions_ through
    // subjectDisplayName.
    loadUiPositions();
    for (const BalloonReason& reason : reasons) {
        // An empty subject means the reason concerns the whole setting; otherwise the subject is
        // one of its values and is named as such.
        const std::wstring item =
            reason.subject.empty() ? itemDisplayName(key_) : valueDisplayName(key_, reason.subject);
        lines.push_back(replaceFirst(lookup(L"balloon_reason", 0), L"$item", item));
        for (const BalloonConditionGroup& group : reason.groups) {
            std::wstring line = L"- ";
            for (const BalloonCondition& condition : group) {
                line += conditionText(condition);
            }
            lines.push_back(std::move(line));
        }
        if (reason.locked) {
            lines.push_back(lookup(itemLevel_ ? L"balloon_locked_item" : L"balloon_locked_element", 0));
        }
        // An empty line ends each reason. The one after the last reason is removed below, where
        // the early return for no reasons guarantees that there is a line to remove.
        lines.emplace_back();
    }
    lines.pop_back();
    return lines;
}

void BalloonCoordinator::composeBalloonMessage(const std::vector<BalloonReason>& reasons)
{
    const std::vector<std::wstring> lines = composeMessageLines(reasons);
    // The lines are stored before the command runs, so that it can find them in the pending value.
    // The command runs even when there are no lines or no storage.
    if (localStorage_) {
        static_cast<void>(plugin::setJsonStringArrayAtPath(localStorage_->pendingValue(), L".balloon_message", lines, {}));
    }
    if (command_) {
        command_->execute();
    }
}

}  // namespace gui::layout
