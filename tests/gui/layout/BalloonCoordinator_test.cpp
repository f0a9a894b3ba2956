// When a balloon shows and what it says: reasons taken from the setting records (constraint
// chains with inactive alternatives and skipped conditions, locks of the
// item and of its choices) and put into words from the host's wording
// table, line by line, with the places of other settings from the UI
// position documents of the layout archive.

#include "gui/layout/BalloonCoordinator.h"

#include "BuilderTestSupport.h"
#include "gui/controls/BalloonIconComponent.h"
#include "plugin/JsonStoreAccess.h"
#include "../controls/ComponentHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace buildertest;
using standin::Choice;
using standin::ConstraintChain;
using standin::ItemDescription;
using Lines = std::vector<std::wstring>;

namespace {

// A screen world filled with the wordings and settings that the balloon tests share. Each test
// builds its own, so the stored lines, the host log and the command's run count start fresh.
class BalloonWorld : public ScreenWorld {
public:
    BalloonWorld() : ScreenWorld(L"balloon_message")
    {
        // $item, $sbj and $obj are the slots for the names. The expected lines carry one pair of
        // brackets, as in "[Paper] is Letter", although subjectDisplayName already returns
        // "[Paper]".
        auto& wording = host.wordingTable();
        wording.addText(L"balloon_reason", L"Why $item cannot be changed:");
        wording.addText(L"balloon_condition_equal", L"[$sbj] is $obj");
        wording.addText(L"balloon_condition_notequal", L"[$sbj] is not $obj");
        wording.addText(L"balloon_locked_item", L"Locked by the administrator.");
        wording.addText(L"balloon_locked_element", L"This choice is locked.");
        // Names end at their first colon, so this setting reads as "Target".
        wording.addText(L"stm_target", L"Target: the setting");
        // The detail wording wins over the plain one: duplex reads as "Two-sided", cut at the
        // full-width colon, and the "Duplex" below must not appear in a message.
        wording.addText(L"duplex_detail", L"Two-sided\uFF1Along edge");
        wording.addText(L"duplex", L"Duplex");
        wording.addText(L"paper", L"Paper");
        // This name contains slot marks itself. It has to come out unchanged, so text that was
        // already filled in must not be searched for slots again.
        wording.addText(L"stm_tricky", L"Tricky $obj %1%");
        wording.addText(L"layout_tab", L"Layout");
        // No expected text contains this wording. If a hidden place were not skipped, "Print
        // group" would turn up between "Layout" and "Print overlay".
        wording.addText(L"print_group", L"Print group");
        wording.addText(L"stm_print_detail", L"Print overlay: on the pages");
        // The setting stm_shared has two places: this one while the model below is set, and the
        // common tab when the model name is empty.
        wording.addText(L"model_tab", L"Model tab");
        wording.addText(L"common_tab", L"Common tab");
        // The key is "balloon_" followed by the setting's name; a wording found there takes the
        // place of the composed reasons.
        wording.addText(L"balloon_stm_custom", L"Ask your administrator.");
        wording.addChoiceText(L"duplex", L"on", L"On");
        wording.addChoiceText(L"duplex", L"off", L"Off");
        wording.addChoiceText(L"paper", L"a4", L"A4");
        wording.addChoiceText(L"paper", L"letter", L"Letter");
        wording.addChoiceText(L"stm_choice", L"fast", L"Fast");
        wording.addChoiceText(L"stm_choice", L"slow", L"Slow");
        auto& values = host.valueTable();
        // Both settings have two choices, but only the on/off pair is turned round in messages:
        // "is on" becomes "is not Off", while paper stays "is Letter".
        values.addItem(L"duplex", standin::pickOneItem(L"on", {L"on", L"off"}));
        values.addItem(L"paper", standin::pickOneItem(L"a4", {L"a4", L"letter"}));
        values.addValue(L"PrinterModelName", L"X 2.0");
    }

    // An empty value gives the coordinator of the whole setting, any other the coordinator of that
    // one choice. The valueAware argument counts only in the first case and is ignored in the
    // second.
    std::shared_ptr<BalloonCoordinator> coordinator(const std::wstring& item, const std::wstring& value = L"",
                                                    bool valueAware = false)
    {
        return value.empty() ? createBalloonCoordinator(item, context, nullptr, &host, store, command, valueAware,
                                                        L"dialog_gallery")
                             : createBalloonCoordinatorForValue(item, value, context, nullptr, &host, store, command,
                                                                L"dialog_gallery");
    }
    // Composes the message without onAction, so nothing is stored and the dialog command does not
    // run. The result is empty when there is no reason; not even the heading is left then.
    Lines linesOf(const std::shared_ptr<BalloonCoordinator>& balloon)
    {
        std::vector<BalloonReason> reasons;
        balloon->collectReasons(reasons);
        return balloon->composeMessageLines(reasons);
    }
    // The default is an empty list, so a missing entry and an empty array look the same here. A
    // test that must tell them apart has to look at the pending value itself.
    Lines stored()
    {
        return plugin::getJsonStringArrayAtPath(store->pendingValue(), L".balloon_message", {});
    }

