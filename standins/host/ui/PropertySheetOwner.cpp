/*
 * Builds a modeless property sheet with one empty page from a template in memory, hooks the
 * sheet's window procedure to note PSM_CHANGED, and centres the sheet on the work area. The
 * constructor's order is fixed: the page handle and the hook both need an existing sheet, and the
 * hook carries this object's address. The list of changed pages comes from the hook, while the
 * state of the Apply button is asked from the sheet itself.
 */
#include "PropertySheetOwner.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdint>
#include <stdexcept>

namespace standin {

namespace {

// The Apply button of a property sheet.
constexpr int kApplyButtonId = 0x3021;
// Procedure and id together identify the hook, so removing it must name the same pair as
// installing it.
constexpr UINT_PTR kSubclassId = 1;

// An empty child page in dialog units; the sheet sizes itself to it.
struct alignas(DWORD) PageTemplate {
    DLGTEMPLATE header;
    // A dialog template continues right after its header with menu, window class and title; a zero
    // word for each means no menu, the standard dialog class and an empty title.
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

PageTemplate makePageTemplate()
{
    PageTemplate page{};
    page.header.style = WS_CHILD | WS_DISABLED | WS_CAPTION | DS_CONTROL;
    page.header.cx = 220;
    page.header.cy = 120;
    return page;
}

}  // namespace

PropertySheetOwner::PropertySheetOwner(const std::wstring& caption) : caption_(caption)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    // Static, so that the pointer put into pResource stays valid after the constructor returns.
    static const PageTemplate pageTemplate = makePageTemplate();
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof(page);
    page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE;
    page.hInstance = GetModuleHandleW(nullptr);
    page.pResource = &pageTemplate.header;
    page.pszTitle = L"Overlay";
    page.pfnDlgProc = &PropertySheetOwner::pageProcedure;

    PROPSHEETHEADERW header{};
    header.dwSize = sizeof(header);
    header.dwFlags = PSH_MODELESS | PSH_PROPSHEETPAGE;
    header.hInstance = GetModuleHandleW(nullptr);
    header.pszCaption = caption_.c_str();
    header.nPages = 1;
    header.ppsp = &page;
    sheet_ = reinterpret_cast<HWND>(PropertySheetW(&header));
    // A modeless sheet yields its window handle, and failure is reported as -1, so a test for null
    // alone would take a failure for a window.
    if (!sheet_ || reinterpret_cast<INT_PTR>(sheet_) == -1) {
        sheet_ = nullptr;
        throw std::runtime_error("the property sheet of the dialog owner could not be made");
    }
    page_ = reinterpret_cast<HWND>(SendMessageW(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
    // The hook keeps the raw address of this object, which holds good because the class can be
    // neither copied nor assigned.
    if (!page_ || !SetWindowSubclass(sheet_, &PropertySheetOwner::sheetProcedure, kSubclassId,
                                     reinterpret_cast<DWORD_PTR>(this))) {
        // A constructor that throws gets no destructor call, so the sheet has to be destroyed
        // here.
        DestroyWindow(sheet_);
        throw std::runtime_error("the page of the dialog owner's property sheet could not be reached");
    }
    // Where a host shows its sheet: in the middle of the screen, so that a
    // dialog centred on the page lies wholly on the screen.
    RECT own{};
    RECT area{};
    if (GetWindowRect(sheet_, &own) && SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        // Adding both edges keeps the result right when the work area does not start at 0: for an
        // area from 100 to 1920 and a sheet 400 wide, x is (2020 - 400) / 2 = 810.
        const int x = (area.left + area.right - (own.right - own.left)) / 2;
        const int y = (area.top + area.bottom - (own.bottom - own.top)) / 2;
        SetWindowPos(sheet_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

PropertySheetOwner::~PropertySheetOwner()
{
    // The hook goes first, so that no message sent during destruction reaches sheetProcedure with
    // this object.
    RemoveWindowSubclass(sheet_, &PropertySheetOwner::sheetProcedure, kSubclassId);
    DestroyWindow(sheet_);
}

bool PropertySheetOwner::applyEnabled() const
{
    HWND apply = GetDlgItem(sheet_, kApplyButtonId);
    return apply && IsWindowEnabled(apply);
}

void PropertySheetOwner::resetChanges()
{
    SendMessageW(sheet_, PSM_UNCHANGED, reinterpret_cast<WPARAM>(page_), 0);
    changedPages_.clear();
}

LRESULT CALLBACK PropertySheetOwner::sheetProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                    DWORD_PTR self)
{
    if (message == PSM_CHANGED) {
        reinterpret_cast<PropertySheetOwner*>(self)->changedPages_.push_back(reinterpret_cast<HWND>(wParam));
    }
    // Every message goes on to the sheet, PSM_CHANGED too; without this the Apply button would not
    // be enabled.
    return DefSubclassProc(window, message, wParam, lParam);
}

INT_PTR CALLBACK PropertySheetOwner::pageProcedure(HWND, UINT message, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the system set the initial focus; FALSE leaves every other
    // message to the default dialog handling.
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace standin
