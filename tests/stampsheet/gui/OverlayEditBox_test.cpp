// The overlay edit box as its layout node builds it: one line 22 units
// high without "height", several lines with it (the style the node asks
// for has no horizontal scrolling of its own); masked by "mask" or by its
// name among the read-only store's private features; its own coordinator,
// a balloon and never an icon.

#include "OverlayDialogRun.h"
#include "gui/controls/ComponentHost.h"
#include "gui/controls/GuiContainer.h"
#include "stampsheet/gui/OverlayEditBoxFeature.h"

#include <gtest/gtest.h>

using namespace buildertest;

TEST(OverlayEditBox, LinesAndMaskFollowTheNodeAndThePrivateFeatures)
{
    testing_support::ComponentHost window(L"overlay edit boxes");
    DialogWorld world(L"overlay_edit_box");
    // The overlay dialogs' archive lists "stm_pin" as a private feature.
    world.store = storage::createLocalStorage(world.root.driver(), L"P1", overlaytest::overlayArchive(), {}, L"oeb");
    world.links->localStorageLink = world.store;
    world.links->window = window.window();
    const struct {
        const char* what;
        const wchar_t* name;
        std::vector<std::pair<std::wstring, ValuePtr>> keys;
        int height;
        std::uint32_t style;
        bool masked;
    } cases[] = {
        {"no height: one line", L"stm_namestring", {}, 22, 0, false},
        {"a height: several lines", L"stm_filepath", {{L"height", integer(40)}}, 40, 0x1044, false},
        {"mask", L"stm_namestring", {{L"mask", flag(true)}}, 22, 0, true},
        {"a private feature whatever mask says", L"stm_pin", {{L"mask", flag(false)}}, 22, 0, true},
        {"mask as a text reads as false", L"stm_namestring", {{L"mask", text(L"true")}}, 22, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto params = world.withScreen({{L"x", integer(10)}, {L"y", integer(20)}, {L"width", integer(150)}});
        for (const auto& [key, value] : c.keys) {
            params->set(value, key);
        }
        const auto feature = stampsheet::gui::Gui::StpShtEditBox::Feature::create(c.name, params);
        const auto container = resultOf(feature);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(classesOf(container), (std::vector<std::wstring>{L"EditBoxComponent", L"BalloonIconComponent"}))
            << "no icon";
        EXPECT_NE(container->findCoordinator(L"StampSheetEditBoxCoordinator", L""), nullptr);
        const auto box = container->children().front();
        EXPECT_EQ(rectOf(*box), pixels(10, 20, 150, c.height));
        EXPECT_EQ(box->rect().style, c.style);
        container->realize();
        const HWND edit = box->getHwnd();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ((GetWindowLongPtrW(edit, GWL_STYLE) & (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN)),
                  c.style == 0 ? 0 : ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN);
        EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), c.masked ? L'*' : 0);
    }
}
