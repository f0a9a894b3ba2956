// The text rules of the entry boxes without a window: the input filter's
// classes and tokens, the number automaton, the character limits of a number
// range, e-mail addresses and device addresses.

#include "gui/controls/DeviceaddressEditBoxComponent.h"
#include "gui/controls/EmailEditBoxComponent.h"
#include "gui/controls/InputFilter.h"
#include "gui/controls/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace gui::controls;

// The characters of probe that the filter keeps.
std::wstring kept(const InputFilter& filter, const std::wstring& probe)
{
    std::wstring result;
    for (wchar_t c : probe) {
        if (!filter.refuses(c)) {
            result += c;
        }
    }
    return result;
}

TEST(InputFilter, EachClassKeepsItsCharacters)
{
    const std::wstring probe = L"aZ09 -\"\t\n\x7F\u00E9\u65E5~";
    struct Case {
        const wchar_t* filterText;
        InputClass inputClass;
        std::wstring kept;
    } cases[] = {
        {L"alphabet", InputClass::alphabet, L"aZ"},
        {L"numeric", InputClass::numeric, L"09"},
        {L"alphanumeric", InputClass::alphanumeric, L"aZ09"},
        {L"printableascii", InputClass::printableAscii, L"aZ09 -\"~"},
        {L"validpjl", InputClass::validPjl, L"aZ09 -\t\u00E9\u65E5~"},
        {L"Numeric", InputClass::any, probe},  // the words are case-sensitive
        {L"", InputClass::any, probe},
    };
    for (const Case& c : cases) {
        InputFilter filter;
        filter.addFilterText(c.filterText);
        EXPECT_EQ(filter.inputClass(), c.inputClass) << c.filterText;
        EXPECT_EQ(kept(filter, probe), c.kept) << c.filterText;
    }
}

TEST(InputFilter, TokensAcceptAndRefuseSingleCharactersAndTheListsOnlyGrow)
{
    InputFilter filter;
    filter.addFilterText(L"numeric;0x2D,^0x30");
    EXPECT_EQ(kept(filter, L"0123-+"), L"123-") << "digits and the hyphen, but not zero";

    // Without the prefix, or with a space in front, a token is ignored; a
    // token that is no number adds the character 0; 0X and ^0X count too.
    filter.addFilterText(L"alphabet;2B, 0x2B,0xZZ,0X2E,^0X61");
    EXPECT_EQ(filter.inputClass(), InputClass::alphabet) << "the class is replaced";
    EXPECT_EQ(filter.allowedExtra(), (std::vector<wchar_t>{L'-', L'\0', L'.'}));
    EXPECT_EQ(filter.refusedExtra(), (std::vector<wchar_t>{L'0', L'a'}));
    EXPECT_EQ(kept(filter, L"ab-.0+"), L"b-.") << "the earlier tokens still hold";

    filter.addFilterText(L"validpjl;^0x09,0x22");
    EXPECT_EQ(kept(filter, L"\t\"x"), L"\"x") << "the refused list wins over the class, the accepted one over it";
}

struct NumberCase {
    const wchar_t* typed;
    NumberFormat format;
    const wchar_t* left;
    int refused;
    bool complete;
};

