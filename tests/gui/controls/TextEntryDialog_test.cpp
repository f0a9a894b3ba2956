// One dialog with every kind of text entry and text component, filled as
// the coordinators would fill them, for a look at the screenshot.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/DeviceaddressEditBoxComponent.h"
#include "gui/controls/EditBoxStringAdapter.h"
#include "gui/controls/EmailEditBoxComponent.h"
#include "gui/controls/RangeEditBoxComponent.h"
#include "gui/controls/StaticComponent.h"
#include "gui/controls/TextComponent.h"
#include "gui/controls/TextLinesAdapter.h"
#include "gui/controls/UpDownBoxComponent.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

namespace {

using namespace gui::controls;
using namespace testing_support;

// The test lays out nine captioned entry fields in a left column and a separator, a text box and a
// rich text in a right one, all under one root container. Realizing the root creates the windows;
// limits, ranges and texts are set after that, as coordinators would do it. The checks at the end
// confirm that each entry field accepts its sample text and that numbers are formatted as
// expected. The screenshot is there for judging the look by eye.
TEST(TextEntryDialog, EveryKindInOneDialog)
{
    ComponentHost host(L"Text entry");
    auto root = createGuiContainer(L"root", host.window());
    host.setRoot(root);
    // Shared by the two lambdas below: rowRect reads the current row and labelled moves on to the
    // next. Each box must therefore be created before its labelled call, or it would sit one row
    // below its caption.
    int row = 0;
    auto labelled = [&](const wchar_t* caption, std::shared_ptr<Component> box) {
        // Rows are 26 apart, so the third one (row 2) has its box at y 62 and its caption at 65;
        // the 3 extra units bring the caption level with the text in the box.
        const int y = 10 + 26 * row++;
        root->addChild(createProbeStatic(caption, {10, y + 3, 95, 16}, host));
        root->addChild(box);
        return y;
    };
    auto rowRect = [&] { return gui::framework::ControlRect(110, 10 + 26 * row, 120, 21); };
    auto edit = [&](bool password, bool readOnly, bool border) {
        // No notification target is passed, since nothing in this test listens for changes.
        return createEditBoxComponent(L"edit", rowRect(), host.window(), nullptr, host.pool(), nullptr, password,
                                      readOnly, border);
    };
    auto plain = edit(false, false, false);
    labelled(L"Plain", plain);
    auto password = edit(true, false, false);
    labelled(L"Password", password);
    auto readOnly = edit(false, true, false);
    labelled(L"Read-only", readOnly);
    auto bordered = edit(false, true, true);
    labelled(L"Read-only, border", bordered);
    auto address = createDeviceaddressEditBoxComponent(L"address", rowRect(), host.window(), nullptr, host.pool(),
                                                       nullptr, 1, 254);
    labelled(L"Device address", address);
    auto pages = createRangeEditBoxComponent(L"pages", rowRect(), host.window(), nullptr, host.pool(), nullptr, 1,
                                             999999999);
    labelled(L"Page ranges", pages);
    auto email = createEmailEditBoxComponent(L"email", rowRect(), host.window(), nullptr, host.pool(), nullptr, false);
    labelled(L"E-mail", email);
    auto number = createValueEditBoxComponent(L"number", rowRect(), host.window(), nullptr, host.pool(), nullptr);
    labelled(L"Number", number);
    auto spin = createUpDownBoxComponent(L"spin", rowRect(), host.window(), nullptr, host.pool(), nullptr);
    labelled(L"Spin box", spin);

    // The right column starts at 245, clear of the boxes that end at 110 + 120 = 230. Its parts
    // have fixed positions and do not use the row counter.
    auto separator = createStaticComponent(L"separator", {245, 12, 200, 2}, host.window(), host.pool(), nullptr, L"");
    auto lines = createTextComponent(L"lines", {245, 24, 200, 90, WS_BORDER | WS_VSCROLL}, host.window(), host.pool(),
                                     nullptr, nullptr, nullptr, L"", nullptr);
    auto rich = createRichTextComponent(L"rich", {245, 124, 200, 90, WS_BORDER}, host.window(), host.pool(), nullptr,
                                        nullptr, nullptr, L"", nullptr);
    root->addChild(separator);
    root->addChild(lines);
    root->addChild(rich);
    // One call on the root is enough: the boxes added to it have their windows afterwards.
    root->realize();

    // The list needs a single element type, so the more specialised boxes are converted to the
    // common base pointer. The number and spin boxes are left out because they take a numeric
    // range in place of a text limit.
    for (const auto& box : {plain, password, readOnly, bordered, std::shared_ptr<EditBoxComponent>(address),
                            std::shared_ptr<EditBoxComponent>(pages), std::shared_ptr<EditBoxComponent>(email)}) {
        // The adapter is a temporary, but the limit stays with the box. With a minimum length of 1
        // an empty box would not validate, so each of them gets a text below.
        EditBoxStringAdapter(box).setTextLimit(1, 64);  // as a string coordinator does first
    }
    EditBoxStringAdapter(plain).setText(L"Confidential");
    EditBoxStringAdapter(password).setText(L"secret");
    EditBoxStringAdapter(readOnly).setText(L"Read only");
    EditBoxStringAdapter(bordered).setText(L"Read only, bordered");
    EditBoxStringAdapter(address).setText(L"192");
    EditBoxStringAdapter(pages).setText(L"1-3, 5");
    EditBoxStringAdapter(email).setText(L"user@example.com");
    // The last argument is the number of decimals, and values are whole numbers in the smallest
    // unit: 1250 with two decimals shows as 12.50, and the upper limit of 10000 stands for 100.00.
    // The range is set first so that the number is formatted by it.
    number->setRange(0, 10000, 2);
    number->setNumber(1250);
    spin->setRange(0, 100, 0);
    spin->setNumber(42);
    TextLinesAdapter shown(lines);
    // Each key becomes a choice of the multi-line text box; no wording table was given for them.
    for (const wchar_t* item : {L"Confidential", L"Draft", L"Internal use only", L"Copy"}) {
        shown.addChoiceByKey(item, false);
    }
    rich->setLabel(L"Rich text in the dialog's font: forms print under or over each page.");

    for (const auto& box : {plain, password, readOnly, bordered, std::shared_ptr<EditBoxComponent>(address),
                            std::shared_ptr<EditBoxComponent>(pages), std::shared_ptr<EditBoxComponent>(email)}) {
        ASSERT_NE(box->getHwnd(), nullptr);
        EXPECT_EQ(windowClass(box->getHwnd()), L"Edit");
        // Zero means no error. The samples are chosen to fit: 192 lies within 1 to 254, and the
        // pages 1-3 and 5 lie within the page range.
        EXPECT_EQ(box->validate(), 0u);
    }
    // The point is the user's decimal separator, so this text holds under a locale that uses one;
    // with a decimal comma it would read differently.
    EXPECT_EQ(number->getText(), L"12.50");
    // The spin box keeps its text in an inner edit box, reached through edit().
    EXPECT_EQ(spin->edit()->getText(), L"42");
    EXPECT_EQ(windowText(separator->getHwnd()), L"");
    const std::wstring path = saveScreenshot(host.window(), L"text_entry_kinds");
    EXPECT_FALSE(path.empty());
}

}  // namespace
