/*
 * Works in two halves joined by the stored value and disabled state. update() copies them from the
 * setting's host record and asks the box to repaint; onAction(), called while the box paints,
 * picks the image from those copies and does not read the record again. createImageCoordinator
 * makes the object and attaches it to the context, and the box is handed over afterwards with
 * setComponent.
 */
#include "gui/layout/ImageCoordinator.h"

#include "gui/controls/ImageBoxComponent.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"

namespace gui::layout {

// The base is initialised before itemName_, so it gets a copy of the key and only the member may
// move it.
ImageCoordinator::ImageCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context,
                                   HWND window)
    : Coordinator(key, std::move(context), window, nullptr), itemName_(std::move(key))
{
}

// Each show call answers whether the image was drawn, and the first success ends the search. For
// an enabled "..\x" plain is false, so the only attempt is the one with the empty suffix.
void ImageCoordinator::onAction()
{
    if (!component_) {
        return;
    }
    const bool plain = isPlainImageValue(shownValue_);
    const auto show = [&](const std::wstring& suffix) { return component_->showImage(itemName_, suffix, 0, 0); };
    if (!shownDisabled_) {
        if (!(plain && show(shownValue_))) {
            show(L"");
        }
        return;
    }
    if (plain && show(shownValue_ + L"_disabled")) {
        return;
    }
    if (show(L"disabled")) {
        return;
    }
    if (plain && show(shownValue_)) {
        return;
    }
    show(L"");
}

void ImageCoordinator::update()
{
    if (!context_) {
        return;
    }
    // Without a record the last shown state stays, and so does the picture.
    const gui::framework::HostItem* record = context_->getItem(itemName_);
    if (!record) {
        return;
    }
    // Disabled as the coordinators show their controls disabled.
    const bool disabled = record->grayed != 0 || record->readOnly != 0;
    std::wstring value = gui::framework::copyHostText(record->value);
    if (disabled == shownDisabled_ && value == shownValue_) {
        return;
    }
    // Both are stored before the repaint is requested, because onAction reads them. Without a box
    // they are stored all the same and serve its first paint.
    shownDisabled_ = disabled;
    shownValue_ = std::move(value);
    if (component_) {
        component_->registerRect(true);
    }
}

void ImageCoordinator::setComponent(const std::shared_ptr<gui::controls::ImageBoxComponent>& component)
{
    if (!component_) {
        component_ = component;
    }
}

std::shared_ptr<ImageCoordinator> createImageCoordinator(const std::wstring& key,
                                                         const std::shared_ptr<gui::framework::ScreenContext>& context,
                                                         HWND window)
{
    const std::shared_ptr<ImageCoordinator> coordinator =
        gui::controls::makeSharedOrThrow(new ImageCoordinator(key, context, window));
    coordinator->attachToContext();
    return coordinator;
}

// An empty value and single dots pass: "1.5" is plain, "a..b" and "sub/a4" are not.
bool isPlainImageValue(const std::wstring& value)
{
    return value.find(L"..") == std::wstring::npos && value.find_first_of(L"\\/:") == std::wstring::npos;
}

}  // namespace gui::layout
