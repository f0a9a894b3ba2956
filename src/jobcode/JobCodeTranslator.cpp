#include "jobcode/JobCodeTranslator.h"

#include "jobcode/JobCodeError.h"
#include "storage/ModuleIni.h"

#include <new>
#include <string>

namespace jobcode {

namespace {

constexpr const wchar_t* kLibraryNameKey = L"JobCode_DllName";
constexpr const wchar_t* kLibraryNameSection = L"common_scope";

template <typename Fn>
Fn entryPointAs(const DllFile& file, const char* exportName) noexcept
{
    return reinterpret_cast<Fn>(file.entryPoint(exportName));
}

}  // namespace

JobCodeTranslator::~JobCodeTranslator()
{
    unload();
}

bool JobCodeTranslator::load() noexcept
{
    if (loaded_) {
        return true;
    }
    try {
        loadOrThrow();
        return true;
    } catch (...) {  // whatever was written so far stays; loaded_ stays false
        return false;
    }
}

void JobCodeTranslator::loadOrThrow()
{
    std::wstring name = storage::readIniPath(module_, kLibraryNameKey, kLibraryNameSection);
    // A missing key gives the bare folder, which fails this test too.
    if (name.find(L".dll") == std::wstring::npos) {
        name = storage::makeSiblingFileName(module_, L"cjc", L"dll");
    }
    if (name.empty()) {
        throw JobCodeError("Can't get JobCodeDLL file name.");
    }
    std::unique_ptr<DllFile> file = createDllFile(name.c_str());
    if (!file) {
        throw JobCodeError("Bad Allocation");
    }
    library_ = std::move(file);
    (void)library_->load();  // a file that does not load fails the lookups below

    if (const auto getInterface = entryPointAs<GetInterfaceFn>(*library_, "JCGetInterface")) {
        JobCodeInterface* table = nullptr;
        for (const std::uint32_t version : kInterfaceVersions) {
            // A library that says yes but hands out no table is no better
            // than one that says no.
            if (getInterface(version, &table) == 0 && table) {
                break;
            }
            table = nullptr;
        }
        if (!table) {
            throw JobCodeError("JCGetInterface() failed.");  // the older exports are not tried then
        }
        interfaceTable_ = table;
        createTranslator_ = table->createTranslator;
        disposeTranslator_ = table->disposeTranslator;
        setTranslationInfo_ = table->setTranslationInfo;
        translateData_ = table->translateData;
        generation_ = Generation::kInterfaceTable;
    } else {
        createTranslator_ = entryPointAs<CreateTranslatorFn>(*library_, "DDT_CreateTranslator");
        disposeTranslator_ = entryPointAs<DisposeTranslatorFn>(*library_, "DDT_DisposeTranslator");
        setTranslationInfo_ = entryPointAs<SetTranslationInfoFn>(*library_, "DDT_SetTranslationInfo");
        translateData_ = entryPointAs<TranslateDataFn>(*library_, "DDT_TranslateData");
        if (!createTranslator_ || !disposeTranslator_ || !setTranslationInfo_ || !translateData_) {
            throw JobCodeError("Can't get FunctionAddress.");
        }
        generation_ = Generation::kExports;
    }
    loaded_ = true;
}

void JobCodeTranslator::unload() noexcept
{
    if (interfaceTable_ && library_ && library_->load()) {
        if (const auto disposeInterface = entryPointAs<DisposeInterfaceFn>(*library_, "JCDisposeInterface")) {
            // The library's own code: what it raises inside a guarded call
            // arrives here translated, and there is nothing left to undo.
            try {
                (void)disposeInterface(interfaceTable_);
            } catch (...) {
            }
            interfaceTable_ = nullptr;
        }
    }
    createTranslator_ = nullptr;
    disposeTranslator_ = nullptr;
    setTranslationInfo_ = nullptr;
    translateData_ = nullptr;
    loaded_ = false;
}

bool JobCodeTranslator::entryPointsSet(bool withInfo) const noexcept
{
    return createTranslator_ && disposeTranslator_ && translateData_ && (!withInfo || setTranslationInfo_);
}

std::unique_ptr<JobCodeTranslator> createJobCodeTranslator(HMODULE module) noexcept
{
    return std::unique_ptr<JobCodeTranslator>(new (std::nothrow) JobCodeTranslator(module));
}

}  // namespace jobcode
