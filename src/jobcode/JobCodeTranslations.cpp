// The public translations: their argument checks, the kind and info record
// each hands to the library in either generation, and the records' copies.
#include "jobcode/JobCodeError.h"
#include "jobcode/JobCodeTranslator.h"
#include "jobcode/TranslationInfoSetting.h"
#include "platform/Unique.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <new>

namespace jobcode {

namespace {

// Kinds and info types of the newer generation (interface table) ...
constexpr std::int32_t kJcRecordKind = 1;
constexpr std::int32_t kJcDes04aKind = 2;
constexpr std::int32_t kJcInfo3Kind = 3;
constexpr std::int32_t kJcBytesKind = 4;
constexpr std::int32_t kJcKind6 = 6;
constexpr std::int32_t kJcInfo102Kind = 7;
constexpr std::int32_t kJcKeyedTextKind = 8;  // two-part and AES11A texts
// The same number as kJcAes11aInfo, but the two never meet: this one is a kind for creating the
// translator, the other an info type for its record.
constexpr std::int32_t kJcInfo103Kind = 0x103;
constexpr std::int32_t kJcDes04aInfo = 0x100;
constexpr std::int32_t kJcTwoPartKeyInfo = 0x101;
constexpr std::int32_t kJcWideKeyInfo = 0x102;
constexpr std::int32_t kJcAes11aInfo = 0x103;
constexpr std::int32_t kJcByteStringsInfo = 0x104;

// ... and of the older one (exports).
constexpr std::int32_t kDdtDes04aKind = 1;
// Numbers do not carry over between the generations: 2 is the byte translation here but the DES04A
// kind in the interface table. Each call must take its kind and its info type from the same group.
constexpr std::int32_t kDdtBytesKind = 2;
constexpr std::int32_t kDdtInfo3Kind = 3;
constexpr std::int32_t kDdtRecordKind = 4;
constexpr std::int32_t kDdtInfo103Kind = 0x103;
constexpr std::int32_t kDdtDes04aInfo = 2;
constexpr std::int32_t kDdtTwoPartKeyInfo = 3;

// The limits leave out the terminator: a name of 128 units passes and is copied into 129, one of
// 129 units is refused.
constexpr std::size_t kMaxUserNameLength = 128;  // UTF-16 units
constexpr std::size_t kMaxKeyLength = 32;
constexpr std::uint32_t kMaxFirstBytesLength = 128;
constexpr std::uint32_t kMaxSecondBytesLength = 32;

// The byte count before the terminator; false when the library could not be
// told it.
bool textLength(const char* text, std::uint32_t& length) noexcept
{
    const std::size_t n = std::strlen(text);
    // Refused because the cast would cut the length: 4294967296 bytes would be passed on as 0.
    if (n > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    length = static_cast<std::uint32_t>(n);
    return true;
}

// A copy of the text and its terminator for the one call; `field` names what
// it is for when memory runs out.
std::unique_ptr<wchar_t[]> copyText(const wchar_t* text, std::size_t length, const char* field)
{
    // The nothrow form lets a failed allocation raise the bridge's own error with the field's
    // name; the callers catch it and answer false.
    std::unique_ptr<wchar_t[]> copy(new (std::nothrow) wchar_t[length + 1]);
    if (!copy) {
        throw JobCodeError(field);
    }
    // One unit more than length, so the text must have its terminator exactly there.
    std::wmemcpy(copy.get(), text, length + 1);
    return copy;
}

std::unique_ptr<std::uint8_t[]> copyBytes(const std::uint8_t* bytes, std::uint32_t length)
{
    // One byte at least, so that an empty string still has an address.
    std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow) std::uint8_t[length > 0 ? length : 1]);
    if (!copy) {
        throw JobCodeError("Bad Allocation");
    }
    if (length > 0) {
        std::memcpy(copy.get(), bytes, length);
    }
    return copy;
}

// The first min(size, room) bytes of the buffer; the rest of the field stays
// as it is (zero).
void copyPrefix(std::uint8_t* field, std::size_t room, const storage::ByteBuffer8& buffer) noexcept
{
    // A 10-byte buffer gives an 8-byte field its first 8 bytes; a 5-byte buffer in a 7-byte field
    // leaves the last 2 untouched. The callers therefore have to zero the record first.
    const std::size_t n = std::min<std::size_t>(room, buffer.size());
    if (n > 0) {
        std::memcpy(field, buffer.data(), n);
    }
}

}  // namespace

