/*
 * Checks how a preset is put on the screen and how later changes are detected. A state takes its
 * keys from the factory feature list and, when created, the screen's values for those keys as base
 * values. Entries hand their values to the state, which sets them over the base, returns the keys
 * that did not take and moves its reference to the result. The reference answers whether the
 * screen was modified since, while the base values answer what differs from the start. Screen
 * contents therefore have to be in place before a state is created.
 */
#include "gui/shortcut/ShortcutEntry.h"
#include "gui/shortcut/ShortcutState.h"

#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using namespace gui::shortcut;
using namespace presettest;

namespace {

using Names = std::vector<std::wstring>;

// The delivered factory settings cover copies, duplex and color; the screen
// knows copies and duplex.
class ShortcutStateTest : public PresetStoresTest {
protected:
    // The base values are read from context_ during this call. Tests change the screen afterwards
    // to tell base and current values apart.
    std::shared_ptr<Shortcut::State> makeState(bool exportAll = false)
    {
        return createShortcutState(context_, factory(admin_), exportAll);
    }

    // There is no color here although it is a feature, and "other" is on the screen without being
    // one. The two cover a key without a base value and a key the state must leave alone.
    std::shared_ptr<MapValueContext> context_ =
        std::make_shared<MapValueContext>(ShortcutValues{{L"copies", L"3"}, {L"duplex", L"off"}, {L"other", L"x"}});
};

}  // namespace

// All three features become keys, but color has no text on the screen and so gets no base value.
// The reference stays empty until a preset is applied or setReference is called.
TEST_F(ShortcutStateTest, LoadTakesTheFeatureKeysAndTheirValuesOnTheScreen)
{
    auto state = makeState();
    EXPECT_EQ(state->keys(), (Names{L"copies", L"duplex", L"color"}));
    EXPECT_EQ(state->baseValues(), (ShortcutValues{{L"copies", L"3"}, {L"duplex", L"off"}}));
    EXPECT_TRUE(state->reference().empty());
}

