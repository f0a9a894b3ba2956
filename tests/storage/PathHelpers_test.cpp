// Which path texts name a folder of a network share.

#include "storage/PathHelpers.h"

#include <gtest/gtest.h>

using storage::isNetworkSharePath;

TEST(PathHelpers, OnlyTheTwoShareFormsNameANetworkShare)
{
    const struct {
        const wchar_t* path;
        bool share;
    } cases[] = {
        {L"\\\\server\\share", true},
        {L"\\\\server\\share\\", true},
        {L"\\\\server\\share\\forms\\a", true},
        {L"\\\\server/share", true},
        {L"\\\\?\\UNC\\server\\share", true},
        {L"\\\\?\\UNC\\server\\share\\forms", true},
        {L"\\\\?\\unc\\server\\share", true},
        // The local device namespace: drives, volumes, devices.
        {L"\\\\?\\C:\\forms", false},
        {L"\\\\.\\C:\\forms", false},
        {L"\\\\?/C:/forms", false},
        {L"\\\\./C:/forms", false},
        {L"\\\\.\\UNC\\server\\share", false},
        {L"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\", false},
        // No server or no share.
        {L"\\\\", false},
        {L"\\\\server", false},
        {L"\\\\server\\", false},
        {L"\\\\server\\\\share", false},
        {L"\\\\\\share", false},
        {L"\\\\?\\UNC\\", false},
        {L"\\\\?\\UNC\\server", false},
        // Not the share forms at all.
        {L"C:\\forms", false},
        {L"\\forms", false},
        {L"forms", false},
        {L"//server/share", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNetworkSharePath(c.path), c.share) << testing::PrintToString(std::wstring(c.path));
    }
}