    // Stands for the command that opens "dialog_balloon".
    std::shared_ptr<testing_support::CountingCommand> command = std::make_shared<testing_support::CountingCommand>();
};

// The graying flag is what makes the chain count: the same kind of chain without it gives no
// reason, as the last row of the first table shows.
ItemDescription constrained(ConstraintChain chain)
{
    return standin::stringItem(L"x").grayedBy(1).constrainedBy(std::move(chain));
}

}  // namespace

// Covers reasons that belong to the setting as a whole. An alternative makes one line, its
// conditions follow each other on that line, and the lock's line comes last.
TEST(BalloonMessage, ExplainsTheItemsOwnConstraintsAndLock)
{
    BalloonWorld world;
    const std::wstring heading = L"Why Target cannot be changed:";
    // An alternative is its active flag and its conditions; a condition's last argument, when 1,
    // skips it. For duplex, == on gives "is not Off", == off gives "is not On", and != on also
    // gives "is not On". Each condition ends in two spaces, which separate it from the next one on
    // the line and also remain at the line's end.
    const struct {
        const char* what;
        ItemDescription item;
        Lines expected;
    } cases[] = {
        {"one condition, locked too",
         constrained({{1, {condition(L"paper", L"letter")}}}).readOnlyBy(1),
         {heading, L"- [Paper] is Letter  ", L"Locked by the administrator."}},
        {"an equal condition on an on/off setting reads as not the other value",
         constrained({{1, {condition(L"duplex", L"on")}}, {1, {condition(L"duplex", L"off")}},
                      {1, {condition(L"duplex", L"on", L"!=")}}}),
         {heading, L"- [Two-sided] is not Off  ", L"- [Two-sided] is not On  ", L"- [Two-sided] is not On  "}},
        {"two conditions of one alternative on one line",
         constrained({{1, {condition(L"paper", L"letter"), condition(L"duplex", L"off")}}}),
         {heading, L"- [Paper] is Letter  [Two-sided] is not On  "}},
        {"inactive alternatives, skipped conditions and emptied groups are left out",
         constrained({{0, {condition(L"paper", L"a4")}},
                      {1, {condition(L"paper", L"letter", L"==", 1), condition(L"duplex", L"on")}},
                      {1, {condition(L"paper", L"a4", L"==", 1)}}}),
         {heading, L"- [Two-sided] is not Off  "}},
        {"a setting with a place in the dialogs; hidden places skipped",
         constrained({{1, {condition(L"stm_print", L"on")}}}),
         {heading, L"- [Layout]-[Print overlay] is on  "}},
        {"the model's place of a setting",
         constrained({{1, {condition(L"stm_shared", L"7", L"!=")}}}),
         {heading, L"- [Model tab] is not 7  "}},
        {"names are shown as they stand",
         constrained({{1, {condition(L"stm_tricky", L"v")}}}),
         {heading, L"- [Tricky $obj %1%] is v  "}},
        {"locked outright without constraints", standin::stringItem(L"x").readOnlyBy(1),
         {heading, L"Locked by the administrator."}},
        {"a chain without the constraint flag is no reason",
         standin::stringItem(L"x").constrainedBy({{1, {condition(L"paper", L"a4")}}}), {}},
    };
    // The rows reuse one key, so the item is replaced and the context reset before a new
    // coordinator is made; otherwise a row could be judged by the values read for the row before.
    for (const auto& entry : cases) {
        world.host.valueTable().addItem(L"stm_target", entry.item);
        world.context->reset();
        EXPECT_EQ(world.linesOf(world.coordinator(L"stm_target")), entry.expected) << entry.what;
    }
}

