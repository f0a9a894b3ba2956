// The host's dialog requests on the plug-in library itself, on a printer of
// its own with the sample overlays: the plug-in's setting records turned
// into the host's items, the chains the host evaluates on its values, the
// wordings of the settings and their choices, and event 302 for the dialog
// names, good and bad.

#include "PluginDialogHost.h"
#include "support/DebugOutputCapture.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace standin;
using hosttest::PluginDialogHost;
using gui::framework::HostChoice;
using gui::framework::HostConstraint;
using gui::framework::HostItem;
using gui::framework::HostNameRecord;
using gui::framework::HostStringKind;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The second name list is compared with this vector as a whole, so both the order and the number
// of keys count. These keys are the host's own and must not turn up in the first list, which holds
// the plug-in's names.
const std::vector<std::wstring> kHostKeys = {kEnableSharedOverlay, kSharedOverlayFolder, kSelectedSharedOverlay,
                                             kSaveOverlayDataPath};

// With a start position of 0, rfind can match at index 0 and nowhere else, so this is a prefix
// test. It takes in stm_namelist as well as stm_namelist_refer_1st_page, but not stm_namestring.
bool isNameList(const std::wstring& key)
{
    return key.rfind(L"stm_namelist", 0) == 0;
}

// Follows the next pointers until null and copies the names in record order; a null head gives an
// empty vector.
std::vector<std::wstring> namesOf(const HostNameRecord* record)
{
    std::vector<std::wstring> names;
    for (; record; record = record->next) {
        names.push_back(record->name);
    }
    return names;
}

class PluginDialogHostLevels : public PluginDialogHost, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(PluginDialogHostLevels, TheSettingRecordsBecomeTheHostsItemsWithWordings)
{
    // The suite parameter, L"1" or L"0", goes to start(), so the checks below have to hold for
    // both values.
    start(GetParam());
    const std::vector<std::wstring> names = infoNames();
    // An empty list would let the loop over the names pass without checking a single item.
    ASSERT_THAT(names, testing::Not(IsEmpty()));
    HostDialogs dialogs(session_);
    // Loading has to report the same names in the same order as the plug-in's own list.
    EXPECT_EQ(dialogs.loadPluginSettings(), names);

    ValueTableStandin& table = dialogs.values();
    EXPECT_EQ(namesOf(table.firstNameList()), names);
    EXPECT_EQ(namesOf(table.secondNameList()), kHostKeys);
    WordingTableStandin& wordings = dialogs.wordings();
    for (const std::wstring& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        HostItem* item = table.findItem(name.c_str());
        ASSERT_NE(item, nullptr);
        const wchar_t* caption = wordings.lookup(name.c_str(), 0);
        ASSERT_NE(caption, nullptr);
        // A key handed back as its own caption would be non-null too, so the caption must also
        // differ from the key.
        EXPECT_NE(std::wstring(caption), name);
        // kindRecord is untyped, and the item's type decides what it points to; it may be read as
        // a chain of choices only for pickone. Name lists are left out because their choices are
        // overlay entries, and stm_namelist gets its own check below.
        if (std::wstring(item->type) == L"pickone" && !isNameList(name)) {
            ASSERT_NE(item->kindRecord, nullptr);
            for (auto* choice = static_cast<const HostChoice*>(item->kindRecord); choice; choice = choice->next) {
                const wchar_t* text = wordings.lookupChoice(name.c_str(), choice->name, 0);
                EXPECT_TRUE(text && *text) << testing::PrintToString(std::wstring(choice->name));
            }
        }
        // Each findItem in this test is paired with a releaseItem; allGivenBack at the end depends
        // on it.
        table.releaseItem(item);
    }

    // The overlay list: the entries' keys as choices, shown by their names.
    HostItem* list = table.findItem(L"stm_namelist");
    ASSERT_NE(list, nullptr);
    std::vector<std::wstring> choices;
    for (auto* choice = static_cast<const HostChoice*>(list->kindRecord); choice; choice = choice->next) {
        // Key and display text are joined so that one match proves they belong to the same choice,
        // as in users__Draft=Draft.
        choices.push_back(std::wstring(choice->name) + L"=" + choice->displayText);
    }
    EXPECT_THAT(choices, Contains(L"users__Confidential=Confidential"));
    EXPECT_THAT(choices, Contains(L"users__Draft=Draft"));
    // The stored count has to agree with the length of the chain just walked.
    EXPECT_EQ(list->choiceCount, choices.size());
    EXPECT_STREQ(wordings.lookupChoice(L"stm_namelist", L"users__Draft", 0), L"Draft");
    table.releaseItem(list);

