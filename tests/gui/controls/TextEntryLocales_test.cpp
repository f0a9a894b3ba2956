// Text entry under another user's locale. These cases run only in processes
// of their own that Wine starts under that locale (see tests/CMakeLists.txt):
// JapaneseLocale with the double-byte code page 932, CommaLocale with a
// decimal comma.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/EditBoxStringAdapter.h"
#include "gui/controls/TextEntryTesting.h"
#include "gui/controls/ValueEditBoxComponent.h"
#include "storage/TextUtils.h"
#include "support/BeepCounter.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

namespace {

using namespace gui::controls;
using namespace testing_support;

TEST(JapaneseLocale, TheByteLimitCountsDoubleByteCharacters)
{
    ASSERT_EQ(storage::uiLanguageCodePage(), 932) << "not started under a Japanese locale";
    ComponentHost host(L"double-byte");
    auto counter = makeNotificationCounter();
    auto box =
        createEditBoxComponent(L"name", {10, 10, 150, 20}, host.window(), counter, host.pool(), nullptr, false, false,
                               false);
    host.setRoot(box);
    box->realize();
    box->setTextLimit(0, 4);
    BeepCounter beeps;

    focusWindow(box->getHwnd());
    typeText(L"abc\u65E5");
    EXPECT_EQ(box->getText(), L"abc") << "5 bytes: the double-byte character goes again";
    EXPECT_EQ(beeps.beeps(), 1);
    EXPECT_EQ(selectionOf(box->getHwnd()).start, 3u);
    EXPECT_EQ(counter->notifications, 4);

    // Two double-byte characters fill the four bytes; a third set by the
    // program is cut with one beep and notifies no one.
    EditBoxStringAdapter(box).setText(L"\u65E5\u672C\u8A9E");
    EXPECT_EQ(box->getText(), L"\u65E5\u672C");
    EXPECT_EQ(beeps.beeps(), 2);
    EXPECT_EQ(counter->notifications, 4);
    EXPECT_EQ(box->validate(), 0u) << "length counts characters: 2 of at most 4";
    host.setRoot(nullptr);
}

TEST(CommaLocale, TheNumberBoxTakesTheUsersDecimalComma)
{
    ASSERT_EQ(storage::localeDecimalSeparator(), L',') << "not started under a locale with a decimal comma";
    ComponentHost host(L"decimal comma");
    auto counter = makeNotificationCounter();
    auto box = createValueEditBoxComponent(L"size", {10, 10, 120, 20}, host.window(), counter, host.pool(), nullptr);
    host.setRoot(box);
    box->realize();
    box->setRange(0, 100000, 2);
    EXPECT_EQ(box->format().separator, L',');
    BeepCounter beeps;

    focusWindow(box->getHwnd());
    typeText(L"12.3,456");
    EXPECT_EQ(box->getText(), L"123,45") << "the point is refused, one decimal too many";
    EXPECT_EQ(beeps.beeps(), 2);
    EXPECT_EQ(box->getNumber(), 12345);
    EXPECT_EQ(box->validate(), 0u);

    box->setNumber(250);
    EXPECT_EQ(box->getText(), L"2,50");
    box->setNumber(1000000);
    EXPECT_EQ(box->getText(), L"1000,00") << "clamped";
    SetFocus(host.window());
    pumpMessages(10);
    EXPECT_EQ(box->getText(), L"1000,00");
    saveScreenshot(host.window(), L"number_box_decimal_comma");
    host.setRoot(nullptr);
}

}  // namespace
