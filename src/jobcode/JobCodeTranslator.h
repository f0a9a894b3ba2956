#pragma once
// The plug-in's only way to the driver's job-code library, which translates
// (enciphers or deciphers) job data for it. The translator finds the library
// by the ini value "JobCode_DllName" of "common_scope" (a file in the plug-in's
// folder) or else by the plug-in's own file name with its last 7 characters
// replaced by "cjc.dll", loads it on the first translation and talks to
// whichever of its two generations it finds: the newer one hands out an
// interface table through JCGetInterface, the older one exports the four
// operations as DDT_* functions.
//
// No operation lets a failure out: the library's refusals, a library that
// cannot be found or loaded and refused arguments all give false or an empty
// buffer, and are neither shown nor logged. Only an allocation failure of the
// built-in info parts reaches the caller (storage::BufferAllocationError).
// Every translation makes and disposes of its own library translator handle,
// whatever the outcome. One caller on one thread.

#include "jobcode/DllFile.h"
#include "jobcode/JobCodeLibrary.h"
#include "storage/ByteBuffer.h"

#include <windows.h>

#include <cstdint>
#include <memory>

namespace jobcode {

class JobCodeTranslator {
public:
    enum class Generation : std::uint8_t {
        kExports = 0,         // the older DDT_* exports
        kInterfaceTable = 1,  // the newer JCGetInterface table
    };

    // The plug-in's own module: it locates the ini file and the default
    // library name. Nothing is read or loaded yet.
    explicit JobCodeTranslator(HMODULE module) noexcept : module_(module) {}
    // Gives the interface table back and frees the library.
    virtual ~JobCodeTranslator();
    JobCodeTranslator(const JobCodeTranslator&) = delete;
    JobCodeTranslator& operator=(const JobCodeTranslator&) = delete;

    // --- translations
    // Text arguments are zero-terminated; the library is given their bytes
    // without the terminator. Each operation loads the library first, after
    // checking its arguments; the operations the older generation lacks fail
    // there without asking it.

    // Output as the library gives it plus one zero byte. An empty input is
    // true at once, the output untouched.
    [[nodiscard]] virtual bool translateRecord(const storage::ByteBuffer8& input,
                                               storage::ByteBuffer8& output) noexcept;
    [[nodiscard]] virtual bool translateBytes(const char* text, storage::ByteBuffer8& output) noexcept;
    // User name at most 128 UTF-16 units, key at most 32.
    [[nodiscard]] virtual bool translateDes04a(const wchar_t* userName, const char* text, const wchar_t* key,
                                               storage::ByteBuffer8& output) noexcept;
    // Newer generation only. First bytes at most 128, second at most 32.
    [[nodiscard]] virtual bool translateWithTwoParts(const std::uint8_t* firstBytes, std::uint32_t firstLength,
                                                     const char* text, const std::uint8_t* secondBytes,
                                                     std::uint32_t secondLength, storage::ByteBuffer8& output) noexcept;
    // Newer generation only; limits as translateDes04a.
    [[nodiscard]] virtual bool translateAes11a(const wchar_t* userName, const char* text, const wchar_t* key,
                                               storage::ByteBuffer8& output) noexcept;
    // Parts longer than 8 and 7 bytes are cut, shorter ones padded with zeros.
    [[nodiscard]] virtual storage::ByteBuffer8 translateWithInfo3(const storage::ByteBuffer8& input,
                                                                  const storage::ByteBuffer8& firstPart,
                                                                  const storage::ByteBuffer8& secondPart) noexcept;
    // The parts from the deployment's setting (TranslationInfoSetting.h); a
    // missing or malformed setting gives an empty result without loading.
    [[nodiscard]] virtual storage::ByteBuffer8 translateWithBuiltInInfo3(const storage::ByteBuffer8& input);
    [[nodiscard]] virtual storage::ByteBuffer8 translateWithInfo103(const storage::ByteBuffer8& input,
                                                                    const storage::ByteBuffer8& firstPart,
                                                                    const storage::ByteBuffer8& secondPart) noexcept;
    // Deciphers the stored device settings.
    [[nodiscard]] virtual storage::ByteBuffer8 translateWithBuiltInInfo103(const storage::ByteBuffer8& input);
    // Newer generation only: the first 16 bytes of `first` and 32 of `second`.
    [[nodiscard]] virtual storage::ByteBuffer8 translateWithInfo102(const std::uint8_t* input,
                                                                    std::uint32_t inputLength,
                                                                    const storage::ByteBuffer8& first,
                                                                    const storage::ByteBuffer8& second) noexcept;
    [[nodiscard]] virtual storage::ByteBuffer8 translateWithInfo102b(const storage::ByteBuffer8& input,
                                                                     const storage::ByteBuffer8& first,
                                                                     const storage::ByteBuffer8& second) noexcept;
    // Newer generation only.
    [[nodiscard]] virtual bool translateKind6(const char* text, storage::ByteBuffer8& output) noexcept;