    // The name's limits as the plug-in gave them; the host does not check
    // them on its own.
    HostItem* name = table.findItem(L"stm_namestring");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->type, L"string");
    // The type was checked to be string first, because that is what makes this cast of kindRecord
    // valid.
    const auto* limits = static_cast<const HostStringKind*>(name->kindRecord);
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(limits->minimum, 1u);
    EXPECT_EQ(limits->maximum, 32u);
    EXPECT_EQ(limits->limitsApply, 0u);
    EXPECT_STREQ(limits->filter, L"nocheck");
    table.releaseItem(name);
    EXPECT_TRUE(table.allGivenBack());
}

INSTANTIATE_TEST_SUITE_P(SupportLevels, PluginDialogHostLevels, testing::Values(L"1", L"0"));

// One row of the chain test. The active list holds one entry for each constraint, in chain order,
// and grayed is 1 in the rows where at least one entry is 1: {0, 1} gives 1, {0, 0} gives 0.
struct ChainCase {
    const char* label;
    // Set over the loaded plug-in values; an empty list leaves those as they came.
    std::vector<std::pair<std::wstring, std::wstring>> hostValues;
    const wchar_t* key;
    std::vector<std::uint32_t> active;
    std::uint32_t grayed;
};

TEST_F(PluginDialogHost, TheHostEvaluatesThePluginsChainsOnItsOwnValues)
{
    start(L"1");
    // The rows for stm_enable_1st_page show one chain in both states. With selectforeachpage set,
    // its second constraint holds and the result is {0, 1}, grayed. Setting stm_enable_3rd_page to
    // on as well breaks that constraint, which gives {0, 0} and frees the item.
    const ChainCase cases[] = {
        {"page lists locked for all pages the same", {}, L"stm_namelist_refer_1st_page", {1, 0}, 1},
        {"each page: first page enabled", {{L"stm_select", L"selectforeachpage"}}, L"stm_namelist_refer_1st_page",
         {0, 0}, 0},
        {"each page: second page off", {{L"stm_select", L"selectforeachpage"}}, L"stm_namelist_refer_2nd_page",
         {0, 1}, 1},
        {"each page: all-pages list locked", {{L"stm_select", L"selectforeachpage"}}, L"stm_namelist_refer_all",
         {1}, 1},
        {"all pages: all-pages list free", {}, L"stm_namelist_refer_all", {0}, 0},
        {"first page kept on while the others are off", {{L"stm_select", L"selectforeachpage"}},
         L"stm_enable_1st_page", {0, 1}, 1},
        {"first page free once the third is on",
         {{L"stm_select", L"selectforeachpage"}, {L"stm_enable_3rd_page", L"on"}}, L"stm_enable_1st_page", {0, 0}, 0},
        {"printing free in a plain job", {}, L"stm_print", {0, 0, 0, 0, 0}, 0},
        {"printing locked while overlay data is saved", {{L"jobtype", L"saveoverlaydata"}}, L"stm_print",
         {1, 0, 0, 0, 0}, 1},
        {"printing locked by a poster", {{L"poster", L"on"}}, L"stm_print", {0, 0, 1, 0, 0}, 1},
        {"name locked for a shared overlay", {{kSelectedSharedOverlay, L"on"}}, L"stm_namestring", {1}, 1},
        {"path locked for a shared overlay", {{kSelectedSharedOverlay, L"on"}}, L"stm_filepath", {1}, 1},
        {"path free for an own overlay", {}, L"stm_filepath", {0}, 0},
        {"edit button locked while nothing prints", {}, L"stm_editbtn", {1}, 1},
        {"edit button free once printing is on", {{L"stm_print", L"on"}}, L"stm_editbtn", {0}, 0},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new host for each row keeps the values set by one row out of the next.
        HostDialogs dialogs(session_);
        dialogs.loadPluginSettings();
        // The values must be in place before findItem, because the item's flags are worked out
        // from the values held at that moment.
        for (const auto& [key, value] : c.hostValues) {
            dialogs.setHostValue(key, value);
        }
        HostItem* item = dialogs.values().findItem(c.key);
        ASSERT_NE(item, nullptr);
        std::vector<std::uint32_t> active;
        for (const HostConstraint* cons = item->constraint; cons; cons = cons->next) {
            active.push_back(cons->active);
        }
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(item->grayed, c.grayed);
        // In these rows a constraint that holds grays the item and leaves the other two flags
        // alone.
        EXPECT_EQ(item->readOnly, 0u);
        EXPECT_EQ(item->hidden, 0u);
        dialogs.values().releaseItem(item);
        EXPECT_TRUE(dialogs.values().allGivenBack());
    }
}

