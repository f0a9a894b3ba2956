// A second process for the locked-file tests.
//   locked_file_worker hold <path> <ready event name> <file content>
//       takes the path's lock, signals the event, waits a moment, writes the
//       content through the locked write and only then releases the lock.
//   locked_file_worker write <path> <count> <tag>
//       writes the payload of the tag to the path <count> times.
//   locked_file_worker write-large <path> <megabytes>
//       writes that many bytes to the path once: long enough for the test to
//       kill it in the middle.
#include "LockedFileTestPayload.h"
#include "storage/FileMutex.h"
#include "storage/LockedFile.h"

#include <windows.h>

#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    if (argc == 5 && std::wstring(argv[1]) == L"hold") {
        storage::FileLock lock(argv[2]);
        if (!lock.held()) {
            return 3;
        }
        HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
        if (!ready) {
            return 4;
        }
        SetEvent(ready);
        CloseHandle(ready);
        // Give the other process time to run into the lock.
        Sleep(300);
        std::wstring content = argv[4];
        std::vector<std::uint8_t> bytes(content.begin(), content.end());
        return storage::lockedWriteFile(argv[2], bytes) ? 0 : 5;
    }
    if (argc == 5 && std::wstring(argv[1]) == L"write") {
        int count = _wtoi(argv[3]);
        for (int i = 0; i < count; ++i) {
            if (!storage::lockedWriteFile(argv[2], lockedFileTestPayload(argv[4][0], i))) {
                return 6;
            }
        }
        return 0;
    }
    if (argc == 4 && std::wstring(argv[1]) == L"write-large") {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(_wtoi(argv[3])) << 20, 'l');
        return storage::lockedWriteFile(argv[2], bytes) ? 0 : 6;
    }
    return 2;
}
