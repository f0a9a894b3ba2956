#include "gui/framework/HostText.h"

#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

namespace {

using gui::framework::copyHostText;
using gui::framework::takeValueText;

TEST(HostText, ValueTextIsCopiedAndHandedBackAtOnce)
{
    standin::DialogContextStandin host;
    host.valueTable().addValue(L"saveoverlaydata_filepath", L"C:\\forms\\a.ppo");
    host.valueTable().addValue(L"empty", L"");

    EXPECT_EQ(takeValueText(host.valueTable(), L"saveoverlaydata_filepath"), L"C:\\forms\\a.ppo");
    EXPECT_EQ(takeValueText(host.valueTable(), L"empty"), L"") << "an empty value is not an absent one";
    EXPECT_EQ(takeValueText(host.valueTable(), L"unknown"), std::nullopt);

    EXPECT_EQ(host.valueTable().outstandingTexts(), 0u);
    EXPECT_EQ(host.valueTable().badReleases(), 0u);
    // Three keys were asked for and two gave a text, hence two releases; the empty value is a text
    // too.
    EXPECT_EQ(host.log().callsOf(L"releaseValue").size(), 2u) << "nothing to hand back for an absent value";
}

TEST(HostText, NullCopiesAsEmpty)
{
    EXPECT_EQ(copyHostText(nullptr), L"");
    EXPECT_EQ(copyHostText(L"on"), L"on");
}

}  // namespace