// --- translations without an info record

bool JobCodeTranslator::translateRecord(const storage::ByteBuffer8& input, storage::ByteBuffer8& output) noexcept
{
    // Nothing to translate counts as success: the output keeps what it held and the library is not
    // even loaded.
    if (input.empty()) {
        return true;
    }
    // load comes first, since the generation and its entry points are asked for only after it. The
    // argument is false for translations that send no info record and true for those that do.
    if (!load() || !entryPointsSet(false)) {
        return false;
    }
    // This translation asks for the extra zero byte: when the library reports 20 bytes, the output
    // has 21, the last one zero. A reported need of 0 gives false.
    return runIntoOutput(usesInterfaceTable() ? kJcRecordKind : kDdtRecordKind, nullptr, input.data(), input.size(),
                         output, OutputSize::kReportedPlusZero);
}

bool JobCodeTranslator::translateBytes(const char* text, storage::ByteBuffer8& output) noexcept
{
    std::uint32_t length = 0;
    // An empty text is not refused; it goes to the library with length 0. A refusal here leaves
    // the output as it was, while an error raised during the call clears it.
    if (!text || !load() || !entryPointsSet(false) || !textLength(text, length)) {
        return false;
    }
    return runIntoOutput(usesInterfaceTable() ? kJcBytesKind : kDdtBytesKind, nullptr, text, length, output);
}

bool JobCodeTranslator::translateKind6(const char* text, storage::ByteBuffer8& output) noexcept
{
    std::uint32_t length = 0;
    // There is no counterpart in the older generation, so without the interface table the answer
    // is false.
    if (!text || !load() || !usesInterfaceTable() || !entryPointsSet(false) || !textLength(text, length)) {
        return false;
    }
    return runIntoOutput(kJcKind6, nullptr, text, length, output);
}

// --- user name and key

template <typename Record>
bool JobCodeTranslator::translateWithUserAndKey(std::int32_t kind, std::int32_t infoType, const char* userNameField,
                                                const char* keyField, const wchar_t* userName, const char* text,
                                                const wchar_t* key, storage::ByteBuffer8& output) noexcept
{
    // The callers have checked the three pointers and loaded the library. Lengths count UTF-16
    // units, so a character outside the basic plane takes two of the 128.
    const std::size_t userNameLength = std::wcslen(userName);
    const std::size_t keyLength = std::wcslen(key);
    std::uint32_t length = 0;
    if (!entryPointsSet(true) || userNameLength > kMaxUserNameLength || keyLength > kMaxKeyLength ||
        !textLength(text, length)) {
        return false;
    }
    try {
        const std::unique_ptr<wchar_t[]> userNameCopy = copyText(userName, userNameLength, userNameField);
        const std::unique_ptr<wchar_t[]> keyCopy = copyText(key, keyLength, keyField);
        // The record only borrows the copies, which is why they live in the same block and are
        // freed after the sequence has ended. Both fields are filled by position, so a record type
        // used here must have the user name first and the key second.
        Record record{userNameCopy.get(), keyCopy.get()};
        const InfoRecord info{infoType, &record, sizeof record};
        // Calls runSequence directly rather than its catching wrapper, because the copies above
        // can raise too and one handler then serves both.
        return runSequence(kind, &info, text, length, output, OutputSize::kReported);
    } catch (...) {
        output.clear();
        return false;
    }
}

bool JobCodeTranslator::translateDes04a(const wchar_t* userName, const char* text, const wchar_t* key,
                                        storage::ByteBuffer8& output) noexcept
{
    if (!userName || !text || !key || !load()) {
        return false;
    }
    // Record type, kind, info type and error texts change together with the generation: kind 2
    // with info 0x100 for the interface table, kind 1 with info 2 for the exports.
    if (usesInterfaceTable()) {
        return translateWithUserAndKey<JC_DES04A_PARAMW>(
            kJcDes04aKind, kJcDes04aInfo, "Bad Allocation : JC_DES04A_PARAMW::lpszUserName.",
            "Bad Allocation : JC_DES04A_PARAMW::lpszNetworkKey.", userName, text, key, output);
    }
    return translateWithUserAndKey<DDT_DES04A_PARAMW>(
        kDdtDes04aKind, kDdtDes04aInfo, "Bad Allocation : DDT_DES04A_PARAMW::p_user_name.",
        "Bad Allocation : DDT_DES04A_PARAMW::p_driver_encryption_key.", userName, text, key, output);
}

