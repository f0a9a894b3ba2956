/*
 * Fetches the screen's objects from a node's parameters: a missing context throws, while a missing
 * screen gives an empty pointer that the caller has to test.
 */
#include "gui/layout/ScreenParameters.h"

#include <stdexcept>

namespace gui::layout {

std::shared_ptr<gui::framework::ScreenLinks> requireScreenLinks(const ParameterHash& params)
{
    auto links = getDiObject<gui::framework::ScreenLinks>(params, L"context", L"ScreenContext");
    if (!links) {
        throw std::runtime_error("Not Found : ScreenContext.");
    }
    return links;
}

std::shared_ptr<gui::framework::Screen> screenParameter(const ParameterHash& params, const std::wstring& pattern)
{
    return gui::framework::screenOfBinding(getDiObject(params, L"screen", pattern, nullptr));
}

std::shared_ptr<gui::framework::Screen::Dialog> dialogScreenParameter(const ParameterHash& params)
{
    // Casting an empty pointer gives an empty one, so no separate test for a missing screen is
    // needed.
    return std::dynamic_pointer_cast<gui::framework::Screen::Dialog>(screenParameter(params, L"Screen::Dialog"));
}

}  // namespace gui::layout
