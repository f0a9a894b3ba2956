// A job-code library of the newer generation that raises a structured
// exception of its own (code 0xE0F0F0F0) from one of its calls, as a library
// may do for an error it does not report by its result. Which call raises is
// chosen through the extra export Raising_SetStage; Raising_Counts tells how
// many translators were made and given back and how often it raised. Every
// other call succeeds, and a translation gives its input back unchanged.
//
// The plug-in's own declaration of the library's table serves here: this
// library is about what it raises, not about checking the layout.
#include "jobcode/JobCodeLibrary.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr DWORD kLibraryException = 0xE0F0F0F0;

enum Stage : std::uint32_t { kNowhere = 0, kTranslate = 1, kDisposeTranslator = 2, kDisposeInterface = 3 };

std::uint32_t raisingStage = kNowhere;
std::int32_t created = 0;
std::int32_t disposed = 0;
std::int32_t raised = 0;
int handle = 0;  // every translator is this one object

void raiseAt(Stage stage)
{
    if (raisingStage == stage) {
        ++raised;
        RaiseException(kLibraryException, 0, 0, nullptr);
    }
}

std::int32_t create(std::int32_t, void** out)
{
    ++created;
    *out = &handle;
    return 0;
}

std::int32_t dispose(void*)
{
    ++disposed;
    raiseAt(kDisposeTranslator);
    return 0;
}

std::int32_t setInfo(void*, std::int32_t, const void*, std::uint32_t)
{
    return 0;
}

std::int32_t translate(void*, const void* input, std::uint32_t length, void* output, std::uint32_t capacity,
                       std::uint32_t* written)
{
    raiseAt(kTranslate);
    if (output) {
        std::memcpy(output, input, length < capacity ? length : capacity);
    }
    *written = length;
    return 0;
}

jobcode::JobCodeInterface table{&create, &dispose, &setInfo, &translate};

}  // namespace

extern "C" {

std::int32_t JCGetInterface(std::uint32_t, jobcode::JobCodeInterface** out)
{
    *out = &table;
    return 0;
}

std::int32_t JCDisposeInterface(jobcode::JobCodeInterface*)
{
    raiseAt(kDisposeInterface);
    return 0;
}

void Raising_SetStage(std::uint32_t stage)
{
    raisingStage = stage;
}

void Raising_Counts(std::int32_t* translatorsCreated, std::int32_t* translatorsDisposed, std::int32_t* raises)
{
    *translatorsCreated = created;
    *translatorsDisposed = disposed;
    *raises = raised;
}

}  // extern "C"
