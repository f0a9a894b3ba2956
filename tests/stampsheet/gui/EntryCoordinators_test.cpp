// The Add, Update and Delete flows of the overlay dialog through a real
// plug-in object over real stores, real form files and a real screen context
// over the stand-in host's dialog object, with scripted message boxes: what
// each box says, what the store keeps and what the dialog then shows, at
// both support levels.

#include "OverlayDialogWorld.h"
#include "stampsheet/gui/SelectedEntryLoading.h"
#include "stampsheet/gui/StampSheetEntryCoordinators.h"
#include "support/MessageBoxScript.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace stampsheet::gui;
using overlaytest::FormFiles;
using overlaytest::OverlayDialogWorld;
using overlaytest::Snapshot;
using overlaytest::Values;
using overlaytest::wording;
using testing_support::MessageBoxScript;
using testing_support::RecordedMessageBox;

namespace key = plugin::entry_key;

// Drives the Add, Update and Delete coordinators against one world of host, screen context and
// plug-in object, once per support level. A flow test builds that world with make(), types into
// the edit area, opens a MessageBoxScript with the answers the flow will need, and calls
// onAction(). The script has to exist before the action, as it answers and records the boxes.
// Refusals are judged against a snapshot and a count of value sends taken just before the action;
// successes by the plug-in's keys, its selection and the values then shown. A separate test at the
// end follows the page references through a rename.
struct Box {
    std::wstring text;
    std::wstring caption;
    UINT flags;
};

