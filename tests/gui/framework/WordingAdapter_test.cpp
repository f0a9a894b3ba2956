#include "gui/framework/WordingAdapter.h"

#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

namespace {

using gui::framework::WordingAdapter;
using standin::Call;
using standin::DialogContextStandin;
using standin::HostObject;

class WordingAdapterTest : public ::testing::Test {
protected:
    WordingAdapterTest()
    {
        // The key front has both kinds of text and back has the plain one, so each step of the
        // search is reached.
        host.wordingTable().addChoiceText(L"stm_pos", L"front", L"In front");
        host.wordingTable().addText(L"front", L"Front (plain)");
        host.wordingTable().addText(L"back", L"Back (plain)");
    }

    DialogContextStandin host;
    // Takes the address of host, which therefore has to be declared first.
    WordingAdapter adapter{&host};
};

TEST_F(WordingAdapterTest, ChoiceTextThenPlainTextThenTheKey)
{
    for (bool missingIsEmpty : {false, true}) {  // hosts answer null or ""
        host.wordingTable().answerMissingWithEmpty(missingIsEmpty);
        EXPECT_EQ(adapter.translate(L"stm_pos", L"front", 0), L"In front");
        EXPECT_EQ(adapter.translate(L"stm_pos", L"back", 0), L"Back (plain)");
        EXPECT_EQ(adapter.translate(L"stm_pos", L"unknown", 0), L"unknown");
        EXPECT_EQ(adapter.translate(L"front", 0), L"Front (plain)");
        EXPECT_EQ(adapter.translate(L"unknown", 0), L"unknown");
    }
}

TEST_F(WordingAdapterTest, AsksTheHostInOrderWithTheModeGiven)
{
    host.log().clear();
    (void)adapter.translate(L"stm_pos", L"back", 2);
    // No choice text exists for back, so both lookups happen, each with mode 2.
    EXPECT_EQ(host.log().calls(),
              (std::vector<Call>{{L"lookupChoice", {L"stm_pos", L"back", L"2"}}, {L"lookup", {L"back", L"2"}}}));
}

TEST_F(WordingAdapterTest, WithoutAWordingTableOrHostEveryTextIsTheKey)
{
    // Shows the table in use before it is withdrawn from the same adapter.
    EXPECT_EQ(adapter.translate(L"stm_pos", L"front", 0), L"In front");
    host.withdraw(HostObject::wordingTable);  // the table is asked for on every call
    EXPECT_EQ(adapter.translate(L"stm_pos", L"front", 0), L"front");
    EXPECT_EQ(adapter.translate(L"front", 0), L"front");

    WordingAdapter withoutHost(nullptr);
    EXPECT_EQ(withoutHost.translate(L"stm_pos", L"front", 0), L"front");
    EXPECT_EQ(withoutHost.translate(L"", 0), L"");
}

}  // namespace
