/*
 * Turns a caller's texts into the record of a common file dialog, shows it and returns the chosen
 * path. showFileDialog creates the request, prepareFileDialog fills its buffers and points the
 * record into them, and the platform call runs the dialog. The file buffer serves both ways: it
 * carries the proposed name in and the chosen path out, so the request must live until the path is
 * copied. fileDialogStartOf stands apart and derives a start folder and a proposed name from a
 * path.
 */
#include "gui/framework/FileDialog.h"

#include "platform/FileDialog.h"
#include "storage/PathHelpers.h"

#include <shlobj.h>

#include <algorithm>
#include <cwchar>
#include <memory>

namespace gui::framework {

namespace {

// 152 bytes is the 64-bit layout; a build with another layout stops here instead of passing a
// different lStructSize.
static_assert(sizeof(OPENFILENAMEW) == 152, "the dialog record of the current system layout");

// Opening insists on an existing file and path; saving asks before it overwrites instead.
constexpr DWORD kOpenFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
constexpr DWORD kSaveFlags = OFN_NOREADONLYRETURN | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
static_assert(kOpenFlags == 0x180C && kSaveFlags == 0x800E, "the dialogs' flags");

constexpr std::size_t kLongestProposedName = 255;

// Writes at most room characters of the text at the place; the buffers are
// zeroed first, so what follows stays a terminator.
std::size_t place(wchar_t* at, std::size_t room, const std::wstring& text)
{
    const std::size_t count = std::min(room, text.size());
    std::copy_n(text.data(), count, at);
    return count;
}

void fillFilter(FileDialogRequest& request, const std::wstring& typeText, const std::wstring& pattern)
{
    // typeText, NUL, pattern, NUL, NUL: three terminators must fit.
    const std::size_t room = FileDialogRequest::filterLength - 3;
    // The pattern gets its room first and the type text is cut to what remains. Of 2048 characters
    // 2045 are usable, so "*.txt" leaves 2040 for the type text.
    const std::size_t patternLength = std::min(pattern.size(), room);
    const std::size_t typeLength = place(request.filter, room - patternLength, typeText);
    // The + 1 steps over the zero that ends the type text; the zeros after the pattern close the
    // list.
    place(request.filter + typeLength + 1, patternLength, pattern);
}

void fillFolder(FileDialogRequest& request, const std::wstring& initialFolder)
{
    // The strict comparison keeps a place for the terminator: 259 characters fit, 260 lead to the
    // desktop folder.
    if (!initialFolder.empty() && initialFolder.size() < FileDialogRequest::folderLength) {
        place(request.folder, initialFolder.size(), initialFolder);
    } else if (!SHGetSpecialFolderPathW(nullptr, request.folder, CSIDL_DESKTOP, FALSE)) {
        request.folder[0] = L'\0';
    }
}

}  // namespace

void prepareFileDialog(FileDialogRequest& request, std::uint32_t mode, HWND owner, const std::wstring& typeText,
                       const std::wstring& fileName, const std::wstring& defaultExtension,
                       const std::wstring& initialFolder)
{
    // place writes no terminator of its own, so the buffers must be cleared before anything is
    // filled in, also when a request is used again.
    std::fill(std::begin(request.file), std::end(request.file), L'\0');
    std::fill(std::begin(request.folder), std::end(request.folder), L'\0');
    std::fill(std::begin(request.filter), std::end(request.filter), L'\0');
    const std::size_t firstNotDot = defaultExtension.find_first_not_of(L'.');
    // ".txt" and "..txt" both give "txt". A text that is empty or only dots gives an empty
    // extension, and the pattern is then "*.".
    request.extension = firstNotDot == std::wstring::npos ? std::wstring() : defaultExtension.substr(firstNotDot);
    const std::wstring pattern = L"*." + request.extension;

    const bool nameFits = !fileName.empty() && fileName.size() <= kLongestProposedName;
    place(request.file, FileDialogRequest::fileLength - 1, nameFits ? fileName + L"." + request.extension : pattern);
    fillFolder(request, initialFolder);
    fillFilter(request, typeText, pattern);

    request.record = OPENFILENAMEW{};
    request.record.lStructSize = sizeof(OPENFILENAMEW);
    request.record.hwndOwner = owner;
    request.record.lpstrFilter = request.filter;
    request.record.nFilterIndex = 1;
    request.record.lpstrFile = request.file;
    request.record.nMaxFile = FileDialogRequest::fileLength;
    request.record.lpstrInitialDir = request.folder;
    // Points into the request's own string, so the extension must not be changed once the record
    // is filled.
    request.record.lpstrDefExt = request.extension.c_str();
    request.record.Flags = mode == fileDialogOpen ? kOpenFlags : mode == fileDialogSave ? kSaveFlags : 0;
}

FileDialogStart fileDialogStartOf(const std::wstring& path)
{
    const auto [folder, file] = storage::splitPath(path);
    // Only the last extension goes: "report.v2.txt" proposes "report.v2". Without a dot rfind
    // gives npos, and substr then keeps the whole name.
    FileDialogStart start{folder, file.substr(0, file.rfind(L'.'))};
    if (start.folder.empty()) {
        wchar_t documents[MAX_PATH] = {};
        if (SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE)) {
            start.folder = documents;
        }
    }
    return start;
}

std::wstring showFileDialog(std::uint32_t mode, HWND owner, const std::wstring& typeText, const std::wstring& fileName,
                            const std::wstring& defaultExtension, const std::wstring& initialFolder)
{
    if (mode != fileDialogOpen && mode != fileDialogSave) {
        return {};
    }
    // The buffers take more than 8 KB, so the request lives on the heap rather than on the stack
    // of the calling thread.
    const auto request = std::make_unique<FileDialogRequest>();
    prepareFileDialog(*request, mode, owner, typeText, fileName, defaultExtension, initialFolder);
    const auto kind = mode == fileDialogSave ? platform::FileDialogKind::save : platform::FileDialogKind::open;
    // The file buffer still holds the proposed name at the start, so it counts as an answer only
    // after the dialog reports success.
    if (!platform::showCommonFileDialog(kind, request->record)) {
        return {};
    }
    // The length search is bounded by the buffer, so it cannot run past its end even if no
    // terminator is found.
    return std::wstring(request->file, wcsnlen(request->file, FileDialogRequest::fileLength));
}

}  // namespace gui::framework
