#pragma once
// An edit box for page ranges ("1-3, 5"): when the user leaves it, the text
// is written back in normal form within the box's page bounds (a text with a
// bad item becomes empty) and handed to the coordinator.

#include "gui/controls/EditBoxComponent.h"

namespace gui::controls {

class RangeEditBoxComponent : public EditBoxComponent {
public:
    RangeEditBoxComponent(std::wstring name, const gui::framework::ControlRect& rect, HWND parentWindow,
                          const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                          std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                          std::uint16_t controlId, std::uint32_t lowestPage, std::uint32_t highestPage);

    // The edit box's handling, then on EN_KILLFOCUS the normal form.
    void onCommand(std::uint16_t notification) override;
    [[nodiscard]] std::wstring className() override { return L"RangeEditBoxComponent"; }

    [[nodiscard]] virtual std::uint32_t getLowestPage();
    [[nodiscard]] virtual std::uint32_t getHighestPage();
    virtual void setNormalizeOnLeave(bool normalize);

private:
    std::uint32_t lowestPage_;
    std::uint32_t highestPage_;
    bool normalizeOnLeave_ = true;
};

[[nodiscard]] std::shared_ptr<RangeEditBoxComponent>
createRangeEditBoxComponent(const std::wstring& name, const gui::framework::ControlRect& rect, HWND parentWindow,
                            const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                            const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                            std::uint32_t lowestPage, std::uint32_t highestPage);

}  // namespace gui::controls