// Covers reasons that belong to single choices, where the heading names the choice and not the
// setting.
TEST(BalloonMessage, ExplainsEachConstrainedOrLockedChoiceOrOnlyTheOneItSpeaksFor)
{
    BalloonWorld world;
    // The numbers after a choice's name are its constrained flag and its locked flag. Fast is only
    // constrained, slow is both, and medium is neither, so medium must add nothing to the message.
    world.host.valueTable().addItem(
        L"stm_choice",
        standin::pickOneItem(L"fast", {Choice(L"fast", 1, 0).constrainedBy({{1, {condition(L"paper", L"letter")}}}),
                                       Choice(L"medium"),
                                       Choice(L"slow", 1, 1).constrainedBy(
                                           {{1, {condition(L"duplex", L"off"), condition(L"paper", L"a4")}},
                                            {1, {condition(L"paper", L"letter")}}})}));
    const Lines fast = {L"Why Fast cannot be changed:", L"- [Paper] is Letter  "};
    const Lines slow = {L"Why Slow cannot be changed:", L"- [Two-sided] is not On  [Paper] is A4  ",
                        L"- [Paper] is Letter  ", L"This choice is locked."};
    // For the whole setting the blocks follow in the order of the choices with one empty line
    // between them: two lines for fast, the empty one, four for slow. Medium leaves no second gap.
    Lines both = fast;
    both.emplace_back();
    both.insert(both.end(), slow.begin(), slow.end());

    const auto whole = world.coordinator(L"stm_choice");
    EXPECT_EQ(world.linesOf(whole), both);
    // The setting itself is neither constrained nor locked; all its reasons come from its choices.
    EXPECT_FALSE(whole->isItemLevel());
    EXPECT_EQ(world.linesOf(world.coordinator(L"stm_choice", L"slow")), slow);
    EXPECT_EQ(world.linesOf(world.coordinator(L"stm_choice", L"medium")), Lines{});
}

// Covers onAction: it composes the lines, writes them to the store and runs the command, even when
// there is nothing to say.
TEST(BalloonMessage, StoresTheLinesInPlaceOfTheLastOnesAndOpensTheDialogEachTime)
{
    BalloonWorld world;
    world.host.valueTable().addItem(L"stm_target", constrained({{1, {condition(L"paper", L"letter")}}}));
    world.host.valueTable().addItem(L"stm_custom", constrained({{1, {condition(L"paper", L"letter")}}}));
    const auto balloon = world.coordinator(L"stm_target");
    // Run twice on purpose: the store must then hold two lines and not four, while the command has
    // run twice.
    balloon->onAction();
    balloon->onAction();
    EXPECT_EQ(world.stored(), (Lines{L"Why Target cannot be changed:", L"- [Paper] is Letter  "}));
    EXPECT_EQ(world.command->runs, 2);

    // The custom wording (looked up with the mode 1) replaces every reason.
    world.host.log().clear();
    // This setting has the same paper constraint as stm_target, yet only the custom text is
    // stored, with a line break added at its end.
    world.coordinator(L"stm_custom")->onAction();
    EXPECT_EQ(world.stored(), Lines{L"Ask your administrator.\n"});
    // The log was cleared just before, so the first lookup in it belongs to this action: the
    // custom wording is asked for before any other.
    EXPECT_EQ(world.host.log().callsOf(L"lookup").front(),
              (standin::Call{L"lookup", {L"balloon_stm_custom", L"1"}}));

    // A setting the host does not know: an empty array, and still the dialog.
    world.coordinator(L"stm_unknown")->onAction();
    EXPECT_EQ(world.stored(), Lines{});
    // Comparing the stored lines cannot prove this, since a missing entry also reads as empty. The
    // array has to be there, in place of the custom text stored before.
    EXPECT_TRUE(world.store->pendingValue()["balloon_message"].isArray());
    EXPECT_EQ(world.command->runs, 4);
}

