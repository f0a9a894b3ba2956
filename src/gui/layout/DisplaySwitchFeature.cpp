/*
 * Translates the node's parameters into a DisplaySwitcher. It creates the switcher first, then
 * resolves each member to a control group and registers the pair, noting on the way whether a
 * group contains a table. This code itself shows or withdraws nothing; the switcher does that when
 * it updates.
 */
#include "gui/layout/DisplaySwitchFeature.h"

#include "gui/controls/Component.h"
#include "gui/layout/DisplaySwitcher.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout::Control {

namespace {

constexpr const wchar_t* kGroupPattern = L"Gui::.*";

// The group a member stands for; empty for a member without one. Asking
// for it builds the group's feature when it is not built yet.
std::shared_ptr<gui::controls::Component> groupOf(const std::shared_ptr<DI::Set::Hash>& members,
                                                  const std::wstring& value)
{
    std::shared_ptr<void> group = getDiContent(members, value, kGroupPattern);
    // The direct form is tried first, and only when it gives nothing is the member read as a hash.
    if (!group) {
        group = getDiContent(getDiHash(members, value), L"display", kGroupPattern);
    }
    return componentOfValue(group);
}

}  // namespace

void DisplaySwitch::build(const std::wstring& name, const ParameterHash& params)
{
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::wstring target = getDiString(params, L"target", L"DI::String", name);
    const std::shared_ptr<DI::Set::Hash> members = getDiHash(params, L"members");
    switcher_ = keep(createDisplaySwitcher(target, links->screenContext(), links->window));
    const std::shared_ptr<DisplaySwitcher>& switcher = switcher_;
    if (!members || !members->members()) {
        return;
    }
    for (const auto& member : *members->members()) {
        const std::shared_ptr<gui::controls::Component> group = groupOf(members, member.first);
        if (group && group->findCoordinator(L"TableCoordinator", L"")) {
            switcher->markTableMember();
        }
        // A null group is registered too: its value is then found and shows nothing, instead of
        // falling back to "@otherwise".
        switcher->addMember(member.first, group);
    }
}

}  // namespace gui::layout::Control
