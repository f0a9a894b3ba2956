/*
 * Sets up a temporary plug-in folder for the job-code tests and gives them direct access to the
 * libraries copied into it. Copies are loaded by full path, so a test reaches the instance
 * belonging to its own folder. Loading through state() keeps a reference in held_, which keeps the
 * returned state and the library's exports usable. The sealing helper relies on this to produce
 * expected bytes without going through the plug-in's translator.
 */
#include "jobcode/PluginFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace jobcode_testing {

using testing_support::programFolder;

PluginFolder::PluginFolder()
{
    placeLibrary(kNoExports, L"stmpui.dll");
    module_.reset(LoadLibraryW(path(L"stmpui.dll").c_str()));
    EXPECT_TRUE(module_.valid()) << "the plug-in module copy does not load";
}

void PluginFolder::writeIni(const std::string& content) const
{
    testing_support::writeFileRaw(path(L"stmpcl.ini"), content);
}

// An existing file of that name is overwritten. Only one missing folder level is made: for
// "sub\jc.dll" the slash is at 3 and "sub" is created. An already existing folder is fine, as that
// result is ignored.
void PluginFolder::placeLibrary(const wchar_t* built, const std::wstring& name) const
{
    const std::wstring::size_type slash = name.rfind(L'\\');
    if (slash != std::wstring::npos) {
        CreateDirectoryW(path(name.substr(0, slash)).c_str(), nullptr);
    }
    EXPECT_TRUE(CopyFileW((programFolder() + built).c_str(), path(name).c_str(), FALSE)) << "cannot place " << name;
}

standin::StandInState& PluginFolder::state(const std::wstring& name)
{
    // If the copy is already loaded, this only raises its reference count, so repeated calls reach
    // the same state.
    platform::UniqueModule library(LoadLibraryW(path(name).c_str()));
    if (!library) {
        throw std::runtime_error("the stand-in copy does not load");
    }
    const auto stateOf = reinterpret_cast<standin::StateFn>(GetProcAddress(library.get(), standin::kStateExport));
    if (!stateOf) {
        throw std::runtime_error("not a stand-in library");
    }
    // The reference must outlive this call, because the returned state belongs to the library.
    held_.push_back(std::move(library));
    return *stateOf();
}

bool PluginFolder::isLoaded(const std::wstring& name) const
{
    // Takes no reference, so asking does not keep the library loaded.
    return GetModuleHandleW(path(name).c_str()) != nullptr;
}

storage::ByteBuffer8 bufferOf(const std::uint8_t* bytes, std::size_t length)
{
    storage::ByteBuffer8 buffer;
    buffer.assign(bytes, static_cast<std::uint32_t>(length));
    return buffer;
}

storage::ByteBuffer8 bufferOf(const std::string& bytes)
{
    return bufferOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::string textOf(const storage::ByteBuffer8& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

std::string sealedByStandIn(PluginFolder& folder, const std::wstring& name, const std::string& plain)
{
    // GetModuleHandleW adds no reference, so this hold keeps the function pointers below valid.
    folder.state(name);  // loaded and held
    HMODULE library = GetModuleHandleW(folder.path(name).c_str());
    using Create = std::int32_t (*)(std::int32_t, void**);
    using Dispose = std::int32_t (*)(void*);
    using SetInfo = std::int32_t (*)(void*, std::int32_t, const void*, std::uint32_t);
    using Translate = std::int32_t (*)(void*, const void*, std::uint32_t, void*, std::uint32_t, std::uint32_t*);
    const auto create = reinterpret_cast<Create>(GetProcAddress(library, "DDT_CreateTranslator"));
    const auto dispose = reinterpret_cast<Dispose>(GetProcAddress(library, "DDT_DisposeTranslator"));
    const auto setInfo = reinterpret_cast<SetInfo>(GetProcAddress(library, "DDT_SetTranslationInfo"));
    const auto translate = reinterpret_cast<Translate>(GetProcAddress(library, "DDT_TranslateData"));
    if (!create || !dispose || !setInfo || !translate) {
        throw std::runtime_error("not a stand-in library");
    }

    // 8 + 7 bytes, the same 15 that the 30 hex digits of kTestInfoHex spell.
    std::uint8_t record[15];
    std::memcpy(record, kTestFirstPart, 8);
    std::memcpy(record + 8, kTestSecondPart, 7);
    void* handle = nullptr;
    std::uint32_t need = 0;
    std::uint32_t got = 0;
    std::string sealed;
    const auto length = static_cast<std::uint32_t>(plain.size());
    if (create(3, &handle) != 0) {
        throw std::runtime_error("the stand-in refused to seal");
    }
    // The first translate call has no output buffer and only asks for the size; a size of 0 counts
    // as refusal.
    bool ok = setInfo(handle, 3, record, sizeof record) == 0 &&
              translate(handle, plain.data(), length, nullptr, 0, &need) == 0 && need > 0;
    if (ok) {
        sealed.resize(need);
        ok = translate(handle, plain.data(), length, sealed.data(), need, &got) == 0 && got == need;
    }
    // Runs before the check, so a refused seal also releases its handle.
    dispose(handle);
    if (!ok) {
        throw std::runtime_error("the stand-in refused to seal");
    }
    return sealed;
}

}  // namespace jobcode_testing
