#pragma once
// Counting the files a module opens: its imports of the C runtime's and the
// system's file functions are pointed at counting functions that pass every
// call on. Only calls made by that module's own code are counted (the
// plug-in links its storage, archive and JSON code in, so that is all of its
// file work); calls of the system libraries it calls are not.
//
// One module per process, one thread: the counts are process-wide.

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

namespace bench {

struct FileCallCounts {
    std::uint64_t opens = 0;     // CreateFileW, CreateFileA, _wfopen, fopen
    std::uint64_t searches = 0;  // FindFirstFileW
    // Opens by full path, folded to lower case with '\' separators.
    std::map<std::wstring, std::uint64_t> openedPaths;
};

// Hooks the module's imports of CreateFileW, CreateFileA, _wfopen and
// FindFirstFileW (and fopen when it imports that). False when it imports one
// of the first four not: its file calls could not all be counted.
[[nodiscard]] bool countFileCalls(HMODULE module);

// What was counted since the last reset.
[[nodiscard]] const FileCallCounts& fileCalls();
void resetFileCalls();

}  // namespace bench