// Keeps only text, caption and flags. A recorded box also has an owner window, which is left out
// here, so equal lists say nothing about ownership.
std::vector<Box> boxesOf(const MessageBoxScript& script)
{
    std::vector<Box> boxes;
    for (const RecordedMessageBox& box : script.boxes()) {
        boxes.push_back({box.text, box.caption, box.flags});
    }
    return boxes;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Box. Flags print in hex, for example 0x30 for MB_ICONEXCLAMATION; std::dec then resets the
// stream, which the caller goes on using.
void PrintTo(const Box& box, std::ostream* out)
{
    *out << "{" << testing::PrintToString(box.text) << ", " << testing::PrintToString(box.caption) << ", 0x" << std::hex
         << box.flags << std::dec << "}";
}

// The vector comparisons in EXPECT_EQ rest on this. Flags must match exactly, so one more icon or
// button bit fails a test.
bool operator==(const Box& a, const Box& b)
{
    return a.text == b.text && a.caption == b.caption && a.flags == b.flags;
}

// The box text is the bare entry name with no sentence around it; only the title, looked up from
// titleKey, tells an update's question from a delete's.
Box confirmation(const std::wstring& name, const std::wstring& titleKey)
{
    return {name, wording(titleKey), MB_YESNO};
}

// Takes finished text rather than a wording key, because an expected warning may be two lines
// joined by a newline, or empty. MB_OK is zero, so the icon flag alone means a box with just an OK
// button.
Box warning(const std::wstring& text)
{
    return {text, wording(L"dialog_warning"), MB_ICONEXCLAMATION};
}

// The test parameter is the support level as text, handed to the world by make(). The three
// coordinators share the world's context, host and plug-in object, so an action sees whatever an
// earlier one left behind.
class EntryFlows : public testing::TestWithParam<const wchar_t*> {
protected:
    // Must run first in a test, since the members are null until then. It returns void because
    // ASSERT_TRUE can only be used in such a function, and it checks the plug-in object before
    // handing it to the coordinators.
    void make(const std::wstring& selected, bool withShared = false,
              const OverlayDialogWorld::EntriesOf& entries = overlaytest::standardEntries)
    {
        world = std::make_unique<OverlayDialogWorld>(GetParam(), selected, withShared, entries);
        ASSERT_TRUE(world->plugin);
        add = createStampSheetAddCoordinator(L"stm_add", world->context, nullptr, &world->host, world->plugin);
        update =
            createStampSheetUpdateCoordinator(L"stm_updatebtn", world->context, nullptr, &world->host, world->plugin);
        remove = createStampSheetDeleteCoordinator(L"stm_delete", world->context, nullptr, &world->host, world->plugin);
    }
    void TearDown() override
    {
        // The coordinators were given the host's address, and the host lives inside the world, so
        // they are released before it.
        add.reset();
        update.reset();
        remove.reset();
        world.reset();
    }
    const FormFiles& forms() const { return world->forms; }

    // Declared ahead of the coordinators: members are destroyed in reverse order, so the world
    // would outlive them even without TearDown().
    std::unique_ptr<OverlayDialogWorld> world;
    std::shared_ptr<StampSheetAddCoordinator> add;
    std::shared_ptr<StampSheetUpdateCoordinator> update;
    std::shared_ptr<StampSheetDeleteCoordinator> remove;
};

INSTANTIATE_TEST_SUITE_P(SupportLevels, EntryFlows, testing::Values(L"0", L"1"));

TEST_P(EntryFlows, AddSelectsTheNewUserOverlayAndShowsIt)
{
    make(L"users__Logo");
    world->userTypes(key::nameString, L"Scan");
    world->userTypes(key::filePath, forms().path(L"SCAN.PPO"));  // capitals pass
    // No answers are scripted, as a successful Add is expected to open no box.
    MessageBoxScript script;
    add->onAction();

    EXPECT_TRUE(script.boxes().empty()) << "Add asks nothing and found nothing";
    EXPECT_EQ(world->plugin->getSelectedName(), L"users__Scan");
    // back() pins the position as well as the presence: a new entry goes to the end of the list.
    EXPECT_EQ(world->plugin->getEntryKeys().back(), L"users__Scan");
    EXPECT_EQ(world->plugin->getSelectedCell(key::filePath), forms().path(L"SCAN.PPO"));
    EXPECT_EQ(world->shown(key::nameList), L"users__Scan");
    // The list shows the full key users__Scan, while the name field shows the bare name the user
    // typed.
    EXPECT_EQ(world->shown(key::nameString), L"Scan");
    EXPECT_EQ(world->shown(key::type), L"users");
    EXPECT_EQ(world->shown(overlay_key::selectedShared), L"off");
    // The held keys went to the dialog's value store, the others to the host.
    EXPECT_EQ(world->host.valueTable().value(key::nameList), L"users__Scan");
    EXPECT_EQ(world->host.valueTable().value(key::nameString), L"Logo");
    // Together with the old name still at the host, this shows that the new name was not sent at
    // all, rather than sent and lost.
    EXPECT_EQ(world->lastValuesSent().count(key::nameString), 0u);
}

TEST_P(EntryFlows, EveryRefusedAddShowsTheComposedWarningAndChangesNothing)
{
    make(L"users__Logo");
    struct Case {
        const wchar_t* name;
        std::function<std::wstring(const FormFiles&)> path;
        std::wstring text;
    };
    const auto file = [](const wchar_t* name) { return [name](const FormFiles& f) { return f.path(name); }; };
    const auto none = [](const FormFiles&) { return std::wstring(); };
    // The expected text puts the name's line before the file's. Memo with note.pp fails on both
    // counts and gets two lines; Draft is the name of preset_Draft and gets the preset wording,
    // where Logo, a user's entry, gets the plain one. The file note.pp is reported with the same
    // text as the absent gone.ppo.
    const std::vector<Case> cases{
        {L"", none, wording(L"stm_addwarncommentnameblank") + L"\n" + wording(L"stm_addwarncommenttextblank")},
        {L"Logo", file(L"SCAN.PPO"), wording(L"stm_addwarncommentoverlap")},
        {L"Draft", file(L"logo.ppo"), wording(L"stm_addwarncommentoverlap_preset")},
        {L"Fresh", file(L"gone.ppo"), wording(L"stm_addwarncommentfilenotexist")},
        {L"Fresh", file(L"note.pp"), wording(L"stm_addwarncommentfilenotexist")},
        {L"Memo", file(L"note.pp"),
         wording(L"stm_addwarncommentoverlap") + L"\n" + wording(L"stm_addwarncommentfilenotexist")},
    };
    // The cases share one world, which works because a refusal leaves no trace. Had the first
    // Fresh been stored, the second would be reported as a name in use.
    for (const Case& c : cases) {
        world->userTypes(key::nameString, c.name);
        world->userTypes(key::filePath, c.path(forms()));
        // Taken after the typing, so that the user's input belongs to the state a refusal must
        // preserve.
        const Snapshot before = world->snapshot();
        // Sending the same values again would leave the snapshot equal; the count catches that.
        const std::size_t sends = world->valueSends();
        MessageBoxScript script;
        add->onAction();
        EXPECT_EQ(boxesOf(script), std::vector<Box>{warning(c.text)}) << testing::PrintToString(c.name);
        EXPECT_TRUE(world->snapshot() == before) << "a refusal changes neither list nor dialog";
        EXPECT_EQ(world->valueSends(), sends);
    }
}

TEST_P(EntryFlows, UpdateAsksFirstAndGoesOnOnlyForYes)
{
    make(L"users__Logo");
    world->userTypes(key::nameString, L"Sign");
    // Includes the typed Sign, so the comparison after No also proves that the user's input is
    // kept.
    const Snapshot before = world->snapshot();
    {
        MessageBoxScript script({IDNO});
        update->onAction();
        // The question names the selected entry, Logo, and not the new name in the edit area.
        EXPECT_EQ(boxesOf(script), std::vector<Box>{confirmation(L"Logo", L"stm_updateconfirmtitle")})
            << "No: no check, no warning";
        EXPECT_TRUE(world->snapshot() == before);
    }
    // Nothing is typed again: the Sign left over from the refused question is what this second
    // attempt stores.
    MessageBoxScript script({IDYES});
    update->onAction();
    EXPECT_EQ(boxesOf(script), std::vector<Box>{confirmation(L"Logo", L"stm_updateconfirmtitle")});
    const std::vector<std::wstring> keys = world->plugin->getEntryKeys();
    // Both checks are needed: the old key must be gone, and the new one must sit at index 1, where
    // Logo was, rather than at the end as after an Add.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"users__Logo"), 0);
    EXPECT_EQ(keys.at(1), L"users__Sign") << "the entry keeps its place";
    EXPECT_EQ(world->plugin->getSelectedName(), L"users__Sign");
    EXPECT_EQ(world->shown(key::nameList), L"users__Sign");
    EXPECT_EQ(world->shown(key::nameString), L"Sign");
}

TEST_P(EntryFlows, RefusedUpdatesWarnWithWhatTheStoreFound)
{
    make(L"users__Logo");
    // confirmText is the name the question shows and text the whole warning that follows. They can
    // differ from the edit area, as edit runs after the entry is loaded.
    struct Case {
        const char* what;
        std::wstring selected;
        std::function<void(OverlayDialogWorld&)> edit;
        std::wstring confirmText;
        std::wstring text;
    };
    // An untouched entry is refused with the overlap wording. For a preset, the preset wording
    // stands alone even though the cleared name would be a finding of its own. In the last case
    // the name and the path each give a line.
    const std::vector<Case> cases{
        {"nothing changed", L"users__Logo", [](OverlayDialogWorld&) {}, L"Logo",
         wording(L"stm_updatewarncommentoverlap")},
        {"a preset with its name cleared", L"preset_Draft",
         [](OverlayDialogWorld& w) { w.userTypes(key::nameString, L""); }, L"Draft",
         wording(L"stm_updatewarncommentpreset")},
        {"another entry's name, no path", L"users__Logo",
         [](OverlayDialogWorld& w) {
             w.userTypes(key::nameString, L"Memo");
             w.userTypes(key::filePath, L"");
         },
         L"Logo", wording(L"stm_updatewarncommentoverlap") + L"\n" + wording(L"stm_updatewarncommenttextblank")},
    };
    for (const Case& c : cases) {
        world->plugin->selectName(c.selected);
        // selectName() alone is followed by a reload of the edit area here, so a case starts from
        // its entry's stored values and not from what the previous case typed, such as the cleared
        // name of the preset case.
        loadEntryValues(*world->context, selectedEntryValues(world->plugin.get()));
        c.edit(*world);
        const Snapshot before = world->snapshot();
        // One answer serves two boxes: it is for the question, and the warning after it is
        // recorded without a scripted answer.
        MessageBoxScript script({IDYES});
        update->onAction();
        EXPECT_EQ(boxesOf(script),
                  (std::vector<Box>{confirmation(c.confirmText, L"stm_updateconfirmtitle"), warning(c.text)}))
            << c.what;
        EXPECT_TRUE(world->snapshot() == before) << c.what;
    }
}

TEST_P(EntryFlows, AnUpdateWithoutSelectionWarnsRatherThanSucceeds)
{
    // An empty entry list together with an empty selected name leaves the plug-in object with
    // nothing to update, while the typed name and path below are filled in.
    make(L"", false, [](const FormFiles&) { return std::vector<overlaytest::EntryDescription>{}; });
    world->userTypes(key::nameString, L"Any");
    world->userTypes(key::filePath, forms().path(L"logo.ppo"));
    const std::size_t sends = world->valueSends();
    MessageBoxScript script({IDYES});
    update->onAction();
    EXPECT_EQ(boxesOf(script), (std::vector<Box>{confirmation(L"", L"stm_updateconfirmtitle"), warning(L"")}))
        << "no listed finding explains the refusal: the box shows no text";
    EXPECT_TRUE(world->plugin->getEntryKeys().empty());
    EXPECT_EQ(world->valueSends(), sends);
}

TEST_P(EntryFlows, DeleteRemovesOnlyTheUsersOwnEntries)
{
    make(L"preset_Draft", true);
    // The shared entry stands between the preset and the user's entries. The order matters, as the
    // keys are compared as a whole and the last one is deleted further down.
    const std::vector<std::wstring> all{L"preset_Draft", L"shared_plan.ppo", L"users__Logo", L"users__Memo"};
    ASSERT_EQ(world->plugin->getEntryKeys(), all);
    struct Case {
        const wchar_t* selected;
        const wchar_t* name;
    };
    // The refusal comes only after a Yes, so both boxes appear. The name asked about is the key
    // without its type prefix, for example plan.ppo for shared_plan.ppo.
    for (const Case& c : {Case{L"preset_Draft", L"Draft"}, Case{L"shared_plan.ppo", L"plan.ppo"}}) {
        world->plugin->selectName(c.selected);
        // Taken after selectName(), so the new selection is part of what must stay the same.
        const Snapshot before = world->snapshot();
        MessageBoxScript script({IDYES});
        remove->onAction();
        EXPECT_EQ(boxesOf(script), (std::vector<Box>{confirmation(c.name, L"stm_deleteconfirmtitle"),
                                                     warning(wording(L"stm_deletewarncomment"))}));
        EXPECT_TRUE(world->snapshot() == before);
    }

    world->plugin->selectName(L"users__Memo");
    {
        MessageBoxScript script({IDNO});
        remove->onAction();
        EXPECT_EQ(boxesOf(script), std::vector<Box>{confirmation(L"Memo", L"stm_deleteconfirmtitle")});
        EXPECT_EQ(world->plugin->getEntryKeys(), all);
    }
    MessageBoxScript script({IDYES});
    remove->onAction();
    // Only the question was shown; a warning would make it two.
    EXPECT_EQ(script.boxes().size(), 1u);
    // The expected list is the earlier one without its last key, users__Memo.
    EXPECT_EQ(world->plugin->getEntryKeys(), (std::vector<std::wstring>{all.begin(), all.end() - 1}));
    EXPECT_EQ(world->plugin->getSelectedName(), L"users__Logo") << "the last went: the one before";
    EXPECT_EQ(world->shown(key::nameList), L"users__Logo");
    EXPECT_EQ(world->shown(key::nameString), L"Logo");
    EXPECT_EQ(world->shown(key::filePath), forms().path(L"logo.ppo"));
}

TEST_P(EntryFlows, DeletingTheOnlyEntryLeavesOnlyTheSharedFlag)
{
    make(L"users__Solo", false, [](const FormFiles& f) {
        return std::vector<overlaytest::EntryDescription>{{L"users", L"Solo", f.path(L"logo.ppo")}};
    });
    MessageBoxScript script({IDYES});
    remove->onAction();
    EXPECT_TRUE(world->plugin->getEntryKeys().empty());
    EXPECT_EQ(world->plugin->getSelectedName(), L"");
    // The comparison is of the whole map: with no entry left, no blank name, path or type goes out
    // beside the flag.
    EXPECT_EQ(world->lastValuesSent(), (Values{{overlay_key::selectedShared, L"off"}}));
}

TEST_P(EntryFlows, WithoutTheHostsWordingTableNoFlowStarts)
{
    make(L"users__Logo");
    // Withdrawn after make(), so the world and the coordinators were built with the table present.
    world->host.withdraw(standin::HostObject::wordingTable);
    world->userTypes(key::nameString, L"Fresh");
    world->userTypes(key::filePath, forms().path(L"memo.ppo"));
    const Snapshot before = world->snapshot();
    // Answers for the update and the delete are at hand, so the empty record means that the flows
    // stopped before asking, not that a question went unanswered.
    MessageBoxScript script({IDYES, IDYES});
    add->onAction();
    update->onAction();
    remove->onAction();
    EXPECT_TRUE(script.boxes().empty());
    EXPECT_TRUE(world->snapshot() == before);
}

// Update at support level "1" points the page references that name no entry
// any more, an empty one too, at the renamed entry; at other levels it
// leaves them alone.
TEST(EntryReferences, UpdateRepointsStaleReferencesOnlyAtLevelOne)
{
    struct Case {
        const wchar_t* level;
        Values expected;
    };
    // One reference of each kind: to the entry about to be renamed, to nothing, to an entry that
    // stays, and to an entry that does not exist.
    const Values before{{overlay_key::referAll, L"users__Logo"},
                        {overlay_key::referFirstPage, L""},
                        {overlay_key::referSecondPage, L"users__Memo"},
                        {overlay_key::referLaterPages, L"users__Gone"}};
    // At level "1", users__Logo goes stale through the rename itself and becomes users__Sign, as
    // do the empty and the unknown reference; users__Memo still names an entry and is kept. Level
    // "2" shows that the rule is for exactly "1", not for "1" and above.
    const std::vector<Case> cases{
        {L"1",
         {{overlay_key::referAll, L"users__Sign"},
          {overlay_key::referFirstPage, L"users__Sign"},
          {overlay_key::referSecondPage, L"users__Memo"},
          {overlay_key::referLaterPages, L"users__Sign"}}},
        {L"0", before},
        {L"2", before},
    };
    // A new world per level, because an update changes both the entries and the references.
    for (const Case& c : cases) {
        OverlayDialogWorld world(c.level, L"users__Logo", false);
        ASSERT_TRUE(world.plugin);
        for (const auto& [reference, value] : before) {
            world.host.valueTable().item(reference).value = value;
        }
        auto update =
            createStampSheetUpdateCoordinator(L"stm_updatebtn", world.context, nullptr, &world.host, world.plugin);
        world.userTypes(key::nameString, L"Sign");
        MessageBoxScript script({IDYES});
        update->onAction();
        // Shows that the rename took place, so unchanged references at levels "0" and "2" cannot
        // be due to a refused update.
        ASSERT_EQ(world.plugin->getSelectedName(), L"users__Sign") << c.level;
        Values now;
        for (const auto& [reference, value] : before) {
            // A missing value reads as <null>, which keeps it apart from a reference that is
            // present but empty.
            now[reference] = world.host.valueTable().value(reference).value_or(L"<null>");
        }
        EXPECT_EQ(now, c.expected) << "level " << testing::PrintToString(c.level);
    }
}

}  // namespace
