/*
 * Builds read-only text controls, either a plain multi-line edit or a rich edit, and keeps the
 * rich one in the dialog's font and the system's colours. A factory allocates the control id,
 * constructs the component and attaches the optional key commands; realize then creates the window
 * and subclasses it for them. Both kinds share createTextWindow and differ in window class and
 * styles. The window starts out empty, and the text waits in label_ until setLabel is called. For
 * a rich text, setLabel also derives a character format from the parent window's font, so the
 * parent needs its font by then.
 */
#include "gui/controls/TextComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/CommandInvoker.h"
#include "platform/Unique.h"

#include <cwchar>

namespace gui::controls {

using gui::framework::CommandInvoker;
using gui::framework::ControlRect;
using gui::framework::Coordinator;

namespace {

// createTextWindow ORs these into the layout's style, so a layout can add styles but cannot make
// the text editable or single-line.
constexpr DWORD textStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | ES_READONLY | ES_MULTILINE;

// Kind picks the component class; everything else is the same for both factories. The commands are
// attached before the component is handed out, and a null command adds no listener.
template <typename Kind>
std::shared_ptr<Kind> createWithHandlers(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                                         const std::shared_ptr<ControlIdPool>& idPool,
                                         gui::framework::UiHost* metadata,
                                         const std::shared_ptr<CommandInvoker>& enterHandler,
                                         const std::shared_ptr<CommandInvoker>& escapeHandler,
                                         const std::wstring& text, const std::shared_ptr<Coordinator>& coordinator)
{
    std::shared_ptr<Kind> component = createShared<Kind>(name, rect, parentWindow, coordinator, idPool, metadata,
                                                         allocateControlId(idPool.get()), text);
    if (component && enterHandler) {
        component->addMessageListener(&isEnterKeyDown, enterHandler);
    }
    if (component && escapeHandler) {
        component->addMessageListener(&isEscapeKeyDown, escapeHandler);
    }
    return component;
}

}  // namespace

TextComponent::TextComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                             const std::shared_ptr<Coordinator>& coordinator, std::shared_ptr<ControlIdPool> idPool,
                             gui::framework::UiHost* metadata, std::uint16_t controlId, std::wstring text)
    : Component(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId)
{
    // label_ belongs to the base class, so it is set in the body and not in the initializer list.
    label_ = std::move(text);
}

// The window comes first because only an existing window can be subclassed.
void TextComponent::realize()
{
    createWindowOnDemand();
    subclassForListeners();
}

HWND TextComponent::createControlWindow()
{
    return createTextWindow(L"Edit", textStyle);
}

HWND TextComponent::createTextWindow(const wchar_t* windowClass, DWORD ownStyle) const
{
    const bool bordered = (rect_.style & WS_BORDER) != 0;
    const DWORD extendedStyle = WS_EX_NOPARENTNOTIFY | (bordered ? WS_EX_CLIENTEDGE : 0);
    // WS_BORDER is taken out of the window style because the extended style already stands for it;
    // otherwise the window would carry both frames. For a child window the menu argument holds the
    // control id.
    return CreateWindowExW(extendedStyle, windowClass, L"", (rect_.style & ~WS_BORDER) | ownStyle, rect_.x, rect_.y,
                           rect_.width, rect_.height, parentWindow_,
                           reinterpret_cast<HMENU>(static_cast<UINT_PTR>(controlId_)), nullptr, nullptr);
}

