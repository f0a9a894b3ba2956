/*
 * Checks what showFileDialog hands to the system's file dialog and what it gives back. Most tests
 * put a FileDialogScript in place first: it holds the answers, records each dialog, and onlyDialog
 * then fetches the single record for comparison. The last test uses no script and opens the real
 * dialog. That call blocks until the dialog closes, so a timer set beforehand finds the window,
 * notes what it shows and cancels it from inside the dialog's own message loop.
 */
#include "gui/framework/FileDialog.h"

#include "support/FileDialogScript.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <dlgs.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

using gui::framework::fileDialogOpen;
using gui::framework::fileDialogSave;
using gui::framework::showFileDialog;
using testing_support::FileDialogScript;
using testing_support::RecordedFileDialog;

// FALSE means that a missing folder is not created. A failure gives an empty string, which the
// caller has to check.
std::wstring desktopFolder()
{
    wchar_t folder[MAX_PATH] = {};
    return SHGetSpecialFolderPathW(nullptr, folder, CSIDL_DESKTOP, FALSE) ? std::wstring(folder) : std::wstring();
}

// The count is only expected, not asserted, because ASSERT macros cannot be used in a function
// that returns a value. The empty record avoids calling front() on an empty list.
RecordedFileDialog onlyDialog(const FileDialogScript& script)
{
    const auto dialogs = script.dialogs();
    EXPECT_EQ(dialogs.size(), 1u);
    return dialogs.empty() ? RecordedFileDialog{} : dialogs.front();
}

TEST(FileDialog, SaveProposesTheNameWithTheExtensionInTheRecordTheSystemExpects)
{
    FileDialogScript script({L"C:\\reports\\mine.txt"});
    const HWND owner = GetDesktopWindow();
    EXPECT_EQ(showFileDialog(fileDialogSave, owner, L"Text file", L"driver_info", L".txt", L"C:\\reports"),
              L"C:\\reports\\mine.txt");

    const RecordedFileDialog seen = onlyDialog(script);
    EXPECT_EQ(seen.kind, platform::FileDialogKind::save);
    EXPECT_EQ(seen.file, L"driver_info.txt");
    EXPECT_EQ(seen.filter, (std::vector<std::wstring>{L"Text file", L"*.txt"}));
    EXPECT_EQ(seen.initialFolder, L"C:\\reports");
    // The system wants the default extension without its dot, unlike the pattern and the proposed
    // name.
    EXPECT_EQ(seen.defaultExtension, L"txt");

    const OPENFILENAMEW& record = seen.record;
    // The size of the record in a 64-bit build, including the reserved members and FlagsEx at its
    // end.
    EXPECT_EQ(record.lStructSize, 152u);
    EXPECT_EQ(record.hwndOwner, owner);
    // Filters are counted from 1; 0 would select the custom filter, which is not set.
    EXPECT_EQ(record.nFilterIndex, 1u);
    EXPECT_EQ(record.nMaxFile, 2048u);
    // Overwrite prompt 0x2, hidden read-only box 0x4, unchanged current folder 0x8 and no
    // read-only file as result 0x8000.
    EXPECT_EQ(record.Flags, 0x800Eu);
    // Every other member is 0.
    EXPECT_EQ(record.hInstance, nullptr);
    EXPECT_EQ(record.lpstrCustomFilter, nullptr);
    EXPECT_EQ(record.nMaxCustFilter, 0u);
    EXPECT_EQ(record.lpstrFileTitle, nullptr);
    EXPECT_EQ(record.nMaxFileTitle, 0u);
    EXPECT_EQ(record.lpstrTitle, nullptr);
    EXPECT_EQ(record.nFileOffset, 0u);
    EXPECT_EQ(record.nFileExtension, 0u);
    EXPECT_EQ(record.lCustData, 0);
    EXPECT_EQ(record.lpfnHook, nullptr);
    EXPECT_EQ(record.lpTemplateName, nullptr);
    EXPECT_EQ(record.pvReserved, nullptr);
    EXPECT_EQ(record.dwReserved, 0u);
    EXPECT_EQ(record.FlagsEx, 0u);
}

