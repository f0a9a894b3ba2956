// The overlay dialog's test layouts as real dialogs: every node of the
// plug-in's types built where its layout puts it and an unknown type left
// out, the overlay list linked to the buttons in both forms of the link
// pass, the edit boxes' lines and mask, the buttons' balloon modes, and the
// list's "refer" role browsing for the form file.

#include "OverlayDialogRun.h"
#include "gui/controls/GuiContainer.h"
#include "stampsheet/gui/StampSheetNamelistCoordinator.h"
#include "support/FileDialogScript.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

using namespace testing_support;
using overlaytest::OverlayDialogs;
using stampsheet::gui::StampSheetNamelistCoordinator;
using Names = std::vector<std::wstring>;

namespace key = plugin::entry_key;

// Yields null both when the dialog has no root object yet and when the coordinator found is absent
// or of another class, so each caller asserts the result inside the dialog's loop before using it.
std::shared_ptr<StampSheetNamelistCoordinator> listOf(gui::framework::Screen& dialog)
{
    const auto root = dialog.rootObject();
    return root ? std::dynamic_pointer_cast<StampSheetNamelistCoordinator>(
                      root->findCoordinator(L"StampSheetNamelistCoordinator", L""))
                : nullptr;
}

// The names come in the order the link table iterates. The tests compare the whole sequence, so an
// extra link fails them just as a missing one does.
Names linkedNames(const StampSheetNamelistCoordinator& list)
{
    Names names;
    for (const auto& linked : list.linkedComponents()) {
        names.push_back(linked.first);
    }
    return names;
}

// The container a button node's feature made: its caption, the button and
// its balloon.
std::shared_ptr<gui::controls::Component> buttonArea(gui::framework::Screen& dialog, const std::wstring& name)
{
    // The root object is dereferenced unchecked. Call this only after listOf has returned a list,
    // which proves that there is a root.
    return dialog.rootObject()->findComponent(L"GuiContainer", name);
}

// A null area, or one that is not a GuiContainer, gives an empty list, so a missing button fails
// the comparison instead of crashing. The children keep their order, which the expected lists rely
// on.
Names childClasses(const std::shared_ptr<gui::controls::Component>& area)
{
    Names names;
    if (const auto container = std::dynamic_pointer_cast<gui::controls::GuiContainer>(area)) {
        for (const auto& child : container->children()) {
            names.push_back(child->className());
        }
    }
    return names;
}

std::wstring comboText(HWND combo)
{
    wchar_t text[128] = {};
    COMBOBOXEXITEMW item{};
    item.mask = CBEIF_TEXT;
    // The extended combo box takes the item's index inside the structure, so wParam stays 0 in the
    // request below. The buffer starts zeroed and therefore reads as an empty text if nothing is
    // written to it.
    item.iItem = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    item.pszText = text;
    item.cchTextMax = 128;
    SendMessageW(combo, CBEM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    return text;
}

LONG_PTR styleOf(HWND window)
{
    return GetWindowLongPtrW(window, GWL_STYLE);
}

}  // namespace