    // translateWithBuiltInInfo103 in the form the hook reads it: the output
    // takes the result (empty on failure); true when it holds bytes.
    bool translateWithBuiltInInfo103(storage::ByteBuffer8& output, const storage::ByteBuffer8& input);

    // --- the library

    // True when the translator is usable. Once it succeeded it answers true
    // without touching the ini file or the library, until unload; a failed
    // load is tried again in full (ini file included) by the next call.
    [[nodiscard]] virtual bool load() noexcept;
    // Gives the interface table back (JCDisposeInterface) and forgets the
    // entry points; the library itself stays loaded until the next load or
    // the translator's end.
    virtual void unload() noexcept;

    [[nodiscard]] bool loaded() const noexcept { return loaded_; }
    [[nodiscard]] Generation generation() const noexcept { return generation_; }
    // The file of the last load attempt that got as far as making one.
    [[nodiscard]] std::shared_ptr<const DllFile> library() const noexcept { return library_; }

private:
    // An info record as it is handed to the library.
    struct InfoRecord {
        std::int32_t type;
        const void* data;
        std::uint32_t size;
    };
    // translateRecord's forms keep the reported size and add a zero byte;
    // every other form takes the size of the second call.
    enum class OutputSize { kReported, kReportedPlusZero };

    void loadOrThrow();
    [[nodiscard]] bool usesInterfaceTable() const noexcept { return generation_ == Generation::kInterfaceTable; }
    [[nodiscard]] bool entryPointsSet(bool withInfo) const noexcept;

    // The call sequence every form shares: create, set info (when a record is
    // given), ask for the size, translate into the output, dispose. False
    // when the library reports a size of 0, the output then untouched;
    // throws JobCodeError on a refused call and storage::BufferAllocationError
    // when the output cannot grow, after which the caller must empty the
    // output (it may hold part of a translation). The handle is disposed on
    // every path.
    bool runSequence(std::int32_t kind, const InfoRecord* info, const void* input, std::uint32_t inputLength,
                     storage::ByteBuffer8& output, OutputSize outputSize);
    // runSequence for a bool operation: every raised failure empties the
    // output; false for it.
    bool runIntoOutput(std::int32_t kind, const InfoRecord* info, const void* input, std::uint32_t inputLength,
                       storage::ByteBuffer8& output, OutputSize outputSize = OutputSize::kReported) noexcept;
    // runSequence into a new buffer, empty on failure.
    storage::ByteBuffer8 runIntoNewBuffer(std::int32_t kind, const InfoRecord* info, const void* input,
                                          std::uint32_t inputLength) noexcept;

    // The forms behind the public operations; each checks the entry points
    // and limits it needs before a translator is made.
    template <typename Record>
    bool translateWithUserAndKey(std::int32_t kind, std::int32_t infoType, const char* userNameField,
                                 const char* keyField, const wchar_t* userName, const char* text, const wchar_t* key,
                                 storage::ByteBuffer8& output) noexcept;
    storage::ByteBuffer8 translateWithTwoPartKey(std::int32_t kind, std::int32_t infoType,
                                                 const storage::ByteBuffer8& input,
                                                 const storage::ByteBuffer8& firstPart,
                                                 const storage::ByteBuffer8& secondPart) noexcept;
    storage::ByteBuffer8 translateWithWideKey(const std::uint8_t* input, std::uint32_t inputLength,
                                              const storage::ByteBuffer8& first,
                                              const storage::ByteBuffer8& second) noexcept;

    using TwoPartOperation = storage::ByteBuffer8 (JobCodeTranslator::*)(const storage::ByteBuffer8&,
                                                                         const storage::ByteBuffer8&,
                                                                         const storage::ByteBuffer8&) noexcept;
    // Runs the operation on the parts from the setting, wiping them after.
    storage::ByteBuffer8 translateWithBuiltInParts(TwoPartOperation operation, const storage::ByteBuffer8& input);

    HMODULE module_;
    std::shared_ptr<DllFile> library_;
    // Owned by the library; given back by unload.
    JobCodeInterface* interfaceTable_ = nullptr;
    CreateTranslatorFn createTranslator_ = nullptr;
    DisposeTranslatorFn disposeTranslator_ = nullptr;
    SetTranslationInfoFn setTranslationInfo_ = nullptr;
    TranslateDataFn translateData_ = nullptr;
    Generation generation_ = Generation::kExports;
    bool loaded_ = false;
};

// A translator for the plug-in's module, or null when memory runs out; the
// caller owns it.
[[nodiscard]] std::unique_ptr<JobCodeTranslator> createJobCodeTranslator(HMODULE module) noexcept;

}  // namespace jobcode
