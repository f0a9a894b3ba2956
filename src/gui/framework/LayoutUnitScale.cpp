/*
 * Measures the dialog font once per process and scales layout lengths by the result.
 * dialogUnitsToPixels triggers the measurement; the free conversion functions read the factors
 * anew on each call, so lengths converted before it finishes stay unscaled.
 */
#include "gui/framework/LayoutUnitScale.h"

namespace gui::framework {

int LayoutFactors::horizontalToPixels(int length) const noexcept
{
    return MulDiv(length, horizontalMultiplier, horizontalDivisor);
}

int LayoutFactors::verticalToPixels(int length) const noexcept
{
    return MulDiv(length, verticalMultiplier, verticalDivisor);
}

void LayoutUnitScale::computeOnce(HWND window) noexcept
{
    int expected = notStarted;
    // A caller that arrives while another thread is computing returns at once without waiting, and
    // sees the identity factors until done is stored.
    if (!state_.compare_exchange_strong(expected, computing, std::memory_order_acq_rel)) {
        return;
    }
    // 100 dialog units are 25 average character widths and 12.5 heights.
    RECT rect{0, 0, 100, 100};
    if (window && MapDialogRect(window, &rect)) {
        // With a font 7 pixels wide, 100 units map to 175 pixels and 4 * 175 / 100 gives 7, so a
        // layout length of 60 becomes 60 * 7 / 6 = 70.
        factors_.horizontalMultiplier = MulDiv(4, rect.right, 100);
        factors_.verticalMultiplier = MulDiv(8, rect.bottom, 100);
    }
    state_.store(done, std::memory_order_release);
}

bool LayoutUnitScale::computed() const noexcept
{
    return state_.load(std::memory_order_acquire) == done;
}

LayoutFactors LayoutUnitScale::factors() const noexcept
{
    return computed() ? factors_ : LayoutFactors{};
}

namespace {

LayoutUnitScale& processScale() noexcept
{
    static LayoutUnitScale scale;
    return scale;
}

}  // namespace

void dialogUnitsToPixels(HWND window) noexcept
{
    processScale().computeOnce(window);
}

LayoutFactors layoutFactors() noexcept
{
    return processScale().factors();
}

int horizontalToPixels(int length) noexcept
{
    return layoutFactors().horizontalToPixels(length);
}

int verticalToPixels(int length) noexcept
{
    return layoutFactors().verticalToPixels(length);
}

}  // namespace gui::framework
