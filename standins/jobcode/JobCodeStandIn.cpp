// A stand-in for the driver's job-code library, which cannot exist here. It
// offers both generations: the interface table through JCGetInterface
// (versions 642 to 644) and the older DDT_* exports; a build whose .def file
// leaves out the JC* exports is an older-generation library, one that also
// leaves out an older export is no usable library.
//
// It declares the library's records itself instead of sharing the plug-in's
// header, so that a layout mistake on the plug-in's side shows as a refused
// call here. Every call checks what it is given as strictly as it can: a
// record of the wrong type or size, a record its kind does not take or a
// handle the library did not make is refused.
//
// Kinds of the interface table: 1 hex text of the bytes, 2 seal with a user
// name and key, 3 seal with the two-part key, 4 bytes of hex text, 6 digest
// text, 7 seal with the 48-byte key, 8 seal with a user name and key (0x103)
// or two byte strings (0x104), 0x103 open what kind 3 sealed. Kinds of the
// exports: 1 seal with a user name and key, 2 bytes of hex text, 3 seal with
// the two-part key, 4 hex text, 0x103 open. Both generations seal and open
// with the same two-part key alike, so either opens what the other sealed.

#include "Cipher.h"
#include "StandInState.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <optional>
#include <set>

namespace {

using standin::Bytes;
using standin::StandInState;

constexpr std::int32_t kOk = 0;
constexpr std::int32_t kRefused = -1;

// --- the library's records, as it lays them out

struct UserAndKeyRecord {  // JC_DES04A_PARAMW, JC_AES11A_PARAMW, DDT_DES04A_PARAMW
    const wchar_t* userName;
    const wchar_t* key;
};
struct ByteStringsRecord {
    const std::uint8_t* first;
    std::uint32_t firstLength;
    std::uint32_t zero1;
    const std::uint8_t* second;
    std::uint32_t secondLength;
    std::uint32_t zero2;
};
static_assert(sizeof(UserAndKeyRecord) == 16 && sizeof(ByteStringsRecord) == 32);

using CreateFn = std::int32_t (*)(std::int32_t, void**);
using DisposeFn = std::int32_t (*)(void*);
using SetInfoFn = std::int32_t (*)(void*, std::int32_t, const void*, std::uint32_t);
using TranslateFn = std::int32_t (*)(void*, const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t*);
struct InterfaceTable {
    CreateFn create;
    DisposeFn dispose;
    SetInfoFn setInfo;
    TranslateFn translate;
};

// --- kinds

enum class KeyRecord : std::uint32_t { kNone = 0, kTwoPart = 1, kUserAndKey = 2, kByteStrings = 3, kWideKey = 4 };
enum class Operation { kHexText, kHexBytes, kDigest, kSeal, kOpen };

struct InfoForm {
    std::int32_t infoType;
    KeyRecord record;
};
struct KindEntry {
    std::int32_t kind;
    Operation operation;
    InfoForm infos[2];  // the info types the kind takes; none for kinds without a key
};

constexpr KindEntry kTableKinds[] = {
    {1, Operation::kHexText, {}},
    {2, Operation::kSeal, {{0x100, KeyRecord::kUserAndKey}}},
    {3, Operation::kSeal, {{0x101, KeyRecord::kTwoPart}}},
    {4, Operation::kHexBytes, {}},
    {6, Operation::kDigest, {}},
    {7, Operation::kSeal, {{0x102, KeyRecord::kWideKey}}},
    {8, Operation::kSeal, {{0x103, KeyRecord::kUserAndKey}, {0x104, KeyRecord::kByteStrings}}},
    {0x103, Operation::kOpen, {{0x101, KeyRecord::kTwoPart}}},
};
constexpr KindEntry kExportKinds[] = {
    {1, Operation::kSeal, {{2, KeyRecord::kUserAndKey}}},  // DDT_DES04A_PARAMW
    {2, Operation::kHexBytes, {}},
    {3, Operation::kSeal, {{3, KeyRecord::kTwoPart}}},
    {4, Operation::kHexText, {}},
    {0x103, Operation::kOpen, {{3, KeyRecord::kTwoPart}}},
};

struct Translator {
    const KindEntry* entry;
    KeyRecord record = KeyRecord::kNone;
    Bytes key;
};

StandInState state{};
std::set<Translator*> liveTranslators;

bool hasFault(std::uint32_t fault)
{
    return (state.faults & fault) != 0;
}

Translator* liveTranslator(void* handle)
{
    auto* translator = static_cast<Translator*>(handle);
    return liveTranslators.count(translator) ? translator : nullptr;
}

template <std::size_t N>
std::int32_t create(const KindEntry (&kinds)[N], std::int32_t kind, void** handle)
{
    state.lastKind = kind;
    if (!handle || hasFault(standin::kFailCreate)) {
        return kRefused;
    }
    for (const KindEntry& entry : kinds) {
        if (entry.kind == kind) {
            auto* translator = new Translator;
            translator->entry = &entry;
            liveTranslators.insert(translator);
            ++state.translatorsCreated;
            *handle = translator;
            return kOk;
        }
    }
    return kRefused;
}

std::size_t recordSize(KeyRecord record)
{
    switch (record) {
    case KeyRecord::kTwoPart:
        return 15;
    case KeyRecord::kUserAndKey:
        return 16;
    case KeyRecord::kByteStrings:
        return 32;
    case KeyRecord::kWideKey:
        return 48;
    case KeyRecord::kNone:
        break;
    }
    return 0;
}

// The zero-terminated text, when it ends within `limit` units.
std::optional<std::size_t> boundedLength(const wchar_t* text, std::size_t limit)
{
    for (std::size_t n = 0; n <= limit; ++n) {
        if (text[n] == L'\0') {
            return n;
        }
    }
    return std::nullopt;
}

void appendBytes(Bytes& key, const void* bytes, std::size_t length)
{
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    key.insert(key.end(), begin, begin + length);
}

// The key the record carries; none when the record is not a valid one.
std::optional<Bytes> readKey(KeyRecord record, const void* info)
{
    Bytes key;
    switch (record) {
    case KeyRecord::kTwoPart:
    case KeyRecord::kWideKey:
        appendBytes(key, info, recordSize(record));
        return key;
    case KeyRecord::kUserAndKey: {
        UserAndKeyRecord r;
        std::memcpy(&r, info, sizeof r);
        if (!r.userName || !r.key) {
            return std::nullopt;
        }
        const auto userLength = boundedLength(r.userName, 128);
        const auto keyLength = boundedLength(r.key, 32);
        if (!userLength || !keyLength) {
            return std::nullopt;
        }
        std::wmemcpy(state.lastUserName, r.userName, *userLength + 1);
        std::wmemcpy(state.lastKey, r.key, *keyLength + 1);
        appendBytes(key, r.userName, (*userLength + 1) * sizeof(wchar_t));
        appendBytes(key, r.key, *keyLength * sizeof(wchar_t));
        return key;
    }
    case KeyRecord::kByteStrings: {
        ByteStringsRecord r;
        std::memcpy(&r, info, sizeof r);
        if (!r.first || !r.second || r.zero1 != 0 || r.zero2 != 0 || r.firstLength > 128 || r.secondLength > 32) {
            return std::nullopt;
        }
        std::memcpy(state.lastFirstBytes, r.first, r.firstLength);
        state.lastFirstLength = r.firstLength;
        std::memcpy(state.lastSecondBytes, r.second, r.secondLength);
        state.lastSecondLength = r.secondLength;
        appendBytes(key, &r.firstLength, sizeof r.firstLength);
        appendBytes(key, r.first, r.firstLength);
        appendBytes(key, r.second, r.secondLength);
        return key;
    }
    case KeyRecord::kNone:
        break;
    }
    return std::nullopt;
}

std::int32_t setInfo(void* handle, std::int32_t infoType, const void* info, std::uint32_t size)
{
    state.lastInfoType = infoType;
    state.lastInfoSize = size;
    std::memset(state.lastInfo, 0, sizeof state.lastInfo);
    if (info && size <= sizeof state.lastInfo) {
        std::memcpy(state.lastInfo, info, size);
    }
    Translator* translator = liveTranslator(handle);
    if (!translator || !info || hasFault(standin::kFailSetInfo)) {
        return kRefused;
    }
    for (const InfoForm& form : translator->entry->infos) {
        if (form.record != KeyRecord::kNone && form.infoType == infoType && recordSize(form.record) == size) {
            std::optional<Bytes> key = readKey(form.record, info);
            if (!key) {
                return kRefused;
            }
            translator->record = form.record;
            translator->key = std::move(*key);
            return kOk;
        }
    }
    return kRefused;
}

bool needsKey(const KindEntry& entry)
{
    return entry.infos[0].record != KeyRecord::kNone;
}

std::optional<Bytes> run(const Translator& translator, const std::uint8_t* input, std::uint32_t length)
{
    const auto domain = static_cast<std::uint32_t>(translator.record);
    switch (translator.entry->operation) {
    case Operation::kHexText:
        return standin::hexText(input, length);
    case Operation::kHexBytes:
        return standin::hexBytes(input, length);
    case Operation::kDigest:
        return standin::digestText(input, length);
    case Operation::kSeal:
        return standin::seal(domain, translator.key, input, length);
    case Operation::kOpen:
        return standin::open(domain, translator.key, input, length);
    }
    return std::nullopt;
}

std::int32_t translate(void* handle, const void* input, std::uint32_t inputLength, void* output, std::uint32_t capacity,
                       std::uint32_t* outputLength)
{
    const bool sizeQuery = !output && capacity == 0;
    ++(sizeQuery ? state.sizeQueries : state.translateCalls);
    state.lastInputLength = inputLength;
    state.lastCapacity = capacity;
    Translator* translator = liveTranslator(handle);
    if (!translator || !outputLength || (!input && inputLength > 0) || (!output && !sizeQuery) ||
        (needsKey(*translator->entry) && translator->record == KeyRecord::kNone) ||
        hasFault(sizeQuery ? standin::kFailSizeQuery : standin::kFailTranslate)) {
        return kRefused;
    }
    const std::optional<Bytes> result = run(*translator, static_cast<const std::uint8_t*>(input), inputLength);
    if (!result) {
        return kRefused;
    }
    const auto size = static_cast<std::uint32_t>(result->size());
    if (sizeQuery) {
        *outputLength = hasFault(standin::kReportNoOutput) ? 0 : size;
        return kOk;
    }
    if (capacity < size) {
        return kRefused;
    }
    if (size > 0) {
        std::memcpy(output, result->data(), size);
    }
    *outputLength = hasFault(standin::kOverstateOutput) ? capacity + 5 : size;
    return kOk;
}

std::int32_t dispose(void* handle)
{
    Translator* translator = liveTranslator(handle);
    if (!translator) {
        return kRefused;
    }
    liveTranslators.erase(translator);
    delete translator;
    ++state.translatorsDisposed;
    return kOk;
}

// The C entry points must not let an exception through.
template <typename Fn>
std::int32_t guarded(Fn fn) noexcept
{
    try {
        return fn();
    } catch (...) {
        return kRefused;
    }
}

std::int32_t tableCreate(std::int32_t kind, void** handle)
{
    return guarded([&] { return create(kTableKinds, kind, handle); });
}
std::int32_t anyDispose(void* handle)
{
    return guarded([&] { return dispose(handle); });
}
std::int32_t anySetInfo(void* handle, std::int32_t infoType, const void* info, std::uint32_t size)
{
    return guarded([&] { return setInfo(handle, infoType, info, size); });
}
std::int32_t anyTranslate(void* handle, const void* input, std::uint32_t inputLength, void* output,
                          std::uint32_t capacity, std::uint32_t* outputLength)
{
    return guarded([&] { return translate(handle, input, inputLength, output, capacity, outputLength); });
}

// The fault that refuses the version; 0 for a version the library lacks.
std::uint32_t refusalOf(std::uint32_t version)
{
    switch (version) {
    case 644:
        return standin::kRefuseVersion644;
    case 643:
        return standin::kRefuseVersion643;
    case 642:
        return standin::kRefuseVersion642;
    default:
        return 0;
    }
}

InterfaceTable table{&tableCreate, &anyDispose, &anySetInfo, &anyTranslate};
InterfaceTable tableWithoutTranslate{&tableCreate, &anyDispose, &anySetInfo, nullptr};

}  // namespace

