/*
 * Turns a list of access entries into a security descriptor whose access list lives in a heap
 * block of its own. For each entry the builder makes a SID, wraps it in the raw bytes of an access
 * entry and sorts it into a denied or an allowed group; both groups then go into one list sized
 * beforehand. The helpers in the unnamed namespace report failure by throwing, which the builder
 * turns into null while the owning wrappers free what was made so far. A finished descriptor has
 * to go back through freeSecurityDescriptor, since freeing it alone would leave its access list
 * behind.
 */
#include "storage/SecurityDescriptor.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace storage {

namespace {

struct FreeWithC {
    void operator()(void* p) const noexcept { std::free(p); }
};
using CBytes = std::unique_ptr<void, FreeWithC>;

// A SID made either by AllocateAndInitializeSid (FreeSid) or by
// lookupAccountSid (free).
class OwnedSid {
public:
    OwnedSid(PSID sid, bool wellKnown) noexcept : sid_(sid), wellKnown_(wellKnown) {}
    // The source gives up its SID, so its destructor does nothing and the SID is freed once, by
    // the new owner.
    OwnedSid(OwnedSid&& other) noexcept : sid_(other.sid_), wellKnown_(other.wellKnown_) { other.sid_ = nullptr; }
    OwnedSid(const OwnedSid&) = delete;
    OwnedSid& operator=(const OwnedSid&) = delete;
    OwnedSid& operator=(OwnedSid&&) = delete;
    ~OwnedSid()
    {
        if (!sid_) {
            return;
        }
        // FreeSid fits only SIDs of AllocateAndInitializeSid, and free only those of malloc, so
        // the flag must match the SID's origin.
        if (wellKnown_) {
            FreeSid(sid_);
        } else {
            std::free(sid_);
        }
    }
    [[nodiscard]] PSID get() const noexcept { return sid_; }

private:
    PSID sid_;
    bool wellKnown_;
};

// Kinds 0 to 3 have fixed SIDs and need no lookup; kind 4 asks the system for the account. A kind
// outside 0 to 4 leaves made FALSE and ends in the same throw as a failed allocation.
OwnedSid makeSid(const AccessEntry& entry)
{
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    SID_IDENTIFIER_AUTHORITY creator = SECURITY_CREATOR_SID_AUTHORITY;
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID sid = nullptr;
    BOOL made = FALSE;
    switch (entry.kind) {
    case 0:
        made = AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                        &sid);
        break;
    case 1:
        made = AllocateAndInitializeSid(&nt, 1, SECURITY_LOCAL_SYSTEM_RID, 0, 0, 0, 0, 0, 0, 0, &sid);
        break;
    case 2:
        made = AllocateAndInitializeSid(&creator, 1, SECURITY_CREATOR_OWNER_RID, 0, 0, 0, 0, 0, 0, 0, &sid);
        break;
    case 3:
        made = AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &sid);
        break;
    case 4: {
        OwnedSid looked(lookupAccountSid(entry.account), false);
        if (!looked.get()) {
            throw std::runtime_error("Cannnot allocate PSID");
        }
        return looked;
    }
    default:
        break;
    }
    if (!made || !sid) {
        throw std::runtime_error("Cannnot allocate PSID");
    }
    return OwnedSid(sid, true);
}

// One access entry as AddAce wants it: header, mask, SID.
std::vector<BYTE> makeAce(const AccessEntry& entry, PSID sid)
{
    DWORD sidLength = GetLengthSid(sid);
    // The 8 bytes are the 4-byte header and the 4-byte mask, with the SID straight after them.
    // Everyone has one sub-authority, so its SID takes 8 + 4 = 12 bytes and its entry 20.
    std::size_t size = sidLength + 8;
    // AceSize is a 16-bit field; the cast below would cut a larger size.
    if (size > 0xFFFF) {
        throw std::runtime_error("Cannot allocate ace.");
    }
    std::vector<BYTE> ace(size);
    auto* header = reinterpret_cast<ACE_HEADER*>(ace.data());
    header->AceType = entry.allow ? ACCESS_ALLOWED_ACE_TYPE : ACCESS_DENIED_ACE_TYPE;
    header->AceFlags = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    header->AceSize = static_cast<WORD>(size);
    DWORD mask = entry.mask;
    std::memcpy(ace.data() + 4, &mask, sizeof mask);
    if (!CopySid(sidLength, ace.data() + 8, sid)) {
        throw std::runtime_error("CopySid() is failed.");
    }
    return ace;
}

}  // namespace

