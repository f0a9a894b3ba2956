/*
 * Checks how access lists are built from short account entries, and which rights the global file
 * mutex hands out. The tests read the finished list back through Windows calls and compare type,
 * rights and account in list order. Order matters because Windows walks the list from the top and
 * stops once access is decided.
 */
#include "storage/FileMutex.h"
#include "storage/SecurityDescriptor.h"

#include <gtest/gtest.h>

#include <aclapi.h>

#include <cstdlib>

using namespace storage;

namespace {

// The account pointer leads into the descriptor that was read, so a view is usable only until that
// descriptor is freed.
struct AceView {
    BYTE type;
    DWORD mask;
    PSID sid;
};

std::vector<AceView> acesOf(PSECURITY_DESCRIPTOR descriptor)
{
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    std::vector<AceView> aces;
    // A missing list and a null list both give an empty result, the same as a list without
    // entries. Tests therefore check the count before they index.
    if (!GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) || !present || !acl) {
        return aces;
    }
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* ace = nullptr;
        GetAce(acl, i, &ace);
        // Denied and allowed entries share one layout, so this cast serves both; the type in the
        // header tells them apart.
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        aces.push_back({allowed->Header.AceType, allowed->Mask, &allowed->SidStart});
    }
    return aces;
}

bool isWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type)
{
    return IsWellKnownSid(sid, type);
}

}  // namespace

TEST(SecurityDescriptor, DeniedEntriesComeFirstWithTheirAccounts)
{
    // The denied entry is given second and has to come out first. The allowed ones keep their
    // given order 3, 1, 2, which are Everyone, the local system and the creator owner; 0 is the
    // administrators group.
    PSECURITY_DESCRIPTOR descriptor = buildSecurityDescriptor({
        {3, true, GENERIC_READ, L""},
        {0, false, GENERIC_WRITE, L""},
        {1, true, GENERIC_ALL, L""},
        {2, true, SYNCHRONIZE, L""},
    });
    ASSERT_NE(descriptor, nullptr);
    std::vector<AceView> aces = acesOf(descriptor);
    ASSERT_EQ(aces.size(), 4u);
    EXPECT_EQ(aces[0].type, ACCESS_DENIED_ACE_TYPE);
    EXPECT_TRUE(isWellKnown(aces[0].sid, WinBuiltinAdministratorsSid));
    EXPECT_EQ(aces[0].mask, static_cast<DWORD>(GENERIC_WRITE));
    EXPECT_EQ(aces[1].type, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_TRUE(isWellKnown(aces[1].sid, WinWorldSid));
    EXPECT_TRUE(isWellKnown(aces[2].sid, WinLocalSystemSid));
    EXPECT_TRUE(isWellKnown(aces[3].sid, WinCreatorOwnerSid));
    freeSecurityDescriptor(descriptor);
}

TEST(SecurityDescriptor, NamedAccountsAreLookedUp)
{
    wchar_t user[256];
    DWORD size = 256;
    ASSERT_TRUE(GetUserNameW(user, &size));
    PSID expected = lookupAccountSid(user);
    ASSERT_NE(expected, nullptr);

    // Selector 4 takes the account from the name in the last field.
    PSECURITY_DESCRIPTOR descriptor = buildSecurityDescriptor({{4, true, SYNCHRONIZE, user}});
    ASSERT_NE(descriptor, nullptr);
    std::vector<AceView> aces = acesOf(descriptor);
    ASSERT_EQ(aces.size(), 1u);
    EXPECT_TRUE(EqualSid(aces[0].sid, expected));
    // Comes after the comparison, which still reads the account inside the descriptor. The
    // looked-up account is a separate block and is released with std::free.
    freeSecurityDescriptor(descriptor);
    std::free(expected);
}

TEST(SecurityDescriptor, FailuresGiveNoDescriptor)
{
    EXPECT_EQ(buildSecurityDescriptor({{5, true, GENERIC_ALL, L""}}), nullptr);
    // One entry that cannot be resolved voids the whole descriptor, even though the entry before
    // it is valid.
    EXPECT_EQ(buildSecurityDescriptor({{3, true, GENERIC_ALL, L""}, {4, true, GENERIC_ALL, L"no such account here"}}),
              nullptr);
    freeSecurityDescriptor(nullptr);
}

TEST(FileMutex, GrantsEveryoneOnlyWaitingAndReleasing)
{
    std::wstring path = L"C:/stampsheet/mutex-rights-test.json";
    // This handle stays open for the whole test, since a named mutex vanishes with its last handle
    // and the opens by name below would then find nothing.
    platform::UniqueHandle mutex = createGlobalMutex(path);
    ASSERT_TRUE(mutex.valid());

    std::wstring name = L"Global\\" + path;
    platform::UniqueHandle forLocking(OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str()));
    EXPECT_TRUE(forLocking.valid()) << "another user must be able to use the lock";

    // The owner may read the access list: it holds one entry, for Everyone,
    // with no right beyond waiting and releasing.
    platform::UniqueHandle reader(OpenMutexW(READ_CONTROL, FALSE, name.c_str()));
    ASSERT_TRUE(reader.valid());
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(GetSecurityInfo(reader.get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl,
                              nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    // The list and the views taken from it point into this block, so it is held until the test
    // ends.
    platform::UniqueLocal owned(descriptor);
    std::vector<AceView> aces = acesOf(descriptor);
    ASSERT_EQ(aces.size(), 1u);
    EXPECT_EQ(aces[0].type, ACCESS_ALLOWED_ACE_TYPE);
    EXPECT_TRUE(isWellKnown(aces[0].sid, WinWorldSid));
    EXPECT_EQ(aces[0].mask, static_cast<DWORD>(SYNCHRONIZE | MUTEX_MODIFY_STATE));

    // Opening an existing lock asks for no more than it is granted.
    EXPECT_TRUE(createGlobalMutex(path).valid());
}
