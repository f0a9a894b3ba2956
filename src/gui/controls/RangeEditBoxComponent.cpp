/*
 * Extends the edit box so that leaving it rewrites the page ranges and reports them. The rewriting
 * uses the two page bounds fixed at construction and can be switched off at any time through
 * setNormalizeOnLeave. Typing in between gets the base class's handling alone.
 */
#include "gui/controls/RangeEditBoxComponent.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/SharedCreation.h"
#include "storage/PageRangeList.h"

namespace gui::controls {

using gui::framework::ControlRect;

RangeEditBoxComponent::RangeEditBoxComponent(std::wstring name, const ControlRect& rect, HWND parentWindow,
                                             const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                                             std::shared_ptr<ControlIdPool> idPool, gui::framework::UiHost* metadata,
                                             std::uint16_t controlId, std::uint32_t lowestPage,
                                             std::uint32_t highestPage)
    : EditBoxComponent(std::move(name), rect, parentWindow, coordinator, std::move(idPool), metadata, controlId, false,
                       false, false),
      lowestPage_(lowestPage), highestPage_(highestPage)
{
}

void RangeEditBoxComponent::onCommand(std::uint16_t notification)
{
    // The base class sees each notification first, whether or not the text is normalized
    // afterwards.
    EditBoxComponent::onCommand(notification);
    if (normalizeOnLeave_ && notification == EN_KILLFOCUS && hasCoordinator()) {
        // The text goes back into the box before the coordinator is told, so a coordinator that
        // reads the box finds the normalized ranges rather than what was typed.
        setLabel(storage::normalizePageRanges(getText(), lowestPage_, highestPage_));
        notifyCoordinator();
    }
}

std::uint32_t RangeEditBoxComponent::getLowestPage()
{
    return lowestPage_;
}

std::uint32_t RangeEditBoxComponent::getHighestPage()
{
    return highestPage_;
}

void RangeEditBoxComponent::setNormalizeOnLeave(bool normalize)
{
    normalizeOnLeave_ = normalize;
}

std::shared_ptr<RangeEditBoxComponent>
createRangeEditBoxComponent(const std::wstring& name, const ControlRect& rect, HWND parentWindow,
                            const std::shared_ptr<gui::framework::Coordinator>& coordinator,
                            const std::shared_ptr<ControlIdPool>& idPool, gui::framework::UiHost* metadata,
                            std::uint32_t lowestPage, std::uint32_t highestPage)
{
    // The id is allocated before createShared enters its try block, so an exception from the
    // allocation would reach the caller instead of giving an empty pointer.
    return createShared<RangeEditBoxComponent>(name, rect, parentWindow, coordinator, idPool, metadata,
                                               allocateControlId(idPool.get()), lowestPage, highestPage);
}

}  // namespace gui::controls
