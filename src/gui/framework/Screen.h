#pragma once
// The object behind one dialog window of the toolkit. Its window holds it
// (see ScreenWindow.h); it outlives the window and is owned by whoever
// opened the dialog.
//
// Only what the components and the sheet notification need is here so far:
// the kind name, the host page of a sub-screen and the repaint lists.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace gui::framework {

class Screen : public std::enable_shared_from_this<Screen> {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen() = default;

    // "PropertyPage", "SubScreen" or "SubDialog".
    [[nodiscard]] virtual std::wstring kindName() const = 0;
    // For a sub-screen: the window of the property page that hosts it.
    [[nodiscard]] virtual HWND hostPageWindow() const { return nullptr; }

    // Queues an area of the window (client coordinates) for the next
    // repaint: erased first, or not.
    void registerRect(const RECT& area, bool erase);
    [[nodiscard]] const std::vector<RECT>& eraseRects() const noexcept { return eraseRects_; }
    [[nodiscard]] const std::vector<RECT>& plainRects() const noexcept { return plainRects_; }

protected:
    std::vector<RECT> eraseRects_;
    std::vector<RECT> plainRects_;
};

}  // namespace gui::framework
