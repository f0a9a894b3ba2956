#pragma once
// Layout units are pixels of a dialog whose font measures 6 by 13 pixels.
// One process-wide scale turns them into pixels of the dialog font in use,
// taken from the first window that asks; until then layout units are pixels.

#include <windows.h>

#include <atomic>

namespace gui::framework {

struct LayoutFactors {
    static constexpr int horizontalDivisor = 6;
    static constexpr int verticalDivisor = 13;
    int horizontalMultiplier = horizontalDivisor;
    int verticalMultiplier = verticalDivisor;

    // Rounded as MulDiv rounds (half away from zero); -1 on overflow.
    [[nodiscard]] int horizontalToPixels(int length) const noexcept;
    [[nodiscard]] int verticalToPixels(int length) const noexcept;
};

class LayoutUnitScale {
public:
    // Takes the multipliers from the dialog font of the window (its average
    // character width and height) on the first call and never again. A null
    // window, or one MapDialogRect refuses, uses up that first call too: the
    // factors then stay at 6 and 13.
    void computeOnce(HWND window) noexcept;

    [[nodiscard]] bool computed() const noexcept;
    // Until the first call has finished, the identity factors.
    [[nodiscard]] LayoutFactors factors() const noexcept;

private:
    enum State { notStarted, computing, done };
    // Only the thread that moves notStarted to computing writes factors_; the
    // release store of done publishes them to every reader.
    std::atomic<int> state_{notStarted};
    LayoutFactors factors_;
};

// The process-wide scale: the hook's dialog creation calls this with the
// host's owner window, the dialog procedure with the dialog on WM_INITDIALOG.
void dialogUnitsToPixels(HWND window) noexcept;
[[nodiscard]] LayoutFactors layoutFactors() noexcept;
[[nodiscard]] int horizontalToPixels(int length) noexcept;
[[nodiscard]] int verticalToPixels(int length) noexcept;

}  // namespace gui::framework
