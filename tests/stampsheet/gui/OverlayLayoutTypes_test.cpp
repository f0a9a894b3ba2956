// The layout types the plug-in's dialogs may use, as registered in a
// dialog's repository: the table's names (one of them spelled as the
// layouts spell it), a type outside it left unbuilt, a registration made
// before kept, the two "refer" roles and no other, and the plug-in's own
// types stopping without a context as every builder does.

#include "gui/layout/BuilderTestSupport.h"
#include "gui/layout/FeatureRegistry.h"
#include "gui/layout/LayoutModuleSource.h"
#include "stampsheet/gui/NameListFeatures.h"
#include "stampsheet/gui/OverlayButtonFeatures.h"
#include "stampsheet/gui/OverlayEditBoxFeature.h"
#include "stampsheet/gui/OverlayLayoutTypes.h"

#include <gtest/gtest.h>

namespace {

namespace Gui = stampsheet::gui::Gui;
using gui::layout::LayoutModuleSource;

// Serves only as a recognisable address: the test compares the registered pointer with it and does
// not call it. Its signature has to match that of a feature creator.
std::shared_ptr<gui::layout::Feature> firstComer(const std::wstring&, const gui::layout::ParameterHash&)
{
    return nullptr;
}

}  // namespace

// Checks the table first, then what registering it does to a repository that already holds one of
// its types, and last the lookups that must find nothing.
TEST(OverlayLayoutTypes, TheTableIsRegisteredAndNothingElse)
{
    const std::vector<std::wstring> expected{
        L"Gui::ComboBox::Feature",       L"Gui::RadioButtons::Feature",   L"Gui::CheckBox::Feature",
        L"Gui::EditBox::Feature",        L"Gui::EditBox::FoderRefer::Feature", L"Gui::SpinBox::Feature",
        L"Gui::Image",                   L"Gui::Line",                    L"Gui::GroupBox",
        L"Screen::Dialog",               L"Gui::PushButton::Pure",        L"Gui::PushButton::Ok",
        L"Gui::PushButton::Cancel",      L"Gui::PushButton::Help",        L"Gui::Text::Util::Enumerate",
        L"Control::DisplaySwitch",       L"Gui::StpShtNameList::Feature", L"Gui::PushButton::StpShtAdd",
        L"Gui::PushButton::StpShtDelete", L"Gui::PushButton::StpShtUpdate", L"Gui::StpShtEditBox::Feature",
        L"Gui::StpShtNameList::Refer"};
    // Compares order as well as content, so a type added to the table, removed or moved needs the
    // same change in the expected list.
    EXPECT_EQ(stampsheet::gui::stampSheetLayoutTypes(), expected);

    // No store is needed, since the test loads no layout module and uses only the repository's
    // registry.
    const auto source = std::make_shared<LayoutModuleSource>(nullptr, L"layout");
    // Registered earlier, for instance by a test double: kept.
    source->registerFeature(L"Gui::ComboBox::Feature", &firstComer);
    // Has to follow the registration of firstComer. The other way round, the test would not show
    // that an existing creator survives.
    stampsheet::gui::registerStampSheetComponents(source);
    const auto& registry = *source->registry();
    for (const std::wstring& type : expected) {
        EXPECT_NE(registry.findCreator(type), nullptr) << testing::PrintToString(type);
    }
    EXPECT_EQ(registry.findCreator(L"Gui::ComboBox::Feature"), &firstComer);
    EXPECT_EQ(registry.findCreator(L"Gui::StpShtEditBox::Feature"), &Gui::StpShtEditBox::Feature::create);
    // Near misses of registered names: the regular spelling of FoderRefer, a pattern that would
    // match the push buttons, and gui::image in lower case. Lookup must therefore be exact, with
    // no pattern matching and no folding of case.
    for (const wchar_t* outside : {L"Gui::EditBox::Range::Feature", L"Gui::EditBox::FolderRefer::Feature",
                                   L"Gui::PushButton::.*", L"gui::image"}) {
        EXPECT_EQ(registry.findCreator(outside), nullptr) << testing::PrintToString(outside);
    }

    // Coordinator creators are found by type and role together. Being registered as a type does
    // not bring the role along, as the loop below shows with four types from the same table.
    EXPECT_NE(registry.findCoordinatorCreator(L"Gui::StpShtNameList::Feature", L"refer"), nullptr);
    EXPECT_NE(registry.findCoordinatorCreator(L"Gui::EditBox::FoderRefer::Feature", L"refer"), nullptr);
    for (const wchar_t* other : {L"Gui::EditBox::Feature", L"Gui::StpShtNameList::Refer", L"Gui::StpShtEditBox::Feature",
                                 L"Gui::PushButton::Pure"}) {
        EXPECT_EQ(registry.findCoordinatorCreator(other, L"refer"), nullptr) << testing::PrintToString(other);
    }
    // The reverse case: a type that has the "refer" role must not answer for another role name.
    EXPECT_EQ(registry.findCoordinatorCreator(L"Gui::StpShtNameList::Feature", L"browse"), nullptr);

    // A null repository has to be tolerated. Nothing is compared here; the check is that the call
    // returns.
    stampsheet::gui::registerStampSheetComponents(nullptr);
}

// These six are the StpSht entries of the table above. A new type of that kind needs a row here as
// well, because this list is written out by hand and not derived from the table.
TEST(OverlayLayoutTypes, ThePlugInsOwnTypesStopWithoutAContext)
{
    buildertest::expectEveryTypeStopsWithoutAContext({
        {"Gui::StpShtNameList::Feature", &Gui::StpShtNameList::Feature::create},
        {"Gui::StpShtNameList::Refer", &Gui::StpShtNameList::Refer::create},
        {"Gui::StpShtEditBox::Feature", &Gui::StpShtEditBox::Feature::create},
        {"Gui::PushButton::StpShtAdd", &Gui::PushButton::StpShtAdd::create},
        {"Gui::PushButton::StpShtUpdate", &Gui::PushButton::StpShtUpdate::create},
        {"Gui::PushButton::StpShtDelete", &Gui::PushButton::StpShtDelete::create},
    });
}