TEST(FileDialog, OpenAsksForAnExistingFileInAnExistingFolder)
{
    FileDialogScript script({L"C:\\forms\\a.ppo"});
    EXPECT_EQ(showFileDialog(fileDialogOpen, nullptr, L"Form", L"a", L".ppo", L"C:\\forms"), L"C:\\forms\\a.ppo");
    const RecordedFileDialog seen = onlyDialog(script);
    EXPECT_EQ(seen.kind, platform::FileDialogKind::open);
    // Here 0x800 and 0x1000 demand an existing folder and an existing file. The 0x4 and 0x8 of the
    // save dialog stay, its overwrite prompt does not.
    EXPECT_EQ(seen.record.Flags, 0x180Cu);
    EXPECT_EQ(seen.filter, (std::vector<std::wstring>{L"Form", L"*.ppo"}));
}

TEST(FileDialog, ProposedNameAndExtension)
{
    // A name of 255 characters is still proposed. One character more and it is dropped, not cut,
    // so the box shows the bare pattern just as for an empty name.
    const std::wstring longest(255, L'n');
    const struct {
        std::wstring fileName;
        std::wstring extension;
        std::wstring proposed;
        std::wstring pattern;
    } cases[] = {
        {L"", L".txt", L"*.txt", L"*.txt"},
        {longest, L".txt", longest + L".txt", L"*.txt"},
        {longest + L"n", L".txt", L"*.txt", L"*.txt"},  // 256 characters
        {L"a", L"txt", L"a.txt", L"*.txt"},             // no dot to drop
        {L"a", L"..tar.gz", L"a.tar.gz", L"*.tar.gz"},  // only the leading dots go
    };
    for (const auto& c : cases) {
        // A script without answers still records the dialog, and the call returns an empty path.
        FileDialogScript script;
        EXPECT_EQ(showFileDialog(fileDialogSave, nullptr, L"T", c.fileName, c.extension, L"C:\\"), L"");
        const RecordedFileDialog seen = onlyDialog(script);
        EXPECT_EQ(seen.file, c.proposed) << c.fileName.size() << " characters, " << testing::PrintToString(c.extension);
        EXPECT_EQ(seen.filter, (std::vector<std::wstring>{L"T", c.pattern}));
    }
}

TEST(FileDialog, WithoutAFittingFolderTheDialogOpensOnTheDesktop)
{
    const std::wstring desktop = desktopFolder();
    // With an empty desktop path the cases below could not tell the fallback from a folder that
    // was never set.
    ASSERT_FALSE(desktop.empty());
    const std::wstring longestFitting = L"C:\\" + std::wstring(256, L'f');  // 259 characters and the NUL
    const struct {
        std::wstring folder;
        std::wstring opened;
    } cases[] = {
        {L"", desktop},
        {longestFitting, longestFitting},
        {longestFitting + L"f", desktop},  // not copied, not cut
        {L"C:\\" + std::wstring(2000, L'x'), desktop},
    };
    for (const auto& c : cases) {
        FileDialogScript script;
        (void)showFileDialog(fileDialogSave, nullptr, L"T", L"a", L".txt", c.folder);
        EXPECT_EQ(onlyDialog(script).initialFolder, c.opened) << c.folder.size() << " characters";
    }
}

TEST(FileDialog, TextsTooLongForTheirBuffersAreCut)
{
    // A type text that leaves no room for the pattern loses its end; the
    // pattern and the terminators stay inside the filter buffer.
    FileDialogScript script;
    const std::wstring type(3000, L't');
    (void)showFileDialog(fileDialogSave, nullptr, type, L"a", L".txt", L"C:\\");
    const RecordedFileDialog seen = onlyDialog(script);
    ASSERT_EQ(seen.filter.size(), 2u);
    // The buffer holds 2048 characters. Five go to the pattern and three to the NULs behind the
    // type, behind the pattern and at the end of the list, which leaves 2040 for the type text.
    EXPECT_EQ(seen.filter[0], std::wstring(2048 - 3 - 5, L't'));
    EXPECT_EQ(seen.filter[1], L"*.txt");
}

