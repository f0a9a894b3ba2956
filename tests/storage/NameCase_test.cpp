/*
 * Checks that names are compared without regard to case, as whole names, as prefixes and through
 * their folded form.
 */
#include "storage/TextUtils.h"

#include <gtest/gtest.h>

namespace storage {
namespace {

struct NameCaseCase {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
};

TEST(NameCaseTest, ComparesAsTheFileSystemDoes)
{
    const NameCaseCase cases[] = {
        {L"Users", L"users", true},         {L"\u00dcberlagerung", L"\u00fcberlagerung", true},
        {L"\u0394elta", L"\u03b4ELTA", true}, {L"a", L"a ", false},
        {L"", L"", true},                   {L"logo", L"l\u00f6go", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sameNameIgnoringCase(c.a, c.b), c.same) << c.a << L" / " << c.b;
        // Comparing folded forms has to give the same answer as sameNameIgnoringCase, for names
        // that differ too.
        EXPECT_EQ(foldNameCase(c.a) == foldNameCase(c.b), c.same) << c.a << L" / " << c.b;
    }
}

TEST(NameCaseTest, PrefixAndFoldedLength)
{
    EXPECT_TRUE(startsWithIgnoringCase(L"\u00dcberlagerung/Entry", L"\u00fcBERLAGERUNG/"));
    EXPECT_FALSE(startsWithIgnoringCase(L"abc", L"abcd"));
    EXPECT_TRUE(startsWithIgnoringCase(L"abc", L""));
    // The sharp s stays one character and does not become "SS", so folding keeps the length at 3.
    EXPECT_EQ(foldNameCase(L"a\u00dfb").size(), 3u);
}

}  // namespace
}  // namespace storage
