// A second process for the tests of several processes sharing one store file.
//   local_storage_worker save <driver> <printer> <count> <writer>
//       saves <count> payload documents of the writer to the key "contended"
//       in the folder "shared" through its own LocalStorage, styled and
//       compact in turn.
#include "LocalStorageTestPayload.h"
#include "storage/LocalStorage.h"
#include "storage/TextUtils.h"

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 6 || std::wstring(argv[1]) != L"save") {
        return 2;
    }
    try {
        auto store = storage::createLocalStorage(argv[2], argv[3], L"", {}, L"cfz");
        const std::string writer = storage::wideToUtf8(argv[5]);
        const int count = _wtoi(argv[4]);
        for (int i = 0; i < count; ++i) {
            Json::Value* document = storage::localStoreLoad(*store, L"shared", L"contended");
            if (document == nullptr) {
                return 3;
            }
            *document = localStoragePayload(writer, i);
            if (!store->save(L"shared", L"contended", i % 2 == 0)) {
                return 4;
            }
        }
        return 0;
    } catch (...) {
        return 5;
    }
}