PSID lookupAccountSid(const std::wstring& account) noexcept
{
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use;
    // Without buffers this call cannot succeed, but it reports the sizes the second call needs. A
    // size still at 0 means the account was not found.
    LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use);
    if (sidSize == 0) {
        return nullptr;
    }
    CBytes sid(std::malloc(sidSize));
    std::unique_ptr<wchar_t[]> domain(new (std::nothrow) wchar_t[domainSize + 1]);
    if (!sid || !domain) {
        return nullptr;
    }
    if (!LookupAccountNameW(nullptr, account.c_str(), sid.get(), &sidSize, domain.get(), &domainSize, &use)) {
        return nullptr;
    }
    return sid.release();
}

// No entries give an access list that is present but empty, which grants access to nobody, unlike
// a descriptor without a list, which would let everyone in.
PSECURITY_DESCRIPTOR buildSecurityDescriptor(const std::vector<AccessEntry>& entries) noexcept
{
    try {
        std::vector<std::vector<BYTE>> denied;
        std::vector<std::vector<BYTE>> allowed;
        std::size_t total = 0;
        for (const AccessEntry& entry : entries) {
            OwnedSid sid = makeSid(entry);
            if (!IsValidSid(sid.get())) {
                throw std::runtime_error("The SID structure is not valid\n");
            }
            std::vector<BYTE> ace = makeAce(entry, sid.get());
            total += ace.size();
            (entry.allow ? allowed : denied).push_back(std::move(ace));
        }
        // An access list is at most 64 KiB long: refuse instead of wrapping.
        if (total + sizeof(ACL) > 0xFFFF) {
            throw std::runtime_error("Cannot allocate acl.");
        }
        // A single entry for Everyone makes 20 + 8 = 28 bytes.
        DWORD aclSize = static_cast<DWORD>(total + sizeof(ACL));
        CBytes acl(std::malloc(aclSize));
        if (!acl) {
            throw std::runtime_error("Cannot allocate acl.");
        }
        if (!InitializeAcl(static_cast<PACL>(acl.get()), aclSize, ACL_REVISION)) {
            throw std::runtime_error("InitializeAcl() is failed.");
        }
        for (const auto* group : {&denied, &allowed}) {
            for (const std::vector<BYTE>& ace : *group) {
                // MAXDWORD appends, so the denied group ends up in front. The system reads the
                // list from its start and stops once the request is decided, so a denial behind a
                // matching allowance would have no effect.
                if (!AddAce(static_cast<PACL>(acl.get()), ACL_REVISION, MAXDWORD, const_cast<BYTE*>(ace.data()),
                            static_cast<DWORD>(ace.size()))) {
                    throw std::runtime_error("AddAce() is failed.");
                }
            }
        }
        CBytes descriptor(std::malloc(sizeof(SECURITY_DESCRIPTOR)));
        if (!descriptor) {
            throw std::runtime_error("Cannot allocate security_desc.");
        }
        if (!InitializeSecurityDescriptor(descriptor.get(), SECURITY_DESCRIPTOR_REVISION)) {
            throw std::runtime_error("InitializeSecurityDescriptor() is failed.");
        }
        // The descriptor stores the pointer and does not copy the list, so the list must live as
        // long as the descriptor.
        if (!SetSecurityDescriptorDacl(descriptor.get(), TRUE, static_cast<PACL>(acl.get()), FALSE)) {
            throw std::runtime_error("SetSecurityDescriptorDacl() is failed.");
        }
        acl.release();  // now owned by the descriptor; freeSecurityDescriptor frees both
        return descriptor.release();
    } catch (...) {
        return nullptr;
    }
}

void freeSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor) noexcept
{
    if (!descriptor) {
        return;
    }
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL acl = nullptr;
    // The list can be reached only through the descriptor, so it is freed first.
    if (GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) && present) {
        std::free(acl);
    }
    std::free(descriptor);
}

}  // namespace storage
