/*
 * Builds the three controls for a setting that takes one of several values. Each build follows the
 * same path: a container with label and children, a coordinator, the control, its value adapter,
 * then balloon and icon, with the container as the result. The order matters, because the control
 * is created with the coordinator, the adapter with the control, and the icon with the adapter the
 * coordinator then holds. So attachAdapter has to come before buildIcon, which would otherwise be
 * given a null adapter.
 */
#include "gui/layout/PickOneFeatures.h"

#include "gui/controls/BalloonIconComponent.h"
#include "gui/controls/ComboBoxAdapter.h"
#include "gui/controls/ComboBoxComponent.h"
#include "gui/controls/RadioButtonContainer.h"
#include "gui/controls/RadioButtonsAdapter.h"
#include "gui/controls/SharedCreation.h"
#include "gui/controls/TwoStateAdapter.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "gui/framework/HostChoices.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"
#include "gui/layout/BalloonBuilder.h"
#include "gui/layout/IconBuilding.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/PickOneCoordinator.h"
#include "gui/layout/ScreenParameters.h"

#include <map>
#include <vector>

namespace gui::layout::Gui {

using gui::framework::ControlRect;
using gui::framework::ScreenLinks;

namespace {

constexpr std::int32_t kComboHeight = 22;

std::int32_t integerOf(const ParameterHash& params, const wchar_t* key, std::int32_t fallback)
{
    return getDiInteger(params, key, L"DI::Integer", fallback);
}

// The host's wording of one value of the setting; empty without one.
std::wstring choiceWording(const ScreenLinks& links, const std::wstring& setting, const std::wstring& value)
{
    gui::framework::HostWordingTable* wording = links.uiHost ? links.uiHost->wording() : nullptr;
    return wording ? gui::framework::copyHostText(wording->text(setting.c_str(), value.c_str(), 0)) : std::wstring();
}

// The names of the setting's choices now, in the record's order; none
// without a "pickone" record. Copied: building reaches the context again.
std::vector<std::wstring> currentChoices(const ScreenLinks& links, const std::wstring& name)
{
    std::vector<std::wstring> names;
    // Held in a local so that the context, which owns the record, outlives the reading of item.
    const auto context = links.screenContext();
    const gui::framework::HostItem* item = context ? context->getItem(name) : nullptr;
    if (item) {
        for (const gui::framework::HostChoice* choice : gui::framework::choicesOf(*item)) {
            names.push_back(gui::framework::copyHostText(choice->name));
        }
    }
    return names;
}

}  // namespace

// Works in two passes: the first turns the layout's members into places, the second goes through
// the choices the setting has now and makes a button for each one that has a place.
void RadioButtons::Feature::build(const std::wstring& name, const ParameterHash& params)
{
    const ControlRect rect = getDiRect(params);
    const std::shared_ptr<ScreenLinks> links = requireScreenLinks(params);
    const std::shared_ptr<gui::controls::GuiContainer> container =
        buildLabelAndChildren(*this, params, name, rect, gui::controls::ContainerKind::groupBox);
    const std::shared_ptr<PickOneCoordinator> coordinator =
        keep(createPickOneCoordinator(name, links->screenContext(), links->window));
    const std::shared_ptr<gui::controls::RadioButtonContainer> radio = keep(gui::controls::createRadioButtonContainer(
        name, rect, links->window, coordinator, links->idPool(), links->uiHost));
    container->addChild(radio);
    coordinator->attachAdapter(keep(gui::controls::createShared<gui::controls::RadioButtonsAdapter>(radio)));
    coordinator->setWholeGui(container);

    // Each member below the one before unless it says where; one that stays
    // where the one before is has no place of its own.
    std::map<std::wstring, ControlRect> places;
    // Starts at the corner of the group with its width. A first member that names neither "x" nor
    // "y" therefore counts as staying where the one before is.
    ControlRect previous(rect.x, rect.y, rect.width, 0);
    if (const std::shared_ptr<DI::Set::Hash> members = getDiHash(params, L"members"); members && members->members()) {
        for (const auto& member : *members->members()) {
            const std::wstring& key = member.first;
            const std::shared_ptr<DI::Set::Hash> place = getDiHash(members, key);
            // A value the member leaves out comes from the member before. With the group at x 10,
            // y 20 and width 200, a first member with x 18 and y 36 gets (18, 36, 200), and a
            // second with only y 52 gets (18, 52, 200). The height is not handed on: it is
            // measured for each member from the wording of the choice its key names.
            const ControlRect here(integerOf(place, L"x", previous.x), integerOf(place, L"y", previous.y),
                                   integerOf(place, L"width", previous.width),
                                   textHeightOf(choiceWording(*links, name, key)));
            // Only the position counts: a member that changes nothing but "width" gets no place.
            if (here.x != previous.x || here.y != previous.y) {
                places[key] = here;
            }
            // Done for members without a place too, so a width given by such a member still passes
            // to the next one.
            previous = here;
        }
    }
    // The buttons follow the order of the record, not that of the layout. A member whose key is no
    // current choice gets no button, and neither does a choice without a place.
    for (const std::wstring& choice : currentChoices(*links, name)) {
        const auto place = places.find(choice);
        if (place == places.end()) {
            continue;
        }
        const ControlRect& at = place->second;
        radio->addButton(choice, at.x, at.y, at.width, at.height);
        container->addChild(buildBalloon(*this, params, at, -2, true, name, choice));
    }
    container->addChild(buildIcon(*this, params, name, coordinator->getAdapter()));
    setResult(std::static_pointer_cast<gui::controls::Component>(container));
}

void ComboBox::Feature::build(const std::wstring& name, const ParameterHash& params)
{
    const ControlRect rect = getDiRect(params, kComboHeight);
    const std::shared_ptr<ScreenLinks> links = requireScreenLinks(params);
    // The container is the caption here, so it takes the rectangle computed for the label, while
    // the combo box itself takes rect. The radio buttons differ in this: their container is the
    // frame and takes the full rectangle.
    const std::shared_ptr<gui::controls::GuiContainer> container = buildLabelAndChildren(
        *this, params, name, computeLabelRect(params, name, rect), gui::controls::ContainerKind::caption);
    const std::shared_ptr<PickOneCoordinator> coordinator =
        keep(createPickOneCoordinator(name, links->screenContext(), links->window));
    // With an icon of its own the list shows no images of its values.
    const std::shared_ptr<storage::LocalStorage> images =
        getDiHash(params, L"icon") ? nullptr : links->localStorage();
    const std::shared_ptr<gui::controls::ComboBoxComponent> combo = keep(gui::controls::createComboBoxComponent(
        name, rect, links->window, coordinator, links->idPool(), links->uiHost, images, links->rightToLeft));
    container->addChild(combo);
    coordinator->attachAdapter(keep(gui::controls::createShared<gui::controls::ComboBoxAdapter>(combo)));
    coordinator->setWholeGui(container);
    const std::shared_ptr<gui::controls::Component> balloon = buildBalloon(*this, params, rect, 2, true, name, L"");
    // The static cast is unchecked: it relies on buildBalloon giving a BalloonIconComponent
    // whenever the parameters hold no "balloon" hash. A change to what buildBalloon returns in
    // that case has to be matched here.
    if (balloon && !getDiHash(params, L"balloon")) {
        std::static_pointer_cast<gui::controls::BalloonIconComponent>(balloon)->attachTarget(combo);
    }
    container->addChild(balloon);
    container->addChild(buildIcon(*this, params, name, coordinator->getAdapter()));
    setResult(std::static_pointer_cast<gui::controls::Component>(container));
}

void CheckBox::Feature::build(const std::wstring& name, const ParameterHash& params)
{
    const std::shared_ptr<ScreenLinks> links = requireScreenLinks(params);
    // A caption of several lines is as high as its lines need, and drawn on
    // them: without BS_MULTILINE a button draws its text on one line, line
    // feeds and all.
    const std::int32_t height = textHeightOf(plainWording(links.get(), name));
    // The height of an empty text serves as the measure of one line. A caption that needs more
    // than that gets BS_MULTILINE, and one that fits on a single line gets no extra style.
    const ControlRect rect = getDiRect(params, height, height > textHeightOf(L"") ? BS_MULTILINE : 0);
    // The button draws the caption itself, so the label's container gets a default rectangle
    // instead of a place beside the box.
    const std::shared_ptr<gui::controls::GuiContainer> container =
        buildLabelAndChildren(*this, params, name, ControlRect(), gui::controls::ContainerKind::caption);
    const std::shared_ptr<PickOneCoordinator> coordinator =
        keep(createPickOneCoordinator(name, links->screenContext(), links->window));
    const std::shared_ptr<gui::controls::TwoStateButtonComponent> box =
        keep(gui::controls::createTwoStateButtonComponent(name, rect, links->window, coordinator, links->idPool(),
                                                          links->uiHost));
    container->addChild(box);
    // The adapter takes "off" and "on" for empty words.
    coordinator->attachAdapter(keep(gui::controls::createShared<gui::controls::TwoStateAdapter>(
        box, getDiString(params, L"pickone_name_off", L"DI::String", L""),
        getDiString(params, L"pickone_name_on", L"DI::String", L""))));
    coordinator->setWholeGui(container);
    container->addChild(buildBalloon(*this, params, rect, -2, true, name, L""));
    container->addChild(buildIcon(*this, params, name, coordinator->getAdapter()));
    setResult(std::static_pointer_cast<gui::controls::Component>(container));
}

}  // namespace gui::layout::Gui