// Calls the naming methods directly. A name without wording falls back to its key, and a setting
// without a place gets an empty prefix.
TEST(BalloonCoordinator, NamesSettingsValuesAndPlacesByTheirWordingOrElseByTheirKeys)
{
    BalloonWorld world;
    const auto balloon = world.coordinator(L"stm_target");
    // The naming methods are called here without collecting reasons first, so the places are
    // loaded explicitly.
    balloon->loadUiPositions();
    // The names are computed while the table is built, so they all belong to the model X 2.0 and
    // not to the change made further down.
    const struct {
        const char* what;
        std::wstring got;
        std::wstring expected;
    } cases[] = {
        {"a wording cut at its colon", balloon->itemDisplayName(L"stm_target"), L"Target"},
        {"the detail wording first, cut at a full-width colon", balloon->itemDisplayName(L"duplex"), L"Two-sided"},
        {"no wording: the key", balloon->itemDisplayName(L"nowording"), L"nowording"},
        {"another setting in brackets", balloon->subjectDisplayName(L"paper"), L"[Paper]"},
        {"another setting without wording", balloon->subjectDisplayName(L"nowording"), L"[nowording]"},
        {"another setting by its place", balloon->subjectDisplayName(L"stm_print"), L"[Layout]-[Print overlay]"},
        {"places without wording", balloon->prefixUiPosition(L"stm_model"), L"[model_root]-[model_group]"},
        {"no place", balloon->prefixUiPosition(L"paper"), L""},
        {"a value's wording", balloon->valueDisplayName(L"duplex", L"on"), L"On"},
        {"a value without wording", balloon->valueDisplayName(L"duplex", L"maybe"), L"maybe"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.got, entry.expected) << entry.what;
    }
    // The places were read for the host's model; another model reads again.
    world.host.valueTable().addValue(L"PrinterModelName", L"");
    // The same coordinator has already loaded its places, so this call must notice the changed
    // model name. With the name empty, stm_shared moves from "[Model tab]" to "[Common tab]".
    balloon->loadUiPositions();
    EXPECT_EQ(balloon->prefixUiPosition(L"stm_shared"), L"[Common tab]");
}

// Covers when the icon shows. A coordinator for one choice looks at that choice and the whole
// setting, a value-aware one at all choices, and a hidden setting shows no icon whatever else is
// set.
TEST(BalloonCoordinator, ShowsItsIconWhileTheSettingOrTheChoiceItSpeaksForIsConstrainedOrLocked)
{
    BalloonWorld world;
    world.host.wordingTable().addText(L"tip_balloon", L"Why?");
    // Fast can only be locked and slow only constrained, so a row can tell whose state and which
    // flag brought the icon up.
    const auto choices = [](std::uint32_t fastLocked, std::uint32_t slowConstrained) {
        return standin::pickOneItem(L"fast", {Choice(L"fast", 0, fastLocked), Choice(L"slow", slowConstrained, 0)});
    };
    const struct {
        const char* what;
        ItemDescription item;
        bool valueAware;
        std::wstring valueName;
        bool shown;
    } cases[] = {
        {"a combo box: any locked choice", choices(1, 0), true, L"", true},
        {"a combo box: nothing locked", choices(0, 0), true, L"", false},
        {"a radio button: another choice locked", choices(1, 0), true, L"slow", false},
        {"a radio button: its choice constrained", choices(0, 1), true, L"slow", true},
        {"a radio button: the whole setting locked", choices(0, 0).readOnlyBy(1), true, L"slow", true},
        {"the setting constrained", choices(0, 0).grayedBy(1), false, L"", true},
        {"not value-aware: a choice does not count", choices(1, 1), false, L"", false},
        {"a hidden setting", choices(1, 1).readOnlyBy(1).hiddenBy(1), true, L"", false},
    };
    for (const auto& entry : cases) {
        world.host.valueTable().addItem(L"stm_choice", entry.item);
        world.context->reset();
        const auto balloon = world.coordinator(L"stm_choice", entry.valueName, entry.valueAware);
        // A manual icon, so that the coordinator alone shows and hides it.
        const auto icon = gui::controls::createBalloonIconComponent(L"stm_choice", {}, nullptr, balloon, world.pool,
                                                                    &world.host, world.store, true);
        balloon->setIcon(icon);
        // Starting hidden means that a shown icon can only be the coordinator's work.
        icon->hideManual();
        // The coordinator is not updated directly here; the refresh has to reach it through the
        // context.
        world.context->refreshAttached();
        EXPECT_EQ(icon->visibility() == gui::controls::Visibility::shownEnabled, entry.shown) << entry.what;
        // Only the choices of stm_choice could have a wording, not the setting, so its key stands
        // in the label, followed by the tip. The label is the same for rows that stay hidden.
        EXPECT_EQ(icon->label(), L"stm_choice Why?") << entry.what;
    }
    // Unknown to the host: hidden.
    const auto unknown = world.coordinator(L"stm_unknown");
    const auto icon = gui::controls::createBalloonIconComponent(L"stm_unknown", {}, nullptr, unknown, world.pool,
                                                                &world.host, world.store, true);
    unknown->setIcon(icon);
    // Here update is called directly, and the host has no item to answer with; that must end in a
    // hidden icon and not in a failure.
    unknown->update();
    EXPECT_EQ(icon->visibility(), gui::controls::Visibility::hidden);
}
