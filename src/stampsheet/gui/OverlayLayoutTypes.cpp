/*
 * Ties the type names found in the overlay dialogs' layouts to the functions that create their
 * features, and enters them in a layout module source. One table feeds both the list of names and
 * the registration, so the two agree in content and order. Once the features are in, two
 * coordinator creators follow, each for a type that the table also holds.
 */
#include "stampsheet/gui/OverlayLayoutTypes.h"

#include "gui/layout/CoordinatorCreator.h"
#include "gui/layout/DialogScreenFeature.h"
#include "gui/layout/DisplaySwitchFeature.h"
#include "gui/layout/EditBoxFeature.h"
#include "gui/layout/GroupBoxFeature.h"
#include "gui/layout/ImageFeature.h"
#include "gui/layout/LayoutModuleSource.h"
#include "gui/layout/LineFeature.h"
#include "gui/layout/PickOneFeatures.h"
#include "gui/layout/PushButtonFeatures.h"
#include "gui/layout/SpinBoxFeature.h"
#include "gui/layout/TextEnumerateFeature.h"
#include "stampsheet/gui/NameListFeatures.h"
#include "stampsheet/gui/OverlayButtonFeatures.h"
#include "stampsheet/gui/OverlayEditBoxFeature.h"
#include "stampsheet/gui/StampSheetNamelistCoordinator.h"

#include <iterator>

namespace stampsheet::gui {

namespace {

namespace Layout = ::gui::layout::Gui;

// A new type needs only a row in the table below to be both listed and registered. The name has to
// match the layout's spelling.
struct LayoutType {
    const wchar_t* name;
    ::gui::layout::FeatureCreateFunction create;
};

// The order is the registration order.
const LayoutType kLayoutTypes[] = {
    {L"Gui::ComboBox::Feature", &Layout::ComboBox::Feature::create},
    {L"Gui::RadioButtons::Feature", &Layout::RadioButtons::Feature::create},
    {L"Gui::CheckBox::Feature", &Layout::CheckBox::Feature::create},
    {L"Gui::EditBox::Feature", &Layout::EditBox::Feature::create},
    // Spelled so in every layout.
    {L"Gui::EditBox::FoderRefer::Feature", &Layout::EditBox::FoderRefer::Feature::create},
    {L"Gui::SpinBox::Feature", &Layout::SpinBox::Feature::create},
    {L"Gui::Image", &Layout::Image::create},
    {L"Gui::Line", &Layout::Line::create},
    {L"Gui::GroupBox", &Layout::GroupBox::create},
    {L"Screen::Dialog", &::gui::layout::DialogScreenFeature::create},
    {L"Gui::PushButton::Pure", &Layout::PushButton::Pure::create},
    {L"Gui::PushButton::Ok", &Layout::PushButton::Ok::create},
    {L"Gui::PushButton::Cancel", &Layout::PushButton::Cancel::create},
    {L"Gui::PushButton::Help", &Layout::PushButton::Help::create},
    {L"Gui::Text::Util::Enumerate", &Layout::Text::Util::Enumerate::create},
    {L"Control::DisplaySwitch", &::gui::layout::Control::DisplaySwitch::create},
    {L"Gui::StpShtNameList::Feature", &Gui::StpShtNameList::Feature::create},
    {L"Gui::PushButton::StpShtAdd", &Gui::PushButton::StpShtAdd::create},
    {L"Gui::PushButton::StpShtDelete", &Gui::PushButton::StpShtDelete::create},
    {L"Gui::PushButton::StpShtUpdate", &Gui::PushButton::StpShtUpdate::create},
    {L"Gui::StpShtEditBox::Feature", &Gui::StpShtEditBox::Feature::create},
    {L"Gui::StpShtNameList::Refer", &Gui::StpShtNameList::Refer::create},
};

}  // namespace

const std::vector<std::wstring>& stampSheetLayoutTypes()
{
    // Filled on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it. The first element is "Gui::ComboBox::Feature", the last
    // "Gui::StpShtNameList::Refer".
    static const std::vector<std::wstring> names = [] {
        std::vector<std::wstring> all;
        for (const LayoutType& type : kLayoutTypes) {
            all.emplace_back(type.name);
        }
        return all;
    }();
    return names;
}

void registerStampSheetComponents(const std::shared_ptr<::gui::layout::LayoutModuleSource>& source)
{
    // A null source is accepted and simply gets nothing.
    if (!source) {
        return;
    }
    for (const LayoutType& type : kLayoutTypes) {
        source->registerFeature(type.name, type.create);
    }
    // Both creators are registered as "refer" and differ in the type name. This one carries
    // browseOverlayFile, a member of the same coordinator class that the list feature builds.
    source->registerCoordinatorCreator(
        L"Gui::StpShtNameList::Feature", L"refer",
        std::make_shared<::gui::layout::CoordinatorCreator<StampSheetNamelistCoordinator>>(
            &StampSheetNamelistCoordinator::browseOverlayFile, L"StampSheetNamelistCoordinator"));
    // The type name repeats the table's "FoderRefer" spelling; changing it in one place only would
    // part the creator from its feature.
    source->registerCoordinatorCreator(
        L"Gui::EditBox::FoderRefer::Feature", L"refer",
        std::make_shared<Layout::EditBox::FoderRefer::ReferCreator>());
}

}  // namespace stampsheet::gui
