/*
 * Exercises the owners of Win32 resources, from kernel handles and registry keys to GDI objects,
 * window device contexts and shell item lists. Several tests keep the raw value beside its owner
 * and then ask the system about it, so the result does not rest on the owner's own valid() alone.
 * The nested braces matter: destructors run where they close, and the checks after them depend on
 * that order.
 */
#include "platform/Unique.h"

#include <shlobj.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// GetHandleInformation fails for a value that is not an open handle, so this tells whether a
// handle is still open without asking its owner.
bool isOpenHandle(HANDLE h)
{
    DWORD flags = 0;
    return GetHandleInformation(h, &flags) != 0;
}

}  // namespace

TEST(Unique, ClosesOnceAndMovesOwnership)
{
    HANDLE raw = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(isOpenHandle(raw));
    {
        UniqueHandle first(raw);
        UniqueHandle second(std::move(first));
        EXPECT_FALSE(first.valid());
        EXPECT_EQ(second.get(), raw);
        UniqueHandle third;
        third = std::move(second);
        EXPECT_EQ(third.get(), raw);
        EXPECT_TRUE(isOpenHandle(raw));
    }
    EXPECT_FALSE(isOpenHandle(raw));
}

TEST(Unique, ReleaseGivesUpAndResetKeepsTheLastError)
{
    UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    // release hands the handle over without closing it; until reset(raw) below nothing owns it, so
    // the test has to give it back.
    HANDLE raw = event.release();
    EXPECT_FALSE(event.valid());
    EXPECT_TRUE(isOpenHandle(raw));

    event.reset(raw);
    // The error is set just before reset, so the check shows that closing the handle leaves an
    // earlier failure code readable.
    SetLastError(ERROR_FILE_NOT_FOUND);
    event.reset();
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(isOpenHandle(raw));
}

TEST(Unique, FileHandlesUseTheirOwnInvalidValue)
{
    // CreateFileW reports failure as INVALID_HANDLE_VALUE and not as null, so this owner must
    // treat that value as empty.
    UniqueFile missing(CreateFileW(L"C:\\no\\such\\file.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.get(), INVALID_HANDLE_VALUE);
    UniqueHKey key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, key.put()), ERROR_SUCCESS);
    EXPECT_TRUE(key.valid());
}

TEST(Unique, GlobalMemoryStaysWhenReleased)
{
    UniqueGlobal memory(GlobalAlloc(GMEM_ZEROINIT, 16));
    ASSERT_TRUE(memory.valid());
    EXPECT_EQ(GlobalSize(memory.get()), 16u);
    HGLOBAL raw = memory.release();
    EXPECT_FALSE(memory.valid());
    EXPECT_EQ(GlobalSize(raw), 16u);
    EXPECT_EQ(GlobalFree(raw), nullptr) << "still the caller's to free";
}

TEST(ScopeExit, RunsUnlessDismissed)
{
    int runs = 0;
    {
        ScopeExit count([&] { ++runs; });
    }
    {
        ScopeExit count([&] { ++runs; });
        count.dismiss();
    }
    EXPECT_EQ(runs, 1);
}

TEST(SelectedObject, PutsThePreviousObjectBackSoTheBitmapCanBeDeleted)
{
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc.valid());
    // A new memory DC already has a default bitmap selected; remembering it lets the test see the
    // same one return.
    const HGDIOBJ original = GetCurrentObject(dc.get(), OBJ_BITMAP);
    HBITMAP raw = nullptr;
    {
        UniqueBitmap bitmap(CreateCompatibleBitmap(dc.get(), 4, 4));
        ASSERT_TRUE(bitmap.valid());
        raw = bitmap.get();
        {
            // A bitmap cannot be deleted while it is selected into a DC. This inner scope ends the
            // selection before the destructor of bitmap runs; with the order reversed the delete
            // would fail.
            SelectedObject selection(dc.get(), bitmap.get());
            EXPECT_TRUE(selection.selected());
            EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), raw);
        }
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), original);
    }
    EXPECT_EQ(GetObjectType(raw), 0u);  // deleted with its owner

    SelectedObject nothing(dc.get(), nullptr);
    EXPECT_FALSE(nothing.selected());
}

TEST(WindowDc, MovesOwnershipAndKeepsTheLastErrorWhenGivenBack)
{
    HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HDC raw = nullptr;
    {
        WindowDc first(window);
        ASSERT_TRUE(first.valid());
        EXPECT_EQ(first.window(), window);
        EXPECT_EQ(GetObjectType(first.get()), static_cast<DWORD>(OBJ_DC));
        raw = first.get();
        WindowDc second(std::move(first));
        EXPECT_FALSE(first.valid());
        EXPECT_EQ(first.window(), nullptr);
        EXPECT_EQ(second.get(), raw);
        SetLastError(ERROR_FILE_NOT_FOUND);
        second.reset();
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
        EXPECT_FALSE(second.valid());
    }
    // A null window gives an empty owner here, although GetDC(nullptr) would return a DC for the
    // whole screen.
    EXPECT_FALSE(WindowDc(nullptr).valid());
    DestroyWindow(window);
}

TEST(UniqueImageList, DestroysTheListUnlessReleased)
{
    UniqueImageList list(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    ASSERT_TRUE(list.valid());
    EXPECT_EQ(ImageList_GetImageCount(list.get()), 0);
    HIMAGELIST raw = list.release();
    EXPECT_FALSE(list.valid());
    EXPECT_TRUE(ImageList_Destroy(raw)) << "still the caller's to destroy";
}

TEST(UniqueItemIdList, OwnsAShellItemListUntilReleased)
{
    wchar_t system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    UniqueItemIdList item(ILCreateFromPathW(system));
    ASSERT_TRUE(item.valid());
    wchar_t path[MAX_PATH] = {};
    ASSERT_TRUE(SHGetPathFromIDListW(item.get(), path));
    EXPECT_EQ(lstrcmpiW(path, system), 0);
    PIDLIST_ABSOLUTE raw = item.release();
    EXPECT_FALSE(item.valid());
    CoTaskMemFree(raw);  // still the caller's to free
}