TEST(OverlayDialogLayouts, TheButtonFormLinksTheNamedButtonsAndBuildsEveryNodeOfAKnownType)
{
    OverlayDialogs world(L"users__Logo");
    const auto dialog = world.overlayDialog(L"dialog_overlay_buttons");
    // A failed ASSERT leaves only this lambda, so the cancel click at its end is skipped. The
    // safety step then has to close the dialog and run returns false, which the last expectation
    // reports too.
    const bool ended = world.run(*dialog, [&](HWND window) {
        ASSERT_NE(window, nullptr);
        const auto list = listOf(*dialog);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(linkedNames(*list), (Names{L"stm_add", L"stm_delete", L"stm_reference", L"stm_updatebtn"}));
        for (const auto& [registered, node] : {std::pair{L"stm_add", L"stm_add"}, std::pair{L"stm_delete", L"stm_delete"},
                                               std::pair{L"stm_reference", L"stm_reference"},
                                               std::pair{L"stm_updatebtn", L"stm_updatebtn"}}) {
            // This compares the component objects themselves, not their names. In this form the
            // link name and the node name are the same, unlike in the group form below.
            EXPECT_EQ(list->linkedComponents().at(registered), buttonArea(*dialog, node)) << registered;
        }
        EXPECT_EQ(dialog->rootObject()->findComponent(L"", L"stm_range"), nullptr) << "an unknown type is not built";

        const HWND name = OverlayDialogs::windowOf(*dialog, key::nameString, L"EditBoxComponent");
        const HWND path = OverlayDialogs::windowOf(*dialog, key::filePath, L"EditBoxComponent");
        // Must come before the checks below: a null window also answers 0 for its style and its
        // password character, so the comparisons with 0 would pass without any edit box.
        ASSERT_TRUE(name && path);
        EXPECT_EQ(windowText(name), L"Logo");
        EXPECT_EQ(windowText(path), world.forms.path(L"logo.ppo"));
        EXPECT_EQ(styleOf(name) & (ES_MULTILINE | ES_WANTRETURN), 0) << "no height: one line";
        EXPECT_EQ(styleOf(path) & (ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN),
                  ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN)
            << "a height: several lines";
        // 0x1044 is 0x1000 + 0x0040 + 0x0004, that is ES_WANTRETURN, ES_AUTOVSCROLL and
        // ES_MULTILINE. The component's own style is checked here, the created window's just
        // above.
        EXPECT_EQ(dialog->rootObject()->findComponent(L"EditBoxComponent", key::filePath)->rect().style, 0x1044u);
        RECT nameRect{};
        GetWindowRect(name, &nameRect);
        const RECT expected = buildertest::pixelsOf(12, 66, 220, 22);
        // Only the height is compared, as a difference of edges, because GetWindowRect answers in
        // screen coordinates that depend on where the dialog stands.
        EXPECT_EQ(nameRect.bottom - nameRect.top, expected.bottom - expected.top);
        EXPECT_EQ(SendMessageW(name, EM_GETPASSWORDCHAR, 0, 0), 0);
        EXPECT_EQ(SendMessageW(path, EM_GETPASSWORDCHAR, 0, 0), 0);
        // The list shows the display name, so the selected key users__Logo appears as Logo.
        EXPECT_EQ(comboText(OverlayDialogs::windowOf(*dialog, key::nameList, L"ComboBoxOverlayComponent")), L"Logo");

        // Manual: always a balloon; none: none; automatic: only for a button
        // named after a setting, which this dialog has not.
        EXPECT_EQ(childClasses(buttonArea(*dialog, L"stm_add")), (Names{L"PushButtonComponent", L"BalloonIconComponent"}));
        EXPECT_EQ(childClasses(buttonArea(*dialog, L"stm_updatebtn")), Names{L"PushButtonComponent"});
        EXPECT_EQ(childClasses(buttonArea(*dialog, L"stm_delete")), Names{L"PushButtonComponent"});

        EXPECT_FALSE(saveScreenshot(window, L"overlay-dialog-buttons").empty());
        // Ends the modal loop, so it comes last: the windows queried above exist only while the
        // dialog runs.
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
}

TEST(OverlayDialogLayouts, TheGroupFormLinksTheEditAreasOwnButtonsAndNoUpdateButton)
{
    OverlayDialogs world(L"users__Memo");
    const auto dialog = world.overlayDialog(L"dialog_overlay_group");
    const bool ended = world.run(*dialog, [&](HWND window) {
        ASSERT_NE(window, nullptr);
        const auto list = listOf(*dialog);
        ASSERT_NE(list, nullptr);
        // The link names stay the same as in the button form although the nodes are called
        // differently here, for instance stm_add for the node stm_addbtn. Code that looks up a
        // link need not know which form the layout uses.
        EXPECT_EQ(linkedNames(*list), (Names{L"stm_add", L"stm_delete", L"stm_reference"}))
            << "the Update button the parameters name is left out";
        EXPECT_EQ(list->linkedComponents().at(L"stm_add"), buttonArea(*dialog, L"stm_addbtn"));
        EXPECT_EQ(list->linkedComponents().at(L"stm_reference"), buttonArea(*dialog, L"stm_referencebtn"));
        EXPECT_EQ(list->linkedComponents().at(L"stm_delete"), buttonArea(*dialog, L"stm_deletebtn"));

        const HWND path = OverlayDialogs::windowOf(*dialog, key::filePath, L"EditBoxComponent");
        // The message returns the masking character itself, so an asterisk means masked and 0
        // means plain text. The name box is checked next to show that the mask applies to one box
        // and not to the whole dialog.
        EXPECT_EQ(SendMessageW(path, EM_GETPASSWORDCHAR, 0, 0), L'*') << "masked";
        EXPECT_EQ(SendMessageW(OverlayDialogs::windowOf(*dialog, key::nameString, L"EditBoxComponent"),
                               EM_GETPASSWORDCHAR, 0, 0),
                  0);
        EXPECT_FALSE(saveScreenshot(window, L"overlay-dialog-group").empty());
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
}

TEST(OverlayDialogLayouts, TheBrowseButtonsReferRoleChoosesTheFormFile)
{
    OverlayDialogs world(L"users__Logo");
    const auto dialog = world.overlayDialog(L"dialog_overlay_buttons");
    // Set up before the dialog runs, so that the answer is ready when the click opens the file
    // dialog. The world comes first because it creates SCAN.PPO and supplies its path.
    FileDialogScript files({world.forms.path(L"SCAN.PPO")});
    const bool ended = world.run(*dialog, [&](HWND) {
        OverlayDialogs::click(*dialog, L"stm_reference");
        // Exactly one file dialog must have opened. The path check below would otherwise not show
        // whether the button had asked twice.
        ASSERT_EQ(files.dialogs().size(), 1u);
        // The box starts with the path of logo.ppo from the selected entry, so this value can only
        // come from the browse. The upper-case extension must arrive unchanged.
        EXPECT_EQ(windowText(OverlayDialogs::windowOf(*dialog, key::filePath, L"EditBoxComponent")),
                  world.forms.path(L"SCAN.PPO"));
        OverlayDialogs::click(*dialog, L"cancel");
    });
    EXPECT_TRUE(ended);
}
