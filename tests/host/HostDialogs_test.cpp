// The host's dialog requests against the fake plug-in library, whose event
// 302 shows a small dialog owned by the window handed in and marks the
// owner's sheet changed on OK: the owner page, the user-interface object
// called by position, the hook inside the modal loop, and the host's giving
// up on a dialog left open. Then the host's own evaluation of constraint
// chains on its values.

#include "host/FakePluginLog.h"
#include "host/HostDialogs.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/TestPrinter.h"
#include "support/WindowDriving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace standin;
using testing::ElementsAre;
using testing_support::kTestPrinterName;

namespace {

// Key of the host value that the fake's dialog shows in its path box and writes back on OK.
const wchar_t* const kPathBox = L"saveoverlaydata_filepath";
// Control id of that path box inside the fake's dialog, for GetDlgItem.
constexpr int kPathBoxId = 100;

// Sets up a host with an active session on the fake library for each test. The fake's log shows
// what reached the library, while dialogs_ shows what the host made of it.
class HostDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(module_, nullptr);
        auto logFunction = reinterpret_cast<fake_plugin::LogFunction>(GetProcAddress(module_, "FakePluginLog"));
        ASSERT_NE(logFunction, nullptr);
        log_ = logFunction();
        // The log lives inside the library, so it is cleared before activation. Zero also switches
        // off the steering: no event fails, the list is not refused and there is no extra choice.
        std::memset(log_, 0, sizeof(*log_));
        ASSERT_EQ(session_.activate({}), kStatusSuccess);
    }
    void TearDown() override
    {
        // Holds for every test of the fixture: item records taken from the table must be released
        // before the test ends.
        EXPECT_TRUE(dialogs_.values().allGivenBack());
        FreeLibrary(module_);
    }

    // Searches from the newest call back, so in a loop over cases it finds the call of the current
    // pass. The index runs one above the element, which lets the unsigned counter stop at 0.
    // Without a match the test is marked failed and an empty static record is returned, so the
    // reference stays valid.
    const fake_plugin::Call& lastCall(std::uint32_t id) const
    {
        for (std::uint32_t i = log_->callCount; i > 0; --i) {
            if (log_->calls[i - 1].id == id) {
                return log_->calls[i - 1];
            }
        }
        static const fake_plugin::Call none{};
        ADD_FAILURE() << "no call of " << id;
        return none;
    }
    std::size_t callsOf(std::uint32_t id) const
    {
        std::size_t count = 0;
        for (std::uint32_t i = 0; i < log_->callCount; ++i) {
            count += log_->calls[i].id == id ? 1 : 0;
        }
        return count;
    }

    // The members are initialized in the order they are declared, and later ones use earlier ones:
    // the path feeds module_ and library_, the session needs library and printer, and the dialogs
    // need the session. Moving one up would hand over an object not yet built.
    const std::wstring path_ = testing_support::programFolder() + L"fake_plugin.dll";
    // Held for the test so that the log outlives the library objects.
    HMODULE module_ = LoadLibraryW(path_.c_str());
    fake_plugin::Log* log_ = nullptr;
    PluginLibrary library_{path_};
    HostPrinter printer_{kTestPrinterName, 1};
    HostSession session_{library_, printer_};
    HostDialogs dialogs_{session_};
};

// One way out of the fake's dialog, with what the host must hold afterwards.
struct RoadCase {
    const wchar_t* label;
    bool rightToLeft;
    int button;
    const wchar_t* typed;          // into the path box before the button
    const wchar_t* valueAfter;     // the host's value afterwards
    std::size_t sheetChanges;
};

