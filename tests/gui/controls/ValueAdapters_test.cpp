// The adapters between coordinators and controls: a string coordinator
// driving a real edit box through its adapter, the two-state words, and list
// choices shown as lines of a real text component.

#include "gui/controls/ComponentHost.h"
#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/EditBoxStringAdapter.h"
#include "gui/controls/TextComponent.h"
#include "gui/controls/TextLinesAdapter.h"
#include "gui/controls/TwoStateAdapter.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/StringCoordinator.h"
#include "host/ui/DialogContextStandin.h"
#include "support/BeepCounter.h"
#include "gui/controls/TextEntryTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace gui::controls;
using gui::framework::actCreateScreenContext;
using gui::framework::createStringCoordinator;
using standin::stringItem;
using namespace testing_support;

// Follows one setting both ways: its record passes through the context and the coordinator into
// the adapter and the box, and typed keys come back through the box into the store. The numbers in
// the item are the shortest and longest length, 1 and 4, and the last 1 is the option flag.
TEST(EditBoxStringAdapter, AStringCoordinatorShowsItsSettingAndTakesWhatIsTyped)
{
    standin::DialogContextStandin uiHost;
    uiHost.valueTable().addItem(L"stm_copies", stringItem(L"12", {1, 4, L"numeric;^0x30", 1}));
    uiHost.valueTable().setNameLists({L"stm_copies"}, {});
    BeepCounter beeps;
    {
        ComponentHost host(L"string coordinator");
        auto store = std::make_shared<gui::framework::ContextValueStore>(&uiHost);
        auto context = actCreateScreenContext(&uiHost, nullptr, store, nullptr);
        auto coordinator = createStringCoordinator(L"stm_copies", context, host.window(), false);
        auto box = createEditBoxComponent(L"stm_copies", {10, 10, 100, 20}, host.window(), coordinator, host.pool(),
                                          &uiHost, false, false, false);
        auto adapter = std::make_shared<EditBoxStringAdapter>(box);
        coordinator->setWholeGui(box);
        coordinator->attachAdapter(adapter);
        host.setRoot(box);
        box->realize();
        // Brings the setting into the box. The text, the limits and the option checked below come
        // from this refresh.
        context->refreshAttached();

        EXPECT_EQ(box->getText(), L"12");
        EXPECT_EQ(adapter->getMinLength(), 1u);
        EXPECT_EQ(adapter->getMaxLength(), 4u);
        EXPECT_TRUE(adapter->getOption());
        EXPECT_EQ(SendMessageW(box->getHwnd(), EM_GETLIMITTEXT, 0, 0), 4);

        focusWindow(box->getHwnd());
        // Puts the caret behind "12". Typing 3 gives "123", the 0 is refused with the one beep,
        // and 5 gives "1235", which just fills the limit of 4.
        SendMessageW(box->getHwnd(), EM_SETSEL, 2, 2);
        typeText(L"305");
        EXPECT_EQ(box->getText(), L"1235") << "the token refuses the zero";
        EXPECT_EQ(beeps.beeps(), 1);
        ASSERT_NE(store->keptValue(L"stm_copies"), nullptr);
        EXPECT_EQ(*store->keptValue(L"stm_copies"), L"1235");
        EXPECT_EQ(box->validate(), 0u);

        // The text itself stays as it is; the same "1235" that validated as 0 above now yields 1.
        adapter->setForbiddenValues({L"1235"});
        EXPECT_EQ(box->validate(), 1u);
        // Detaches the box while the box and the host window both still exist.
        host.setRoot(nullptr);
    }
    EXPECT_TRUE(uiHost.valueTable().allGivenBack());

    // Without a box the adapter does nothing and answers empty.
    EditBoxStringAdapter empty(nullptr);
    empty.setText(L"x");
    empty.setTextLimit(1, 2);
    EXPECT_EQ(empty.getValue(), L"");
    EXPECT_EQ(empty.getMaxLength(), 0u);
    EXPECT_FALSE(empty.getOption());
}

// A box that keeps its state and records what it is told.
class FakeBox final : public TwoStateBox {
public:
    bool isChecked() override { return checked; }
    void check() override { checked = true, calls.push_back(L"check"); }
    void uncheck() override { checked = false, calls.push_back(L"uncheck"); }
    // Recorded under its own name, not as a check or uncheck, so that the test can tell selectNext
    // from selectValue.
    void toggle() override { checked = !checked, calls.push_back(L"toggle"); }
    bool checked = false;
    std::vector<std::wstring> calls;
};

// Empty words fall back to "off" and "on". Of the five calls on the first adapter two reach the
// box: the first "on" checks it and selectNext toggles it. The repeated "on", the unknown "maybe"
// and the added choice leave it alone.
TEST(TwoStateAdapter, WordsOfTheStateAndOnlyChangingSelections)
{
    auto box = std::make_shared<FakeBox>();
    TwoStateAdapter defaults(box, L"", L"");
    EXPECT_EQ(defaults.getValue(), L"off");
    defaults.selectValue(L"on");
    defaults.selectValue(L"on");
    EXPECT_EQ(defaults.getValue(), L"on");
    defaults.selectValue(L"maybe");
    defaults.selectNext();
    defaults.addChoiceByKey(L"on", true);
    EXPECT_EQ(box->calls, (std::vector<std::wstring>{L"check", L"toggle"}));
    EXPECT_EQ(defaults.getValue(), L"off");

    TwoStateAdapter worded(box, L"none", L"all");
    worded.selectValue(L"off");
    EXPECT_EQ(worded.getValue(), L"none") << "its own words only";
    // Set directly, so that selecting "none" has a checked state to change.
    box->checked = true;
    worded.selectValue(L"none");
    EXPECT_EQ(worded.getValue(), L"none");

    // With no box to ask, the adapter answers its word for the unchecked state, and selectNext
    // does nothing.
    TwoStateAdapter boxless(nullptr, L"no", L"yes");
    boxless.selectNext();
    EXPECT_EQ(boxless.getValue(), L"no");
}

// The last argument marks a choice as unavailable, and such a choice gets no line. A choice added
// by key alone shows the key, each line ends with a line break, and selecting one changes neither
// the text nor the empty value.
TEST(TextLinesAdapter, AvailableChoicesBecomeLinesOfTheText)
{
    ComponentHost host(L"text lines");
    auto text = createTextComponent(L"lines", {10, 10, 150, 60}, host.window(), host.pool(), nullptr, nullptr,
                                    nullptr, L"", nullptr);
    text->realize();
    TextLinesAdapter adapter(text);
    adapter.addChoiceByKey(L"first", false);
    adapter.addChoice(L"second", L"Second shown", false);
    adapter.addChoiceByKey(L"locked", true);
    adapter.addChoice(L"gone", L"Gone", true);
    adapter.selectValue(L"first");
    EXPECT_EQ(windowText(text->getHwnd()), L"first\r\nSecond shown\r\n");
    EXPECT_EQ(adapter.getValue(), L"");
    adapter.clearChoices();
    EXPECT_EQ(windowText(text->getHwnd()), L"");
    // The new line stands alone, so clearing also empties what the adapter has collected, not just
    // the window.
    adapter.addChoiceByKey(L"again", false);
    EXPECT_EQ(windowText(text->getHwnd()), L"again\r\n");

    TextLinesAdapter without(nullptr);
    without.addChoiceByKey(L"x", false);
    EXPECT_EQ(without.text(), L"");
}

}  // namespace
