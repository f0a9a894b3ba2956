// The call sequence that every translation runs on the library's four entry
// points.
#include "jobcode/JobCodeError.h"
#include "jobcode/JobCodeTranslator.h"
#include "platform/Unique.h"

namespace jobcode {

namespace {

// What each refused call raises, in the words of the generation's names.
struct CallTexts {
    const char* create;
    const char* setInfo;
    const char* sizeQuery;
    const char* translate;
};

constexpr CallTexts kInterfaceTableTexts{"JCCreateTranslator() failed.", "JCSetTranslationInfo() failed.",
                                         "JCTranslateData() failed(1st).", "JCTranslateData() failed(2nd)."};
constexpr CallTexts kExportTexts{"DDT_CreateTranslator() failed.", "DDT_SetTranslationInfo() failed.",
                                 "DDT_TranslateData() failed(1st).", "DDT_TranslateData() failed(2nd)."};

}  // namespace

bool JobCodeTranslator::runSequence(std::int32_t kind, const InfoRecord* info, const void* input,
                                    std::uint32_t inputLength, storage::ByteBuffer8& output, OutputSize outputSize)
{
    const CallTexts& texts = usesInterfaceTable() ? kInterfaceTableTexts : kExportTexts;
    void* handle = nullptr;
    if (createTranslator_(kind, &handle) != 0) {
        throw JobCodeError(texts.create);
    }
    // From here on the handle goes back to the library however this ends. A
    // dispose that raises (translated inside a guarded call) must not end the
    // process from this destructor, nor replace what is already thrown.
    platform::ScopeExit disposeHandle([this, handle] {
        try {
            (void)disposeTranslator_(handle);
        } catch (...) {
        }
    });

    if (info && setTranslationInfo_(handle, info->type, info->data, info->size) != 0) {
        throw JobCodeError(texts.setInfo);
    }
    std::uint32_t need = 0;
    if (translateData_(handle, input, inputLength, nullptr, 0, &need) != 0) {
        throw JobCodeError(texts.sizeQuery);
    }
    if (need == 0) {
        return false;
    }
    output.resize(need);  // room for a zero byte after the need bytes, too
    std::uint32_t got = 0;
    if (translateData_(handle, input, inputLength, output.data(), need, &got) != 0) {
        throw JobCodeError(texts.translate);
    }
    if (outputSize == OutputSize::kReportedPlusZero) {
        output.data()[need] = 0;
        output.setSize(need + 1);
    } else {
        // A library claiming more than it was given room for is not believed.
        output.setSize(got < need ? got : need);
    }
    return true;
}

bool JobCodeTranslator::runIntoOutput(std::int32_t kind, const InfoRecord* info, const void* input,
                                      std::uint32_t inputLength, storage::ByteBuffer8& output,
                                      OutputSize outputSize) noexcept
{
    try {
        return runSequence(kind, info, input, inputLength, output, outputSize);
    } catch (...) {
        output.clear();
        return false;
    }
}

storage::ByteBuffer8 JobCodeTranslator::runIntoNewBuffer(std::int32_t kind, const InfoRecord* info, const void* input,
                                                         std::uint32_t inputLength) noexcept
{
    storage::ByteBuffer8 output;
    if (!runIntoOutput(kind, info, input, inputLength, output)) {
        output.clear();
    }
    return output;
}

}  // namespace jobcode
