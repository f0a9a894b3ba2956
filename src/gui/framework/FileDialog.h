#pragma once
// The common open and save dialogs of the Save-as and Refer operations. The
// dialog itself is shown through platform::showCommonFileDialog, so tests can
// answer it.

#include <windows.h>

#include <commdlg.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace gui::framework {

inline constexpr std::uint32_t fileDialogOpen = 0;
inline constexpr std::uint32_t fileDialogSave = 1;

// The buffers of one dialog and the record that points into them. Neither
// copied nor moved, so that the record's pointers stay right.
struct FileDialogRequest {
    static constexpr std::size_t fileLength = 2048;  // characters, NUL included
    static constexpr std::size_t folderLength = 260;
    static constexpr std::size_t filterLength = 2048;

    FileDialogRequest() = default;
    FileDialogRequest(const FileDialogRequest&) = delete;
    FileDialogRequest& operator=(const FileDialogRequest&) = delete;

    wchar_t file[fileLength] = {};
    wchar_t folder[folderLength] = {};
    wchar_t filter[filterLength] = {};
    std::wstring extension;  // the record's default extension
    OPENFILENAMEW record = {};
};

// Fills the request for the mode (fileDialogOpen or fileDialogSave; another
// mode gets no flags):
// - extension: defaultExtension less its leading dots;
// - file: fileName + "." + extension for a name of 1 to 255 characters,
//   else "*." + extension;
// - folder: initialFolder, or the desktop folder when it is empty or does not
//   fit its buffer (a cut path would open some other folder);
// - filter: one pair, typeText and "*." + extension;
// - record: those buffers with their sizes, the owner, filter index 1 and the
//   mode's flags, every other member 0.
// Texts too long for their buffers are cut, never written past the end.
void prepareFileDialog(FileDialogRequest& request, std::uint32_t mode, HWND owner, const std::wstring& typeText,
                       const std::wstring& fileName, const std::wstring& defaultExtension,
                       const std::wstring& initialFolder);

// Where a file dialog opened on a path starts: the path split at its last
// '\', the folder before it (the user's documents folder when the path
// names none, empty when that cannot be found) and the file name after it up
// to its last '.' as the proposed name.
struct FileDialogStart {
    std::wstring folder;
    std::wstring proposedName;
};
[[nodiscard]] FileDialogStart fileDialogStartOf(const std::wstring& path);

// Shows the open (mode 0) or save (mode 1) dialog and gives the chosen path;
// empty when the user cancels, and for any other mode (no dialog is shown).
// Throws std::bad_alloc when memory runs out.
[[nodiscard]] std::wstring showFileDialog(std::uint32_t mode, HWND owner, const std::wstring& typeText,
                                          const std::wstring& fileName, const std::wstring& defaultExtension,
                                          const std::wstring& initialFolder);

}  // namespace gui::framework
