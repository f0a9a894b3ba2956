#include "storage/TextUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

using namespace storage;

namespace {

const wchar_t kInternational[] = L"Control Panel\\International";

std::optional<std::wstring> registryDecimal()
{
    wchar_t value[16] = {};
    DWORD size = sizeof(value) - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal", RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

// Changes the user's decimal separator for one test and puts the old one
// back. The change goes through SetLocaleInfoW, which writes the user's
// "sDecimal" registry value: a process reads that value once and keeps it, so
// writing the registry alone would not reach GetLocaleInfoW in this process.
class UserDecimalSeparator : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t current[8] = {};
        ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, current, 8), 0);
        effectiveBefore_ = current;
        registryBefore_ = registryDecimal();
    }
    void TearDown() override
    {
        SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, effectiveBefore_.c_str());
        if (!registryBefore_) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal");
        }
    }

    static void use(const wchar_t* separator)
    {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator));
        ASSERT_EQ(registryDecimal(), std::wstring(separator));
    }

private:
    std::wstring effectiveBefore_;
    std::optional<std::wstring> registryBefore_;
};

}  // namespace

TEST_F(UserDecimalSeparator, FollowsTheUsersSetting)
{
    use(L",");
    EXPECT_EQ(localeDecimalSeparator(), L',');
    use(L".");
    EXPECT_EQ(localeDecimalSeparator(), L'.');
    use(L"#!");  // only the first character counts
    EXPECT_EQ(localeDecimalSeparator(), L'#');
}

TEST_F(UserDecimalSeparator, FormatsInTheClassicLocaleWithTheUsersPoint)
{
    use(L".");
    struct Case {
        std::int32_t value;
        std::uint32_t decimals;
        const wchar_t* text;
    };
    const Case cases[] = {
        {12345, 2, L"123.45"},
        {-12345, 2, L"-123.45"},
        {0, 0, L"0"},
        {-7, 0, L"-7"},
        {1234567, 0, L"1234567"},  // no grouping
        {INT_MIN, 0, L"-2147483648"},
        {5, 3, L"0.005"},
        {0, 2, L"0.00"},
        {-5, 1, L"-0.5"},
        {INT_MAX, 3, L"2147483.647"},
        {1, 20, L"0.00000000000000000001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatScaledNumber(c.value, c.decimals), c.text) << c.value << " / 10^" << c.decimals;
    }

    // Far more decimals than a double has: every digit is written, all zeros.
    const std::wstring tiny = formatScaledNumber(1, 2000);
    ASSERT_EQ(tiny.size(), 2002u);
    EXPECT_EQ(tiny.substr(0, 2), L"0.");
    EXPECT_EQ(tiny.find_first_not_of(L'0', 2), std::wstring::npos);

    use(L",");
    EXPECT_EQ(formatScaledNumber(12345, 2), L"123,45");
    EXPECT_EQ(formatScaledNumber(-5, 1), L"-0,5");
    EXPECT_EQ(formatScaledNumber(42, 0), L"42");
}

TEST_F(UserDecimalSeparator, ParsesRoundingHalvesAwayFromZero)
{
    use(L".");
    struct Case {
        const wchar_t* text;
        std::uint32_t decimals;
        std::int32_t value;
    };
    const Case cases[] = {
        {L"0", 2, 0},
        {L"0.004", 2, 0},
        {L"-0.005", 2, -1},
        {L"2.675", 2, 268},
        {L"2.5", 0, 3},
        {L"-2.5", 0, -3},
        {L"123.45", 2, 12345},
        {L"  12.3abc", 1, 123},  // reading stops at the first other character
        {L"+7", 1, 70},
        {L"1e2", 1, 1000},
        {L"abc", 2, 0},
        {L"", 2, 0},
        {L"99999999999", 0, INT_MAX},
        {L"-99999999999", 0, INT_MIN},
        {L"1", 400, INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseScaledNumber(c.text, c.decimals), c.value) << c.text << " * 10^" << c.decimals;
    }
}

TEST_F(UserDecimalSeparator, ParsesTheUsersSeparatorAndThePoint)
{
    use(L",");
    EXPECT_EQ(parseScaledNumber(L"1,5", 1), 15);
    EXPECT_EQ(parseScaledNumber(L"1.5", 1), 15);
    EXPECT_EQ(parseScaledNumber(L"-0,25", 2), -25);
    // Only the first separator becomes a point; reading stops at the second.
    EXPECT_EQ(parseScaledNumber(L"1,5,7", 2), 150);
    // A text written with the user's separator reads back as the same value.
    EXPECT_EQ(parseScaledNumber(formatScaledNumber(-98765, 3), 3), -98765);
}

TEST(Base36, DigitsWithoutLeadingZeros)
{
    struct Case {
        std::uint32_t value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, L""}, {1, L"1"}, {35, L"z"}, {36, L"10"}, {2176782335u, L"zzzzzz"}, {0xFFFFFFFFu, L"1z141z3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toBase36(c.value), c.text) << c.value;
    }
}
