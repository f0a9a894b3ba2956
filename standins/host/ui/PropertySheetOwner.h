#pragma once
// The window a dialog request names as the owner: a page of a real
// property sheet, as the driver's printing preferences show it. A plug-in
// dialog marks the sheet changed by sending PSM_CHANGED to the page's parent
// (the sheet), which enables the sheet's Apply button; the sheet records
// every such message before the sheet handles it.
//
// The sheet is modeless and lives as long as this object, on the thread
// that made it; nothing pumps its messages but the loops the thread runs.

#include <windows.h>

#include <string>
#include <vector>

namespace standin {

class PropertySheetOwner {
public:
    // Shows the sheet with one empty page; throws std::runtime_error when
    // the system refuses to make it.
    explicit PropertySheetOwner(const std::wstring& caption = L"Printing Preferences");
    ~PropertySheetOwner();
    PropertySheetOwner(const PropertySheetOwner&) = delete;
    PropertySheetOwner& operator=(const PropertySheetOwner&) = delete;

    [[nodiscard]] HWND sheet() const noexcept { return sheet_; }
    [[nodiscard]] HWND page() const noexcept { return page_; }

    // The first parameter of each PSM_CHANGED the sheet received, in order
    // (the page that changed, as the sender named it).
    [[nodiscard]] const std::vector<HWND>& changedPages() const noexcept { return changedPages_; }
    // Whether the sheet's Apply button is enabled.
    [[nodiscard]] bool applyEnabled() const;
    // Marks the page unchanged again (PSM_UNCHANGED, which disables Apply)
    // and forgets the messages recorded.
    void resetChanges();

private:
    static LRESULT CALLBACK sheetProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                           DWORD_PTR self);
    static INT_PTR CALLBACK pageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND sheet_ = nullptr;
    HWND page_ = nullptr;
    std::vector<HWND> changedPages_;
    std::wstring caption_;
};

}  // namespace standin
