#pragma once
// The screen of every dialog of the plug-in and of the toolkit's
// sub-dialogs. It has no dialog resource: it builds an in-memory template
// without items, runs it modally or modelessly through dialogProcedure,
// titles and sizes the window when it is set up, and snapshots the local
// store, which OK commits and Cancel rolls back. OK hands the host the
// values the dialog changed; Cancel, Escape and the close box put the first
// values back.
//
// Dialogs of their own derive from it and replace onOk and onCancel; the
// flags they read (accepted, ended) are theirs to use.

#include "gui/framework/Screen.h"
#include "platform/Unique.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace gui::framework {

class CommandBindingBase;

class Screen::Dialog : public Screen {
public:
    // The template's styles: WS_POPUP, WS_VISIBLE, WS_CLIPSIBLINGS,
    // WS_CAPTION, WS_SYSMENU, DS_CONTEXTHELP, DS_MODALFRAME, DS_SETFONT,
    // DS_3DLOOK; WS_EX_CONTROLPARENT, WS_EX_CONTEXTHELP, WS_EX_WINDOWEDGE,
    // WS_EX_DLGMODALFRAME. A modeless run drops WS_SYSMENU, DS_CONTEXTHELP
    // and DS_3DLOOK.
    static constexpr std::uint32_t templateStyle = 0x94C820C4;
    static constexpr std::uint32_t templateExtendedStyle = 0x00010501;
    static constexpr std::uint32_t modelessClearedStyle = 0x00082004;
    static constexpr std::size_t templateSize = 256;

    // parentWindow owns the dialog and may be null. flags is 0 for every
    // dialog there is.
    Dialog(std::wstring name, const ScreenEnvironment& environment, HWND parentWindow, std::uint32_t flags = 0);
    ~Dialog() override;

    // Screen's operations as a dialog has them.
    void createScreen(HWND window) override { setUpWindow(window); }
    [[nodiscard]] std::wstring kindName() const override { return L"SubDialog"; }
    bool handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result,
                       bool flag) override;
    // OK: the registration check, the values to the host, EndDialog 1 and
    // the store's commit. False, with nothing changed, when the check
    // refuses or the values cannot be sent: the dialog stays open.
    bool onOk() override;
    // Cancel and close: once per run, the store's rollback, the first values
    // back to the host when the dialog recorded any, EndDialog 0.
    void onCancel() override;
    // Asks the window to cancel as the Cancel button does.
    void cancel() override;

    // Shows the dialog modally and returns when it has ended; nothing while
    // the screen has a window. A preset service of device properties is set
    // up first; when that fails, nothing is shown.
    virtual void runModal();
    // The window of a modeless run (the one there is, when there is one);
    // null when none could be made.
    virtual HWND runModeless();
    virtual void destroyWindow();
    [[nodiscard]] virtual bool isAccepted();
    // Layout units; kept in pixels of the dialog font.
    virtual void setSize(std::int32_t width, std::int32_t height);
    // Off removes the window's context-help button; on changes nothing.
    virtual void setContextHelp(bool on);
    // Centres the window on its owner (on the desktop without one, or when
    // the host asks for that).
    virtual void centreWindow();
    // The in-memory template, made on first use and kept. Throws
    // std::bad_alloc when it cannot be allocated.
    virtual const DLGTEMPLATE* dialogTemplate();
    // A place for derived dialogs to act before the window closes.
    virtual void queryClose();
    // Executed whenever the window is asked to close, before onCancel.
    virtual void setCloseHandler(const std::shared_ptr<CommandBindingBase>& handler);
    // The Save-as buttons: the path under which overlay data is saved
    // ("saveoverlaydata_filepath"), and the driver-information report.
    virtual void saveOverlayDataAs();
    virtual void saveDriverInformationAs();

    // After WM_INITDIALOG: the value text of every name of the host's first
    // name list. Throws std::runtime_error without a context.
    void saveAllFeatureAndCurrentValues();
    // The changed values to the host: the initial values first, then the
    // latest ones. Throws std::runtime_error without a context, value store,
    // host or host feature set.
    void updateLatestMultiItemValues();
    // As OK ends: the context (and the child screen) back in the dialog's
    // listener registry, and the context's listeners told.
    void rejoinDialogRegistry();

    [[nodiscard]] HWND parentWindow() const noexcept { return parentWindow_; }
    [[nodiscard]] const std::map<std::wstring, std::wstring>& initialValues() const noexcept
    {
        return initialValues_;
    }
    [[nodiscard]] std::int32_t width() const noexcept { return width_; }
    [[nodiscard]] std::int32_t height() const noexcept { return height_; }
    [[nodiscard]] bool isEnded() const noexcept { return ended_; }
    [[nodiscard]] std::uint32_t flags() const noexcept { return flags_; }
    [[nodiscard]] const std::shared_ptr<CommandBindingBase>& closeHandler() const noexcept { return closeHandler_; }

    // The dialog procedure of every dialog screen.
    static INT_PTR CALLBACK dialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    // What the screen does with its window on WM_INITDIALOG: registries, id
    // pool, createScreen, title, size, topmost or right to left, snapshot. A
    // failure releases what was made; the dialog opens without controls.
    void setUpWindow(HWND window);
    // The snapshot this window's set-up pushed, ended exactly once.
    void commitSnapshot();
    void rollbackSnapshot();
    // A new run: OK and Cancel act again.
    void beginRun();

    std::map<std::wstring, std::wstring> initialValues_;
    HWND parentWindow_;
    bool accepted_ = false;  // set by OK
    bool ended_ = false;     // set by the first Cancel of a run
    std::int32_t width_ = 100;
    std::int32_t height_ = 100;
    platform::UniqueGlobal templateMemory_;
    std::shared_ptr<CommandBindingBase> closeHandler_;
    std::uint32_t flags_;
    bool snapshotOpen_ = false;
};

}  // namespace gui::framework
