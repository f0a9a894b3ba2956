#pragma once
// A block of read-only text in a multi-line "Edit" (TextComponent) or
// "RICHEDIT50W" (RichTextComponent). The builder may hand in commands for
// the Enter and the Escape key, which run after the control has handled each
// such key press. Neither reads input from the user.

#include "gui/controls/Component.h"

#include <richedit.h>

namespace gui::framework {
class CommandInvoker;
}

namespace gui::controls {

class TextComponent : public Component {
public:
    TextComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                  const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                  std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata, std::uint16_t controlId,
                  std::wstring text);

    // Creates the window, and subclasses it when key handlers wait; the
    // window shows no text until setLabel.
    void realize() override;
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"TextComponent"; }

protected:
    // The layout's border becomes a sunken client edge.
    [[nodiscard]] HWND createTextWindow(const wchar_t* windowClass, DWORD ownStyle) const;
};

class RichTextComponent : public TextComponent {
public:
    using TextComponent::TextComponent;

    // Sets the text in the dialog's font (face, character set, size in
    // twips; no bold, italic, underline, strike-out, protection; the
    // system's colour).
    void setLabel(const std::wstring& text) override;
    // High contrast on or off: the control takes the system colours again.
    void setMark() override;
    void clearMark() override;
    // Loads the library that registers "RICHEDIT50W" first; null when the
    // class cannot be had.
    HWND createControlWindow() override;
    [[nodiscard]] std::wstring className() override { return L"RichTextComponent"; }
};

// The key filters of the handlers: a WM_KEYDOWN of that key.
[[nodiscard]] bool isEnterKeyDown(UINT message, WPARAM wParam, LPARAM lParam);
[[nodiscard]] bool isEscapeKeyDown(UINT message, WPARAM wParam, LPARAM lParam);

// The character format a rich text takes from a font at a resolution:
// yHeight = MulDiv(lfHeight, 72, dotsPerInch) * -20 twips.
[[nodiscard]] CHARFORMATW richTextFormatOf(const LOGFONTW& font, int dotsPerInch);

// Loads the library that registers "RICHEDIT50W" once per process; false
// when it cannot be loaded.
bool ensureRichEditClass() noexcept;

// The label holds the text, shown once setLabel is called. Handlers may be
// null.
[[nodiscard]] std::shared_ptr<TextComponent>
createTextComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                    const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                    const std::shared_ptr<gui::framework::CommandInvoker>& enterHandler,
                    const std::shared_ptr<gui::framework::CommandInvoker>& escapeHandler, const std::wstring& text,
                    const std::shared_ptr<gui::framework::Coordinator>& coordinator);
[[nodiscard]] std::shared_ptr<RichTextComponent>
createRichTextComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                        const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                        const std::shared_ptr<gui::framework::CommandInvoker>& enterHandler,
                        const std::shared_ptr<gui::framework::CommandInvoker>& escapeHandler, const std::wstring& text,
                        const std::shared_ptr<gui::framework::Coordinator>& coordinator);

}  // namespace gui::controls