extern "C" {

std::int32_t JCGetInterface(std::uint32_t version, InterfaceTable** out)
{
    if (state.versionCount < sizeof state.versionsAsked / sizeof state.versionsAsked[0]) {
        state.versionsAsked[state.versionCount] = version;
    }
    ++state.versionCount;
    const std::uint32_t refusal = refusalOf(version);
    if (!out || refusal == 0 || hasFault(refusal)) {
        return kRefused;
    }
    if (hasFault(standin::kSucceedWithoutTable)) {
        *out = nullptr;
        return kOk;
    }
    *out = hasFault(standin::kTableWithoutTranslate) ? &tableWithoutTranslate : &table;
    ++state.interfacesHeld;
    return kOk;
}

std::int32_t JCDisposeInterface(InterfaceTable* handedOut)
{
    if (handedOut != &table && handedOut != &tableWithoutTranslate) {
        return kRefused;
    }
    --state.interfacesHeld;
    return kOk;
}

std::int32_t DDT_CreateTranslator(std::int32_t kind, void** handle)
{
    return guarded([&] { return create(kExportKinds, kind, handle); });
}

std::int32_t DDT_DisposeTranslator(void* handle)
{
    return anyDispose(handle);
}

std::int32_t DDT_SetTranslationInfo(void* handle, std::int32_t infoType, const void* info, std::uint32_t size)
{
    return anySetInfo(handle, infoType, info, size);
}

std::int32_t DDT_TranslateData(void* handle, const void* input, std::uint32_t inputLength, void* output,
                               std::uint32_t capacity, std::uint32_t* outputLength)
{
    return anyTranslate(handle, input, inputLength, output, capacity, outputLength);
}

standin::StandInState* StandIn_State()
{
    return &state;
}

}  // extern "C"