bool JobCodeTranslator::translateAes11a(const wchar_t* userName, const char* text, const wchar_t* key,
                                        storage::ByteBuffer8& output) noexcept
{
    // Only the newer generation has this translation; the older one answers false before anything
    // is copied.
    if (!userName || !text || !key || !load() || !usesInterfaceTable()) {
        return false;
    }
    return translateWithUserAndKey<JC_AES11A_PARAMW>(
        kJcKeyedTextKind, kJcAes11aInfo, "Bad Allocation : JC_AES11A_PARAMW::lpszUserName.",
        "Bad Allocation : JC_AES11A_PARAMW::lpszNetworkKey.", userName, text, key, output);
}

// --- byte strings

bool JobCodeTranslator::translateWithTwoParts(const std::uint8_t* firstBytes, std::uint32_t firstLength,
                                              const char* text, const std::uint8_t* secondBytes,
                                              std::uint32_t secondLength, storage::ByteBuffer8& output) noexcept
{
    // The two byte strings are treated differently: the first must not be empty, while the second
    // may have length 0 but still needs a pointer.
    if (!firstBytes || firstLength == 0 || !text || !secondBytes || !load() || !usesInterfaceTable()) {
        return false;
    }
    std::uint32_t length = 0;
    if (!entryPointsSet(true) || firstLength > kMaxFirstBytesLength || secondLength > kMaxSecondBytesLength ||
        !textLength(text, length)) {
        return false;
    }
    try {
        const std::unique_ptr<std::uint8_t[]> first = copyBytes(firstBytes, firstLength);
        const std::unique_ptr<std::uint8_t[]> second = copyBytes(secondBytes, secondLength);
        // The braces zero the whole record; only four fields are set below, so the two reserved
        // words depend on it.
        ByteStringsRecord record{};
        record.first = first.get();
        record.firstLength = firstLength;
        record.second = second.get();
        record.secondLength = secondLength;
        const InfoRecord info{kJcByteStringsInfo, &record, sizeof record};
        // The kind is the one translateAes11a uses as well; the info type, 0x104 here and 0x103
        // there, tells the library which record it gets.
        return runSequence(kJcKeyedTextKind, &info, text, length, output, OutputSize::kReported);
    } catch (...) {
        output.clear();
        return false;
    }
}

// --- two-part key

storage::ByteBuffer8 JobCodeTranslator::translateWithTwoPartKey(std::int32_t kind, std::int32_t infoType,
                                                                const storage::ByteBuffer8& input,
                                                                const storage::ByteBuffer8& firstPart,
                                                                const storage::ByteBuffer8& secondPart) noexcept
{
    // The caller has loaded the library and chosen kind and info type for its generation; only the
    // entry points are left to check.
    if (!entryPointsSet(true)) {
        return {};
    }
    TwoPartKeyRecord record{};
    // The record may hold the built-in parts: it must not outlive the call.
    platform::ScopeExit wipeRecord([&record] { SecureZeroMemory(&record, sizeof record); });
    copyPrefix(record.firstPart, sizeof record.firstPart, firstPart);
    copyPrefix(record.secondPart, sizeof record.secondPart, secondPart);
    const InfoRecord info{infoType, &record, sizeof record};
    return runIntoNewBuffer(kind, &info, input.data(), input.size());
}

storage::ByteBuffer8 JobCodeTranslator::translateWithInfo3(const storage::ByteBuffer8& input,
                                                           const storage::ByteBuffer8& firstPart,
                                                           const storage::ByteBuffer8& secondPart) noexcept
{
    // The load has to come before the look at the input, because whether an empty input is refused
    // depends on the generation.
    if (!load()) {
        return {};
    }
    if (usesInterfaceTable()) {
        if (input.empty()) {
            return {};
        }
        return translateWithTwoPartKey(kJcInfo3Kind, kJcTwoPartKeyInfo, input, firstPart, secondPart);
    }
    // The older generation is handed an empty input like any other.
    return translateWithTwoPartKey(kDdtInfo3Kind, kDdtTwoPartKeyInfo, input, firstPart, secondPart);
}

