/*
 * Turns a preset kind and the user's restriction into one of three fixed permission sets, and
 * gives the names that go with each kind. Both lookups check the kind first, so an unknown one
 * throws before it can index the names or reach the switch's default.
 */
#include "gui/shortcut/ShortcutAuth.h"

#include "plugin/CheckedShared.h"

#include <stdexcept>

namespace gui::shortcut {

namespace {

// The values stand in the order create, read, change, remove.
constexpr ShortcutPermissions kAll{true, true, true, true};
constexpr ShortcutPermissions kReadOnly{false, true, false, false};
constexpr ShortcutPermissions kAllButCreate{false, true, true, true};

void requireKnownKind(std::uint32_t kind)
{
    if (kind > ePERSONAL) {
        throw std::invalid_argument("Shortcut::Auth::get() require eFACTORY or eSHARED or ePERSONAL");
    }
}

}  // namespace

const std::wstring& shortcutKindName(std::uint32_t kind)
{
    // The order must follow the ShortcutKind values, which serve as the index. The array is static
    // because a reference to an element is returned.
    static const std::wstring names[] = {L"factory", L"shared", L"personal"};
    requireKnownKind(kind);
    return names[kind];
}

std::wstring shortcutListMember(std::uint32_t kind)
{
    return shortcutKindName(kind) + L"_shortcuts";
}

ShortcutPermissions Shortcut::Auth::get(std::uint32_t kind) const
{
    requireKnownKind(kind);
    const bool isRestricted = restricted != 0 && overrideFlag == 0;
    switch (kind) {
    case eFACTORY:
        return kReadOnly;
    case eSHARED:
        return isRestricted ? kReadOnly : kAll;
    default:
        // Only ePERSONAL gets here. With restricted 1, overrideFlag 0 and usersMayRegister 0 the
        // user can change and remove presets but not add one; usersMayRegister 1 gives every
        // right.
        return isRestricted && usersMayRegister == 0 ? kAllButCreate : kAll;
    }
}

std::shared_ptr<Shortcut::Auth> makeShortcutAuth(std::uint32_t restricted, std::uint8_t usersMayRegister)
{
    auto auth = plugin::makeCheckedShared<Shortcut::Auth>();
    auth->restricted = restricted;
    auth->usersMayRegister = usersMayRegister;
    return auth;
}

}  // namespace gui::shortcut