void RichTextComponent::setLabel(const std::wstring& text)
{
    // A null answer means that the parent uses the system font; the text is then set without any
    // format being sent.
    const auto font = reinterpret_cast<HFONT>(SendMessageW(parentWindow_, WM_GETFONT, 0, 0));
    LOGFONTW logical{};
    // GetObjectW returns the number of bytes it wrote, so anything but the full size means that
    // the font could not be read and must not be used.
    const bool withFont = font && window_ && GetObjectW(font, sizeof logical, &logical) == sizeof logical;
    CHARFORMATW format{};
    if (withFont) {
        // 96 stands in when no device context can be had, so that the size can still be worked
        // out.
        int dotsPerInch = 96;
        if (const platform::WindowDc dc(window_); dc.valid()) {
            dotsPerInch = GetDeviceCaps(dc.get(), LOGPIXELSY);
        }
        format = richTextFormatOf(logical, dotsPerInch);
        SendMessageW(window_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    }
    TextComponent::setLabel(text);
    if (withFont) {
        // Some rich-edit versions give a text set afterwards their default
        // format instead of the one set for all text before: the format goes
        // onto the new text once more.
        SendMessageW(window_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    }
}

// The base class's marking runs first, then the control hears of the colour change. Windows sends
// WM_SYSCOLORCHANGE to top-level windows only, so a child learns of it when somebody passes it on.
void RichTextComponent::setMark()
{
    Component::setMark();
    if (window_) {
        SendMessageW(window_, WM_SYSCOLORCHANGE, 0, 0);
    }
}

void RichTextComponent::clearMark()
{
    Component::clearMark();
    if (window_) {
        SendMessageW(window_, WM_SYSCOLORCHANGE, 0, 0);
    }
}

HWND RichTextComponent::createControlWindow()
{
    if (!ensureRichEditClass()) {
        return nullptr;
    }
    // ES_SAVESEL keeps the selection when the focus leaves; without it the whole text would be
    // selected when the focus comes back.
    return createTextWindow(MSFTEDIT_CLASS, textStyle | ES_SAVESEL);
}

// Only the key-down message matches, so the WM_CHAR and WM_KEYUP of the same press do not run the
// command again. A key held down repeats WM_KEYDOWN and matches each time.
bool isEnterKeyDown(UINT message, WPARAM wParam, LPARAM)
{
    return message == WM_KEYDOWN && wParam == VK_RETURN;
}

bool isEscapeKeyDown(UINT message, WPARAM wParam, LPARAM)
{
    return message == WM_KEYDOWN && wParam == VK_ESCAPE;
}

CHARFORMATW richTextFormatOf(const LOGFONTW& font, int dotsPerInch)
{
    CHARFORMATW format{};
    format.cbSize = sizeof format;
    // An effect named in the mask but absent from dwEffects is switched off, which is how bold,
    // italic, underline, strike-out and protection are cleared. With CFE_AUTOCOLOR the colour
    // member is ignored.
    format.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_CHARSET | CFM_FACE |
                    CFM_COLOR | CFM_SIZE;
    format.dwEffects = CFE_AUTOCOLOR;
    // Turns pixels into points and points into twips, 20 to the point. A negative lfHeight, which
    // gives the character height, comes out positive: -16 at 96 dots per inch is -12 points, then
    // 240 twips.
    format.yHeight = MulDiv(font.lfHeight, 72, dotsPerInch > 0 ? dotsPerInch : 96) * -20;
    format.bCharSet = font.lfCharSet;
    format.bPitchAndFamily = font.lfPitchAndFamily;
    // At most 31 characters are copied into the zeroed structure, so the last one stays a
    // terminating null even for a name of full length.
    wcsncpy(format.szFaceName, font.lfFaceName, LF_FACESIZE - 1);
    return format;
}

bool ensureRichEditClass() noexcept
{
    // Loaded once and never freed: rich-edit windows of a dialog may outlive
    // any one component, and freeing it while the plug-in unloads would run
    // under the loader lock.
    static const HMODULE library = LoadLibraryW(L"Msftedit.dll");
    // A failed load is remembered too: later calls return false without trying again.
    return library != nullptr;
}

std::shared_ptr<TextComponent> createTextComponent(const std::wstring& name, const ControlRect& rect,
                                                   HWND parentWindow, const std::shared_ptr<ControlIdPool>& idPool,
                                                   gui::framework::UiHost* metadata,
                                                   const std::shared_ptr<CommandInvoker>& enterHandler,
                                                   const std::shared_ptr<CommandInvoker>& escapeHandler,
                                                   const std::wstring& text,
                                                   const std::shared_ptr<Coordinator>& coordinator)
{
    return createWithHandlers<TextComponent>(name, rect, parentWindow, idPool, metadata, enterHandler, escapeHandler,
                                             text, coordinator);
}

std::shared_ptr<RichTextComponent> createRichTextComponent(const std::wstring& name, const ControlRect& rect,
                                                           HWND parentWindow,
                                                           const std::shared_ptr<ControlIdPool>& idPool,
                                                           gui::framework::UiHost* metadata,
                                                           const std::shared_ptr<CommandInvoker>& enterHandler,
                                                           const std::shared_ptr<CommandInvoker>& escapeHandler,
                                                           const std::wstring& text,
                                                           const std::shared_ptr<Coordinator>& coordinator)
{
    return createWithHandlers<RichTextComponent>(name, rect, parentWindow, idPool, metadata, enterHandler,
                                                 escapeHandler, text, coordinator);
}

}  // namespace gui::controls