storage::ByteBuffer8 JobCodeTranslator::translateWithInfo103(const storage::ByteBuffer8& input,
                                                             const storage::ByteBuffer8& firstPart,
                                                             const storage::ByteBuffer8& secondPart) noexcept
{
    // Unlike translateWithInfo3, an empty input is refused for both generations, and before
    // anything is loaded.
    if (input.empty() || !load()) {
        return {};
    }
    if (usesInterfaceTable()) {
        return translateWithTwoPartKey(kJcInfo103Kind, kJcTwoPartKeyInfo, input, firstPart, secondPart);
    }
    return translateWithTwoPartKey(kDdtInfo103Kind, kDdtTwoPartKeyInfo, input, firstPart, secondPart);
}

storage::ByteBuffer8 JobCodeTranslator::translateWithBuiltInParts(TwoPartOperation operation,
                                                                  const storage::ByteBuffer8& input)
{
    storage::ByteBuffer8 firstPart;
    storage::ByteBuffer8 secondPart;
    // Set up before the parts are read, so that they are wiped also when reading fails halfway or
    // throws, and after the operation has copied them into its record.
    platform::ScopeExit wipeParts([&] {
        wipeBuffer(firstPart);
        wipeBuffer(secondPart);
    });
    if (!readTranslationInfo(module_, firstPart, secondPart)) {
        return {};
    }
    // The operation is one of the two public two-part translations, so its own checks of input and
    // library apply here too; the parts are read before those checks.
    return (this->*operation)(input, firstPart, secondPart);
}

storage::ByteBuffer8 JobCodeTranslator::translateWithBuiltInInfo3(const storage::ByteBuffer8& input)
{
    return translateWithBuiltInParts(&JobCodeTranslator::translateWithInfo3, input);
}

storage::ByteBuffer8 JobCodeTranslator::translateWithBuiltInInfo103(const storage::ByteBuffer8& input)
{
    return translateWithBuiltInParts(&JobCodeTranslator::translateWithInfo103, input);
}

bool JobCodeTranslator::translateWithBuiltInInfo103(storage::ByteBuffer8& output, const storage::ByteBuffer8& input)
{
    // The translation is finished before the output is cleared, so one buffer may serve as both
    // input and output.
    const storage::ByteBuffer8 result = translateWithBuiltInInfo103(input);
    // Copied rather than moved: the output keeps its own allocate and free.
    output.clear();
    if (!result.empty()) {
        output.assign(result.data(), result.size());
    }
    // An empty result stands for failure, and the output has then lost its former content,
    // whichever check refused the call.
    return !output.empty();
}

// --- wide key

storage::ByteBuffer8 JobCodeTranslator::translateWithWideKey(const std::uint8_t* input, std::uint32_t inputLength,
                                                             const storage::ByteBuffer8& first,
                                                             const storage::ByteBuffer8& second) noexcept
{
    // Works with the interface table only. Empty keys and inputs are the callers' business; this
    // function would send them on.
    if (!load() || !usesInterfaceTable() || !entryPointsSet(true)) {
        return {};
    }
    WideKeyRecord record{};
    platform::ScopeExit wipeRecord([&record] { SecureZeroMemory(&record, sizeof record); });
    // The fields take 16 and 32 bytes: a second buffer of 40 bytes is cut to 32, and one of 20
    // leaves 12 zero bytes at the end.
    copyPrefix(record.first, sizeof record.first, first);
    copyPrefix(record.second, sizeof record.second, second);
    const InfoRecord info{kJcWideKeyInfo, &record, sizeof record};
    return runIntoNewBuffer(kJcInfo102Kind, &info, input, inputLength);
}

storage::ByteBuffer8 JobCodeTranslator::translateWithInfo102(const std::uint8_t* input, std::uint32_t inputLength,
                                                             const storage::ByteBuffer8& first,
                                                             const storage::ByteBuffer8& second) noexcept
{
    // Only empty buffers are turned away; a key shorter than its field is accepted and filled up
    // with zeros.
    if (!input || inputLength == 0 || first.empty() || second.empty()) {
        return {};
    }
    return translateWithWideKey(input, inputLength, first, second);
}

storage::ByteBuffer8 JobCodeTranslator::translateWithInfo102b(const storage::ByteBuffer8& input,
                                                              const storage::ByteBuffer8& first,
                                                              const storage::ByteBuffer8& second) noexcept
{
    // The same rules as translateWithInfo102 for an input held in a buffer; both end in the same
    // call with the same kind and record.
    if (input.empty() || first.empty() || second.empty()) {
        return {};
    }
    return translateWithWideKey(input.data(), input.size(), first, second);
}

}  // namespace jobcode
