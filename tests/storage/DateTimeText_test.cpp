/*
 * Checks both date and time forms, with and without separators: the year is padded with spaces to
 * four places and the other fields with zeros to two.
 */
#include "storage/TextUtils.h"

#include <gtest/gtest.h>

using namespace storage;

TEST(DateTimeText, FormatsBothForms)
{
    struct Case {
        FileDateTime time;
        const wchar_t* text;
        const wchar_t* compact;
    };
    // A default FileDateTime prints as day 1 of month 1 in year 0, not as all zeros.
    const Case cases[] = {
        {FileDateTime{}, L"   0-01-01 00:00:00", L"   00101000000"},
        {{2024, 2, 9, 7, 5, 3}, L"2024-02-09 07:05:03", L"20240209070503"},
        {{1999, 12, 31, 23, 59, 59}, L"1999-12-31 23:59:59", L"19991231235959"},
        {{987, 10, 11, 12, 13, 14}, L" 987-10-11 12:13:14", L" 9871011121314"},
        // Fields are not checked; a wider value keeps all its digits.
        {{65535, 100, 0, 0, 0, 60}, L"65535-100-00 00:00:60", L"6553510000000060"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatDateTime(c.time), c.text);
        EXPECT_EQ(formatDateTimeCompact(c.time), c.compact);
    }
}