TEST_F(HostDialogsTest, TheFakesDialogIsOwnedByThePageAndReachesTheHostBySlot)
{
    // Two rows cover both buttons and both reading directions. OK stores the typed path and marks
    // the sheet changed once; Cancel leaves old.ppo and no change.
    const RoadCase cases[] = {
        {L"ok-rtl", true, IDOK, L"C:\\forms\\new.ppo", L"C:\\forms\\new.ppo", 1},
        {L"cancel", false, IDCANCEL, L"C:\\forms\\dropped.ppo", L"C:\\forms\\old.ppo", 0},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.label));
        // dialogs_ is shared by the rows, so the new path and the sheet change left by the OK row
        // have to be undone before the next one.
        dialogs_.setHostValue(kPathBox, L"C:\\forms\\old.ppo");
        dialogs_.owner().resetChanges();
        DialogRequest request;
        request.name = L"dialog_stampsheet";
        request.rightToLeft = c.rightToLeft;
        HWND seen = nullptr;
        std::wstring shownPath;
        // Called by the host inside the modal loop, while the window exists. What is needed after
        // the request is copied out through the captured variables.
        request.insideLoop = [&](HWND dialog) {
            seen = dialog;
            // The plug-in is handed the page, as words[1] shows below, but Windows makes the
            // top-level window above a child the owner, hence the sheet.
            EXPECT_EQ(GetWindow(dialog, GW_OWNER), dialogs_.owner().sheet());
            EXPECT_EQ(testing_support::windowText(dialog), L"Overlays");  // the host's wording of the name
            EXPECT_EQ((GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0, c.rightToLeft);
            HWND box = GetDlgItem(dialog, kPathBoxId);
            shownPath = testing_support::windowText(box);
            testing_support::saveScreenshot(dialog, std::wstring(L"host-fake-dialog-") + c.label);
            // Selects the whole old path so that the typed characters replace it instead of being
            // added to it.
            SendMessageW(box, EM_SETSEL, 0, -1);
            testing_support::postCharacters(box, c.typed);
            // Comes after the typing, because OK stores what the box holds at that point.
            testing_support::clickButton(GetDlgItem(dialog, c.button));
        };
        const DialogOutcome outcome = dialogs_.open(request);

        EXPECT_EQ(outcome.status, kStatusSuccess);
        EXPECT_TRUE(outcome.dialogSeen);
        EXPECT_FALSE(outcome.closedByHost);
        EXPECT_NE(seen, nullptr);
        // The dialog must be destroyed, not just hidden, by the time open() returns.
        EXPECT_FALSE(IsWindow(seen));
        EXPECT_EQ(shownPath, L"C:\\forms\\old.ppo");
        EXPECT_EQ(dialogs_.values().value(kPathBox), c.valueAfter);
        EXPECT_EQ(outcome.sheetChanges, c.sheetChanges);
        EXPECT_EQ(dialogs_.owner().applyEnabled(), c.sheetChanges != 0);
        if (c.sheetChanges) {
            // The change has to be reported for the page that was handed in, once and for no other
            // page.
            EXPECT_THAT(dialogs_.owner().changedPages(), ElementsAre(dialogs_.owner().page()));
        }

        const fake_plugin::Call& call = lastCall(302);
        EXPECT_STREQ(call.texts[0], L"dialog_stampsheet");
        EXPECT_EQ(call.words[1], reinterpret_cast<std::uintptr_t>(dialogs_.owner().page()));
        // The library must receive the very object the host holds, so the address is compared.
        EXPECT_EQ(call.words[2], reinterpret_cast<std::uintptr_t>(&dialogs_.uiHost()));
        EXPECT_EQ(call.words[4], c.rightToLeft ? 1u : 0u);
        EXPECT_EQ(call.numbers[0], 1u);  // a dialog ran
        // The fake records 1 for OK and 0 for Cancel, while the status is success for both.
        EXPECT_EQ(call.numbers[1], c.button == IDOK ? 1u : 0u);
        EXPECT_STREQ(call.readText, L"Overlays");
    }
    // Every text the fake was given came back, and only once.
    EXPECT_EQ(dialogs_.log().callsOf(L"getValue").size(), 2u);
    // Two rows with one path read each make two getValue calls, and each text needs one release. A
    // text kept or released twice would change this count.
    EXPECT_EQ(dialogs_.log().callsOf(L"releaseValue").size(), 2u);
}