TEST_F(PluginDialogHost, EachDialogRequestOpensItsDialogOrFailsWithoutAWindow)
{
    start(L"1");
    HostDialogs dialogs(session_);
    dialogs.loadPluginSettings();
    // The save dialog is cancelled: the stored path stays.
    const std::wstring savePath = forms_ / L"saved.ppo";
    // Set to a known path here so that the check after the loop can tell a cancelled save dialog
    // from one that stored something.
    dialogs.setHostValue(kSaveOverlayDataPath, savePath);
    struct Case {
        const wchar_t* name;
        bool nullOwner;
        bool shown;
    };
    // The row with the capital D shows that dialog names are matched with their case. The last row
    // uses a good name, so its failure comes from the owner alone.
    const Case cases[] = {
        {L"dialog_stampsheet", false, true},
        {L"dialog_stampsheet_v2", false, true},
        {L"dialog_saveoverlaydata", false, true},  // the system's save dialog
        {L"dialog_sharedoverlaydata_setting", false, true},
        {L"dialog_unknown", false, false},
        {L"Dialog_stampsheet_v2", false, false},
        {L"dialog_stampsheet", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)) + (c.nullOwner ? " without an owner" : ""));
        DialogRequest request;
        request.name = c.name;
        if (c.nullOwner) {
            // An owner that is set but null. The other rows leave the owner unset, and the host
            // then supplies its own.
            request.owner = HWND{nullptr};
        }
        // Only a limit: the hook cancels the dialog well before it, and closedByHost must stay
        // false.
        request.giveUpAfter = 15000;
        // Stays empty unless the hook runs, so it also shows that no dialog came up in the failing
        // rows.
        std::wstring screenshot;
        // Runs while open() is still inside the dialog's modal loop. Messages are pumped first so
        // that the dialog can paint before its picture is taken. Cancel is posted, not sent, so
        // the hook returns before the dialog handles it.
        request.insideLoop = [&](HWND dialog) {
            testing_support::pumpMessages(100);
            screenshot = testing_support::saveScreenshot(dialog, std::wstring(L"request_") + c.name);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        };
        const DialogOutcome outcome = dialogs.open(request);
        // Cancelling still counts as success: the status tells whether the dialog could be run,
        // not which button closed it.
        EXPECT_EQ(outcome.status, c.shown ? kStatusSuccess : kStatusFailure);
        EXPECT_EQ(screenshot.empty(), !c.shown);
        EXPECT_EQ(outcome.dialogSeen, c.shown);
        EXPECT_FALSE(outcome.closedByHost);
        EXPECT_EQ(outcome.sheetChanges, 0u);
        EXPECT_THAT(dialogs.openDialogs(), IsEmpty());
    }
    EXPECT_FALSE(dialogs.owner().applyEnabled());
    EXPECT_EQ(dialogs.values().value(kSaveOverlayDataPath), savePath);
    EXPECT_TRUE(dialogs.values().allGivenBack());
}

// A plug-in installed without its read-only archive: a dialog whose layout
// module is missing is not shown, the request fails and the debugger output
// says why. The save dialog has no layout and still opens.
TEST_F(PluginDialogHost, ADialogWhoseLayoutIsNotInstalledFailsTheRequest)
{
    const testing_support::TempFolder installed;
    ASSERT_TRUE(CopyFileW((testing_support::programFolder() + L"stmpui.dll").c_str(),
                          (installed / L"stmpui.dll").c_str(), FALSE));
    // The settings name an archive that is not put into the folder, which is what leaves the
    // layouts out of reach.
    testing_support::writeFileRaw(installed / L"stmpcl.ini", "[common_scope]\r\nArchive_FileName=absent.zip\r\n");
    {
        // The inner scope ends the dialogs, the session and the library, in that order, before the
        // temporary folder object goes.
        PluginLibrary library(installed / L"stmpui.dll");
        HostSession session(library, printer_);
        hosttest::SessionWorld world(L"1");
        world.start(session);
        HostDialogs dialogs(session);
        // The settings load without the archive, so the failures below belong to the dialogs
        // alone.
        ASSERT_THAT(dialogs.loadPluginSettings(), testing::Not(IsEmpty()));
        for (const wchar_t* name : {L"dialog_stampsheet", L"dialog_stampsheet_v2", L"dialog_sharedoverlaydata_setting"}) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
            DialogRequest request;
            request.name = name;
            request.giveUpAfter = 5000;
            // Made anew in each pass and before the request, so a message left by an earlier
            // dialog cannot satisfy the check below.
            const DebugOutputCapture output;
            const DialogOutcome outcome = dialogs.open(request);
            EXPECT_EQ(outcome.status, kStatusFailure);
            EXPECT_FALSE(outcome.dialogSeen);
            EXPECT_FALSE(outcome.closedByHost);
            // For dialog_stampsheet the text looked for is dialog_stampsheet.dij" is missing. The
            // suffix keeps it from matching the message about dialog_stampsheet_v2.
            EXPECT_THAT(output.text(), testing::HasSubstr(std::wstring(name) + L".dij\" is missing"));
        }
        DialogRequest save;
        save.name = L"dialog_saveoverlaydata";
        save.insideLoop = [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); };
        const DialogOutcome outcome = dialogs.open(save);
        EXPECT_EQ(outcome.status, kStatusSuccess);
        EXPECT_TRUE(outcome.dialogSeen);
        EXPECT_TRUE(dialogs.values().allGivenBack());
    }
}

}  // namespace