TEST_F(ShortcutStateTest, ApplySetsThePresetOverTheBaseValuesAndReportsWhatDidNotTake)
{
    // A key in noText cannot be read from the screen, and a locked key keeps its value when set.
    // Those are separate failures: exportAll silences the first but not the second.
    const struct {
        const char* label;
        ShortcutValues preset;
        Names noText;
        Names locked;
        bool exportAll;
        ShortcutValues screen;  // afterwards
        Names refused;
    } cases[] = {
        // A key the preset omits goes back to its base value; keys outside the
        // base are not set.
        {"omitted key", {{L"duplex", L"on"}, {L"other", L"y"}}, {}, {}, false,
         {{L"copies", L"3"}, {L"duplex", L"on"}, {L"other", L"x"}}, {}},
        // A feature key the screen has no text for is not applied...
        {"feature without text", {{L"color", L"mono"}}, {}, {}, false,
         {{L"copies", L"3"}, {L"duplex", L"off"}, {L"other", L"x"}}, {L"color"}},
        {"value that cannot be read back", {{L"duplex", L"on"}}, {L"duplex"}, {}, false,
         {{L"copies", L"3"}, {L"duplex", L"on"}, {L"other", L"x"}}, {L"duplex"}},
        // ...unless every setting is exported anyway.
        {"feature without text, exportAll", {{L"color", L"mono"}, {L"duplex", L"on"}}, {L"duplex"}, {}, true,
         {{L"copies", L"3"}, {L"duplex", L"on"}, {L"other", L"x"}}, {}},
        // A setting that keeps another value is reported, exportAll or not.
        {"refused value", {{L"copies", L"7"}}, {}, {L"copies"}, true,
         {{L"copies", L"9"}, {L"duplex", L"off"}, {L"other", L"x"}}, {L"copies"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        context_->values = {{L"copies", L"3"}, {L"duplex", L"off"}, {L"other", L"x"}};
        // Cleared before the state is created, so that duplex gets its base value even in rows
        // where it becomes unreadable later.
        context_->noText = {};
        context_->locked = c.locked;
        auto state = makeState(c.exportAll);
        // Makes the return to the base visible. In the first row copies goes from 9 back to 3,
        // duplex becomes on, and "other" stays x although the preset asks for y. In the last row
        // the lock holds copies at 9 against the preset's 7, so copies is reported.
        context_->values[L"copies"] = L"9";  // the user changed it since
        context_->noText = c.noText;
        EXPECT_EQ(state->apply(c.preset), c.refused);
        EXPECT_EQ(context_->values, c.screen);
    }
}

// The two questions have different yardsticks. After the apply, duplex is on in both screen and
// reference, so nothing is modified, yet it differs from the base value off and counts as changed.
TEST_F(ShortcutStateTest, TheReferenceFollowsTheScreenAfterApply)
{
    auto state = makeState();
    (void)state->apply({{L"duplex", L"on"}});
    EXPECT_EQ(state->reference(), (ShortcutValues{{L"copies", L"3"}, {L"duplex", L"on"}}));
    EXPECT_FALSE(state->isModified());
    EXPECT_EQ(state->changedValues(), (ShortcutValues{{L"duplex", L"on"}}));

    // Now copies is 4 against 3 in the reference and in the base, so it shows up in both answers.
    context_->values[L"copies"] = L"4";
    EXPECT_TRUE(state->isModified());
    EXPECT_EQ(state->changedValues(), (ShortcutValues{{L"copies", L"4"}, {L"duplex", L"on"}}));
}

TEST_F(ShortcutStateTest, SetReferenceOverridesBaseKeysOnly)
{
    auto state = makeState();
    // color has no base value, so it is dropped and the reference equals the base values.
    state->setReference({{L"color", L"mono"}});
    EXPECT_EQ(state->reference(), state->baseValues());
    EXPECT_FALSE(state->isModified()) << "the screen still holds the base values";

    // The reference now says on while the screen still says off, which counts as modified without
    // a screen change.
    state->setReference({{L"duplex", L"on"}});
    EXPECT_TRUE(state->isModified());
    context_->noText = {L"duplex"};
    EXPECT_FALSE(state->isModified()) << "a key without text is passed over";
}

TEST_F(ShortcutStateTest, TheBuiltInEntries)
{
    auto state = makeState();
    auto byDefault = makeDefaultShortcutEntry(state);
    // This entry has no state, so it holds no values and its apply() changes nothing and reports
    // nothing.
    auto untitled = makeUntitledShortcutEntry();
    EXPECT_EQ(byDefault->name(), L"default");
    EXPECT_EQ(byDefault->type(), kDefaultEntryType);
    EXPECT_EQ(byDefault->text(L"name_id"), L"default_name");
    EXPECT_EQ(byDefault->text(L"comment_id"), L"default_comment");
    // A member the entry does not have reads as an empty text.
    EXPECT_EQ(byDefault->text(L"name"), L"");
    EXPECT_EQ(byDefault->values(), state->baseValues());
    EXPECT_EQ(untitled->name(), L"untitled");
    EXPECT_EQ(untitled->type(), kUntitledEntryType);
    EXPECT_EQ(untitled->text(L"name_id"), L"untitled_name");
    EXPECT_EQ(untitled->state(), nullptr);
    EXPECT_TRUE(untitled->values().empty());
    EXPECT_TRUE(untitled->apply().empty());

    (void)state->apply({{L"duplex", L"on"}});
    // Undoes the preset applied just before: the default entry carries the base values, so duplex
    // returns to off and the reference to the base.
    EXPECT_TRUE(byDefault->apply().empty());
    // The context holds a single key list, and it includes color although the screen has no text
    // for it.
    EXPECT_EQ(context_->listedKeys, (std::vector<Names>{state->keys()}));
    EXPECT_EQ(state->reference(), state->baseValues());
}

TEST_F(ShortcutStateTest, StoredPresetsAreReadThroughTheirStore)
{
    auto state = makeState();
    auto eco = createValueEntry(L"Eco", factory(user_), state);
    EXPECT_EQ(eco->name(), L"Eco");
    EXPECT_EQ(eco->type(), static_cast<std::uint32_t>(eFACTORY));
    EXPECT_EQ(eco->text(L"name_id"), L"eco_name");
    EXPECT_EQ(eco->text(L"comment"), L"from the extension");
    // "settings" is an object rather than a text, so asking for it as text gives an empty string.
    EXPECT_EQ(eco->text(L"settings"), L"");
    EXPECT_EQ(eco->values(), (ShortcutValues{{L"color", L"mono"}, {L"duplex", L"on"}}));
    // Eco sets color and duplex. The screen has no color, so that key is reported, while duplex
    // takes the value on.
    EXPECT_EQ(eco->apply(), Names{L"color"});
    EXPECT_EQ(context_->values[L"duplex"], L"on");

    // Member names are taken as they stand, dots and brackets included.
    writePresetFile(L"Dotted", R"({"name.en":"English","settings":{"a.b":"1","[c]":"2","n":3}})");
    auto dotted = createValueEntry(L"Dotted", personal(user_), state);
    EXPECT_EQ(dotted->type(), static_cast<std::uint32_t>(ePERSONAL));
    EXPECT_EQ(dotted->text(L"name.en"), L"English");
    // The number 3 is not a text: its key is kept with an empty value instead of being converted
    // or dropped.
    EXPECT_EQ(dotted->values(), (ShortcutValues{{L"[c]", L"2"}, {L"a.b", L"1"}, {L"n", L""}}));
}

TEST_F(ShortcutStateTest, WhatCannotBeBuiltThrows)
{
    // Created before the feature list is emptied below, after which creating a state throws.
    auto state = makeState();
    writePresetFile(L"ValuesOnly", R"({"settings":{"copies":"1"}})");
    // A preset file with settings but no other member is refused with the same exception as a file
    // that does not exist.
    EXPECT_THROW((void)createValueEntry(L"ValuesOnly", personal(user_), state), std::bad_alloc);
    EXPECT_THROW((void)createValueEntry(L"Missing", personal(user_), state), std::bad_alloc);

    printer_.write(L"factory_shortcut::shortcut_settings", R"({"features":[]})");
    EXPECT_THROW((void)createShortcutState(context_, factory(admin_), false), std::bad_alloc);

    const auto message = [](const auto& make) { return invalidArgumentText(make); };
    // Arguments are checked in a fixed order. With both missing, the model is named before the
    // factory, and further down the storage before the state.
    EXPECT_EQ(message([&] { (void)createShortcutState(nullptr, nullptr, false); }), "model is NULL");
    EXPECT_EQ(message([&] { (void)createShortcutState(context_, nullptr, false); }), "factory is NULL");
    EXPECT_EQ(message([&] { (void)makeDefaultShortcutEntry(nullptr); }), "state is NULL");
    EXPECT_EQ(message([&] { (void)createValueEntry(L"Eco", nullptr, nullptr); }), "storage is NULL");
    EXPECT_EQ(message([&] { (void)createValueEntry(L"Eco", factory(admin_), nullptr); }), "state is NULL");
}