TEST_F(HostDialogsTest, RequestsThatShowNoDialogFailAndLeaveNoWindow)
{
    struct Case {
        const char* label;
        // Unset leaves the choice of owner to the host; a set value is passed on even when it is
        // null or no window.
        std::optional<HWND> owner;
        std::uint32_t failEvent;
    };
    const Case cases[] = {
        {"null owner", HWND{nullptr}, 0},
        {"owner that is no window", reinterpret_cast<HWND>(0x1234), 0},
        {"the library fails the event", std::nullopt, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Written in every pass, so a row with 0 also clears the steering.
        log_->failEvent = c.failEvent;
        DialogRequest request;
        request.name = L"dialog_stampsheet";
        request.owner = c.owner;
        bool ran = false;
        // Must stay false: the hook may run only when a dialog is up.
        request.insideLoop = [&](HWND) { ran = true; };
        const DialogOutcome outcome = dialogs_.open(request);
        EXPECT_EQ(outcome.status, kStatusFailure);
        EXPECT_FALSE(outcome.dialogSeen);
        EXPECT_FALSE(ran);
        EXPECT_EQ(outcome.sheetChanges, 0u);
        EXPECT_EQ(lastCall(302).numbers[0], 0u);  // no dialog ran
    }
    EXPECT_THAT(dialogs_.openDialogs(), testing::IsEmpty());
}

TEST_F(HostDialogsTest, ADialogLeftOpenIsCancelledByTheHostQuestionsWithNo)
{
    DialogRequest request;
    request.name = L"dialog_sharedoverlaydata_setting";
    // Kept short because the test has to wait for the host to give up.
    request.giveUpAfter = 300;
    // 0 is no button's id, so IDNO below can only come from the message box.
    int answer = 0;
    request.insideLoop = [&](HWND dialog) {
        // A question of the dialog that nobody answers.
        answer = MessageBoxW(dialog, L"Keep the changes?", L"Question", MB_YESNO);
    };
    const DialogOutcome outcome = dialogs_.open(request);
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(outcome.dialogSeen);
    // Tells a dialog the host closed from one the user cancelled; the status alone is success in
    // both cases.
    EXPECT_TRUE(outcome.closedByHost);
    EXPECT_EQ(outcome.status, kStatusSuccess);  // the fake's dialog closed, with Cancel
    EXPECT_EQ(lastCall(302).numbers[1], 0u);
    EXPECT_EQ(outcome.sheetChanges, 0u);
}

TEST_F(HostDialogsTest, WhatTheHookThrowsComesBackAfterTheRequest)
{
    DialogRequest request;
    request.name = L"dialog_stampsheet";
    request.giveUpAfter = 300;
    // Thrown while the library's modal loop is still running, yet it must reach the caller from
    // open(), with the dialog already gone.
    request.insideLoop = [](HWND) { throw std::runtime_error("seen"); };
    EXPECT_THROW((void)dialogs_.open(request), std::runtime_error);
    EXPECT_THAT(dialogs_.openDialogs(), testing::IsEmpty());
}

TEST_F(HostDialogsTest, PluginSettingsFollowTheRecordsOfEveryEvent104)
{
    EXPECT_THAT(dialogs_.loadPluginSettings(), ElementsAre(L"stm_print"));
    // Taken as the base for the count at the end, where each further item read adds one event 104.
    const std::size_t loads = callsOf(104);
    EXPECT_EQ(loads, 1u);
    EXPECT_EQ(callsOf(107), 2u);  // the list and the item

    ValueTableStandin& table = dialogs_.values();
    dialogs_.setHostValue(L"stm_print", L"off");  // the host keeps the value
    // Reads the item afresh on each call and gives its choices as key=text. The value must be the
    // host's off, while the default stays the library's on.
    auto choicesOf = [&table]() {
        std::vector<std::wstring> names;
        gui::framework::HostItem* item = table.findItem(L"stm_print");
        // EXPECT and an early return are used because ASSERT needs a function that returns void.
        EXPECT_NE(item, nullptr);
        if (!item) {
            return names;
        }
        EXPECT_STREQ(item->value, L"off");
        EXPECT_STREQ(item->defaultValue, L"on");
        for (auto* choice = static_cast<const gui::framework::HostChoice*>(item->kindRecord); choice;
             choice = choice->next) {
            names.push_back(std::wstring(choice->name) + L"=" + choice->displayText);
        }
        table.releaseItem(item);
        return names;
    };
    EXPECT_THAT(choicesOf(), ElementsAre(L"on=on"));
    // Changes the library's answer between two reads. The second read must show the new choice,
    // which proves that the host asks again instead of keeping the first record.
    std::wcscpy(log_->extraChoice, L"users__Draft");
    EXPECT_THAT(choicesOf(), ElementsAre(L"on=on", L"users__Draft=Draft"));
    EXPECT_STREQ(dialogs_.wordings().lookupChoice(L"stm_print", L"users__Draft", 0), L"Draft");
    // The two reads bring event 104 to 3. The wording lookup in between adds none.
    EXPECT_EQ(callsOf(104), loads + 2);
    // Two frees from loading and one for each of the two item reads make 4.
    EXPECT_EQ(callsOf(107), 4u);
}

// The host's evaluation of the chains it hands out, on its current values.
TEST(HostChainEvaluation, AlternativesHoldOnTheHostsValues)
{
    // Both conditions hold on the values set in the loop, select = same and enable = off.
    const ConditionDescription selectSame{L"select", L"same"};
    const ConditionDescription enableOff{L"enable", L"off"};
    struct Case {
        const char* label;
        ConstraintChain chain;
        std::vector<std::uint32_t> active;
        std::uint32_t grayed;
    };
    // Conditions inside one alternative must all hold, and each alternative gets its own active
    // entry. In the second row select = same holds but enable = on does not, so the result is 0. A
    // condition with a trailing 1 is skipped: select = each drops out and enable = off decides.
    // With everything skipped the alternative gives 0, not 1.
    const Case cases[] = {
        {"one condition that holds", {{0, {selectSame}}}, {1}, 1},
        {"all conditions of an alternative", {{0, {selectSame, {L"enable", L"on"}}}}, {0}, 0},
        {"the second alternative", {{0, {{L"select", L"each"}}}, {0, {enableOff}}}, {0, 1}, 1},
        {"not equal", {{0, {{L"select", L"each", L"!="}}}}, {1}, 1},
        {"not equal to the value it has", {{0, {{L"select", L"same", L"!="}}}}, {0}, 0},
        {"an operator of its own holds when the key is known", {{0, {{L"select", L"x", L"<>"}}}}, {1}, 1},
        {"a key the host does not know", {{0, {{L"unknown", L"same"}}}}, {0}, 0},
        {"a skipped condition is left out", {{0, {{L"select", L"each", L"==", 1}, enableOff}}}, {1}, 1},
        {"nothing left to test", {{0, {{L"select", L"same", L"==", 1}}}}, {0}, 0},
        {"the flag given does not count", {{1, {{L"select", L"each"}}}}, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CallLog log;
        ValueTableStandin table(log);
        // One key is a bare value and the other an item, so the chains are tested on both sources.
        table.addValue(L"select", L"same");
        table.addItem(L"enable", pickOneItem(L"off", {L"off", L"on"}));
        table.addItem(L"subject", stringItem(L"x").constrainedBy(c.chain).chainsEvaluated());
        // The same chain is put on the second choice, while the first has none and serves as the
        // control.
        table.addItem(L"choices", pickOneItem(L"a", {Choice(L"a"), Choice(L"b").constrainedBy(c.chain)})
                                      .chainsEvaluated());

        gui::framework::HostItem* item = table.findItem(L"subject");
        ASSERT_NE(item, nullptr);
        std::vector<std::uint32_t> active;
        for (const gui::framework::HostConstraint* cons = item->constraint; cons; cons = cons->next) {
            active.push_back(cons->active);
        }
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(item->grayed, c.grayed);
        gui::framework::HostItem* choices = table.findItem(L"choices");
        ASSERT_NE(choices, nullptr);
        const auto* first = static_cast<const gui::framework::HostChoice*>(choices->kindRecord);
        EXPECT_EQ(first->constrained, 0u);
        // The chain must mark the choice exactly when it grays the item above, and the list that
        // holds the choice stays free.
        EXPECT_EQ(first->next->constrained, c.grayed);
        EXPECT_EQ(choices->grayed, 0u);
        table.releaseItem(item);
        table.releaseItem(choices);
        EXPECT_TRUE(table.allGivenBack());
    }
}

TEST(HostChainEvaluation, RecordsFollowValuesChangedBetweenThem)
{
    CallLog log;
    ValueTableStandin table(log);
    table.addItem(L"select", pickOneItem(L"same", {L"same", L"each"}));
    table.addItem(L"page", stringItem(L"x").constrainedBy({{0, {{L"select", L"same"}}}}).chainsEvaluated());
    // Taken while select is still same, so the constraint holds in this record.
    gui::framework::HostItem* before = table.findItem(L"page");
    ASSERT_EQ(table.setValue(L"select", L"each", 0), 1);
    // A second record of the same key while the first is still held; both need their own release.
    gui::framework::HostItem* after = table.findItem(L"page");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(before->grayed, 1u);
    EXPECT_EQ(before->constraint->active, 1u);  // a record keeps its moment
    EXPECT_EQ(after->grayed, 0u);
    EXPECT_EQ(after->constraint->active, 0u);
    table.releaseItem(before);
    table.releaseItem(after);
}

}  // namespace
