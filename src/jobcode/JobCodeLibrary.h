#pragma once
// What the driver's job-code library offers, as the library lays it out: the
// four translator operations (entries of the newer generation's interface
// table, or exports of the older generation), the interface table itself and
// the info records handed to "set translation info".
//
// Plain C on purpose: these cross into a library built by someone else. Every
// result is an i32 with 0 for success; a translator handle is opaque. Keep the
// records in sync with the library: sizes and offsets are checked below.

#include <cstddef>
#include <cstdint>

namespace jobcode {

using CreateTranslatorFn = std::int32_t (*)(std::int32_t kind, void** handle);
// Its result is never looked at: there is nothing left to do when it fails.
using DisposeTranslatorFn = std::int32_t (*)(void* handle);
using SetTranslationInfoFn = std::int32_t (*)(void* handle, std::int32_t infoType, const void* info,
                                              std::uint32_t infoSize);
// With output null and capacity 0 the library only reports the size it needs.
using TranslateDataFn = std::int32_t (*)(void* handle, const void* input, std::uint32_t inputLength, void* output,
                                         std::uint32_t capacity, std::uint32_t* outputLength);

// Handed out by JCGetInterface, owned by the library, given back through
// JCDisposeInterface.
struct JobCodeInterface {
    CreateTranslatorFn createTranslator;
    DisposeTranslatorFn disposeTranslator;
    SetTranslationInfoFn setTranslationInfo;
    TranslateDataFn translateData;
};

using GetInterfaceFn = std::int32_t (*)(std::uint32_t version, JobCodeInterface** table);
using DisposeInterfaceFn = std::int32_t (*)(JobCodeInterface* table);

// Interface versions asked for, newest first.
inline constexpr std::uint32_t kInterfaceVersions[] = {644, 643, 642};

// --- info records

// An 8-byte first part and a 7-byte second part; a shorter part leaves the
// rest of its field zero.
struct TwoPartKeyRecord {
    std::uint8_t firstPart[8];
    std::uint8_t secondPart[7];
};

// The user name and the key: zero-terminated UTF-16 copies owned by the caller
// for the one call.
struct JC_DES04A_PARAMW {
    wchar_t* lpszUserName;
    wchar_t* lpszNetworkKey;
};
struct JC_AES11A_PARAMW {
    wchar_t* lpszUserName;
    wchar_t* lpszNetworkKey;
};
struct DDT_DES04A_PARAMW {
    wchar_t* p_user_name;
    wchar_t* p_driver_encryption_key;
};

// Two byte strings, each a caller-owned copy; the padding words stay zero.
struct ByteStringsRecord {
    std::uint8_t* first;
    std::uint32_t firstLength;
    std::uint32_t reserved1;
    std::uint8_t* second;
    std::uint32_t secondLength;
    std::uint32_t reserved2;
};

// The first 16 bytes of one buffer and the first 32 of another.
struct WideKeyRecord {
    std::uint8_t first[16];
    std::uint8_t second[32];
};

static_assert(sizeof(void*) == 8, "the library is the 64-bit one");
static_assert(sizeof(JobCodeInterface) == 32);
static_assert(sizeof(TwoPartKeyRecord) == 15 && offsetof(TwoPartKeyRecord, secondPart) == 8);
static_assert(sizeof(JC_DES04A_PARAMW) == 16 && offsetof(JC_DES04A_PARAMW, lpszNetworkKey) == 8);
static_assert(sizeof(JC_AES11A_PARAMW) == 16 && offsetof(JC_AES11A_PARAMW, lpszNetworkKey) == 8);
static_assert(sizeof(DDT_DES04A_PARAMW) == 16 && offsetof(DDT_DES04A_PARAMW, p_driver_encryption_key) == 8);
static_assert(sizeof(ByteStringsRecord) == 32);
static_assert(offsetof(ByteStringsRecord, firstLength) == 8 && offsetof(ByteStringsRecord, second) == 16 &&
              offsetof(ByteStringsRecord, secondLength) == 24);
static_assert(sizeof(WideKeyRecord) == 48 && offsetof(WideKeyRecord, second) == 16);

}  // namespace jobcode