TEST(FileDialog, CancelAndUnknownModesGiveNoPath)
{
    // An answer without a value stands for a cancelled dialog. The second call has a mode that is
    // neither open nor save, so the count stays at 1.
    FileDialogScript script({std::nullopt});
    EXPECT_EQ(showFileDialog(fileDialogSave, nullptr, L"T", L"a", L".txt", L""), L"");
    EXPECT_EQ(showFileDialog(2, nullptr, L"T", L"a", L".txt", L""), L"");
    EXPECT_EQ(script.dialogs().size(), 1u) << "a mode other than open or save shows no dialog";
}

// The system's save dialog under the virtual display, closed from a timer
// inside its own loop.
struct RealDialogWatch {
    // A timer callback gets no pointer of the caller's, so it finds its watch here. The returned
    // reference lets the test set the pointer and clear it.
    static RealDialogWatch*& current()
    {
        static RealDialogWatch* watch = nullptr;
        return watch;
    }
    // #32770 is the window class of system dialogs. Returning FALSE ends the enumeration at the
    // first visible one.
    static BOOL CALLBACK findDialog(HWND window, LPARAM found)
    {
        wchar_t name[16] = {};
        GetClassNameW(window, name, 16);
        if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        RealDialogWatch* watch = current();
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &findDialog, reinterpret_cast<LPARAM>(&dialog));
        // Ticks 1 to 99 without a dialog just wait, about ten seconds at 100 ms each; the 100th
        // goes on and stops the timer.
        if (dialog == nullptr && ++watch->ticks < 100) {
            return;  // not shown yet
        }
        // Stopped before the work below, so that no further tick starts it again.
        KillTimer(nullptr, id);
        if (dialog != nullptr) {
            watch->seen = true;
            // The file name box: cmb13 of the explorer-style template, edt1
            // of the older one.
            wchar_t name[128] = {};
            if (GetDlgItemTextW(dialog, cmb13, name, 128) == 0) {
                GetDlgItemTextW(dialog, edt1, name, 128);
            }
            watch->fileName = name;
            watch->screenshot = testing_support::saveScreenshot(dialog, L"file_dialog_save");
            // Posted rather than sent, so this callback returns before the dialog handles the
            // cancel.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        }
    }

    int ticks = 0;
    bool seen = false;
    std::wstring fileName;
    std::wstring screenshot;
};

TEST(FileDialog, TheRealSaveDialogShowsAndCancels)
{
    RealDialogWatch watch;
    RealDialogWatch::current() = &watch;
    // Without a window the system picks the timer's id and returns it. The ticks are delivered by
    // whichever message loop runs on this thread, here the one of the dialog.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &RealDialogWatch::onTimer);
    ASSERT_NE(timer, 0u);
    const std::wstring chosen = showFileDialog(fileDialogSave, nullptr, L"Text file", L"driver_info", L".txt", L"");
    // Covers a dialog that returned before a tick saw it; otherwise the callback has already
    // stopped the timer. The pointer is cleared next because watch is local to this test.
    KillTimer(nullptr, timer);
    RealDialogWatch::current() = nullptr;

    EXPECT_TRUE(watch.seen);
    EXPECT_EQ(watch.fileName, L"driver_info.txt");
    EXPECT_EQ(chosen, L"");
    // A cancelled and a refused dialog both give an empty path. Only this code tells them apart:
    // it is 0 after a cancel and not 0 when the record was rejected.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "the dialog took its record";
    EXPECT_FALSE(watch.screenshot.empty());
}

}  // namespace