TEST(NumberAutomaton, CorrectsTheTextAsTyped)
{
    const NumberFormat whole{0, 0, 100, L'.'};
    const NumberFormat twoDecimals{2, 0, 10000, L'.'};
    const NumberFormat signedWhole{0, -50, 50, L'.'};
    const NumberFormat negativeOnly{0, -100, -10, L'.'};
    const NumberFormat comma{1, -1000, 1000, L','};
    const NumberCase cases[] = {
        {L"12", whole, L"12", 0, true},
        {L"1a2", whole, L"12", 1, true},
        {L"007", whole, L"7", 2, true},
        {L"0", whole, L"0", 0, true},
        {L"-5", whole, L"5", 1, true},  // no minus while the minimum is not negative
        {L"1.5", whole, L"15", 1, true},  // no separator without decimals
        {L"", whole, L"", 0, false},
        {L"\uFF11\uFF12", whole, L"", 2, false},  // full-width digits would read back as 0
        {L"12.345", twoDecimals, L"12.34", 1, true},
        {L"12.3", twoDecimals, L"12.3", 0, false},
        {L"12", twoDecimals, L"12", 0, false},
        {L".50", twoDecimals, L".50", 0, false},  // the integer part is missing
        {L"0.05", twoDecimals, L"0.05", 0, true},
        {L"1..2", twoDecimals, L"1.2", 1, false},
        {L"-7", signedWhole, L"-7", 0, true},
        {L"--7", signedWhole, L"-7", 1, true},
        {L"7-", signedWhole, L"7", 1, true},
        {L"-", signedWhole, L"-", 0, false},
        {L"-0", signedWhole, L"-0", 0, false},
        {L"-07", signedWhole, L"-7", 1, true},
        {L"0", negativeOnly, L"", 1, false},  // a leading zero only when the maximum allows it
        {L"-0", negativeOnly, L"-0", 0, false},
        {L"-1,5", comma, L"-1,5", 0, true},
        {L"-1.5", comma, L"-15", 1, false},
        {L",5", comma, L",5", 0, false},
    };
    for (const NumberCase& c : cases) {
        std::wstring text = c.typed;
        int refused = 0;
        const bool complete = filterNumberText(text, c.format, [&] { ++refused; });
        EXPECT_EQ(text, c.left) << c.typed;
        EXPECT_EQ(refused, c.refused) << c.typed;
        EXPECT_EQ(complete, c.complete) << c.typed;
    }
}

TEST(NumberAutomaton, TextLimitsOfARange)
{
    struct Case {
        std::int32_t minimum, maximum, decimals;
        std::uint32_t shortest, longest;
    } cases[] = {
        {0, 1000, 1, 3, 5},  // 0.0 to 100.0
        {10, 100, 0, 2, 3},
        {-50, 50, 0, 1, 3},  // across zero: "0" is the shortest
        {-100, -10, 0, 3, 4},
        {0, 5, 2, 4, 4},  // "0.05": at least the width of 0 with its decimals
        {INT_MIN, INT_MAX, 0, 1, 11},
    };
    for (const Case& c : cases) {
        const TextLengthLimits limits = numberTextLimits(c.minimum, c.maximum, c.decimals);
        EXPECT_EQ(limits.shortest, c.shortest) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(limits.longest, c.longest) << c.minimum << ".." << c.maximum;
    }
}

TEST(EmailAddress, DotAtomsAndDomainLiterals)
{
    struct Case {
        std::wstring text;
        bool accepted;
    } cases[] = {
        {L"user@example.com", true},
        {L"first.last", true},  // no at sign: a dot-atom as a whole
        {L"a!#$%&'*+-/=?^_`{|}~z@host", true},
        {L"first..last@example.com", false},
        {L".user@example.com", false},
        {L"user.@example.com", false},
        {L"user@[192.168.0.1]", true},
        {L"user@[\"odd\"@:;<>()]", true},
        {L"user@[a,b]", false},
        {L"user@[a\\b]", false},
        {L"[192.168.0.1]", false},
        {L"a@b@c", false},
        {L"@example.com", false},
        {L"user@", false},
        {L"us er@example.com", false},
        {L"\u00FCser@example.com", false},
        {L"", false},
        {std::wstring(118, L'a') + L"@host.name", true},  // 128 characters
        {std::wstring(119, L'a') + L"@host.name", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(emailAddressAccepted(c.text), c.accepted) << c.text;
    }
}

TEST(DeviceAddress, RangeComparedUnsignedAndTextsThatAreNoNumber)
{
    struct Case {
        const wchar_t* text;
        std::uint32_t minimum, maximum;
        bool outside;
    } cases[] = {
        {L"", 0, 10, false},  // empty reads as 0
        {L"", 1, 10, true},
        {L"10", 1, 10, false},
        {L"11", 1, 10, true},
        {L"+5", 1, 10, false},
        {L"-1", 0, 0xFFFFFFFE, true},  // 0xFFFFFFFF: above any lower maximum
        {L"-1", 0, 0xFFFFFFFF, false},
        {L"2147483647", 0, 0xFFFFFFFF, false},
        {L"2147483648", 0, 0xFFFFFFFF, true},  // no 32-bit decimal number
        {L"12a", 0, 100, true},
        {L" 5", 0, 100, true},
        {L"-", 0, 100, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(deviceAddressOutOfRange(c.text, c.minimum, c.maximum), c.outside) << c.text;
    }
}

}  // namespace
