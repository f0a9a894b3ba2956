/*
 * Computes where a control's caption goes and builds the container that holds caption and
 * children. computeLabelRect only calculates; buildLabelAndChildren takes a rectangle, makes the
 * container, keeps it in the feature and adds the children's components. Both read the same
 * "label" and "display_name" parameters, so the measured text and the shown text have the same
 * sources.
 */
#include "gui/layout/LabelBuilding.h"

#include "gui/framework/HostText.h"
#include "gui/layout/PatternMatch.h"
#include "gui/layout/ScreenParameters.h"
#include "storage/TextUtils.h"

#include <algorithm>

namespace gui::layout {

using gui::framework::ControlRect;

namespace {

// Edges included.
bool touches(const ControlRect& a, const ControlRect& b)
{
    // Two spans meet when each starts no later than the other ends: x 0 to 10 and x 10 to 20
    // touch, 0 to 10 and 11 to 20 do not.
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}

}  // namespace

std::wstring plainWording(const gui::framework::ScreenLinks* links, const std::wstring& key)
{
    return links ? gui::framework::hostWordingText(links->uiHost, key) : std::wstring();
}

// "a\nb" has two lines and gives 27; the max keeps an empty text at one line, 14.
std::int32_t textHeightOf(const std::wstring& text)
{
    const auto lines = static_cast<std::int32_t>(std::max<std::size_t>(storage::splitText(text, L"\n", true).size(), 1));
    return 13 * lines + 1;
}

ControlRect computeLabelRect(const ParameterHash& params, const std::wstring& name, const ControlRect& control)
{
    const auto links = getDiObject<gui::framework::ScreenLinks>(params, L"context", L"ScreenContext");
    const std::shared_ptr<DI::Set::Hash> label = getDiHash(params, L"label");
    // -1 marks a value to derive, so an explicit -1 in the layout is treated as absent too.
    std::int32_t x = getDiInteger(label, L"x", L"DI::Integer", -1);
    std::int32_t y = getDiInteger(label, L"y", L"DI::Integer", -1);
    std::int32_t width = getDiInteger(label, L"width", L"DI::Integer", -1);
    std::wstring text = getDiString(label, L"text", L"DI::String", L"");
    if (text.empty()) {
        std::wstring key = getDiString(params, L"display_name", L"DI::String", L"");
        text = plainWording(links.get(), key.empty() ? name : key);
    }
    // The text must be known first, since a derived y depends on the height: a control at y 40
    // with a one-line caption gets y 26.
    const std::int32_t height = textHeightOf(text);
    if (width == -1) {
        width = control.width;
    }
    if (y == -1) {
        y = control.y - height;
    }
    if (x == -1) {
        x = control.x;
    }
    ControlRect caption(x, y, width, height, 0);
    if (const std::shared_ptr<DI::Set::Hash> colour = getDiHash(label, L"bgcolor")) {
        const auto component = [&](const wchar_t* key) {
            // Only the low byte counts, so 300 becomes 44; an absent part is 0.
            return static_cast<COLORREF>(getDiInteger(colour, key, L"DI::Integer", 0) & 0xFF);
        };
        // COLORREF holds red in the lowest byte: r 255, g 128, b 0 gives 0x0080FF.
        caption.background = component(L"r") | component(L"g") << 8 | component(L"b") << 16;
    }
    if (const std::shared_ptr<DI::Set::Hash> icon = getDiHash(params, L"icon")) {
        const ControlRect iconRect = getDiRect(icon);
        if (iconRect.width > 0 && iconRect.height > 0 && touches(iconRect, caption)) {
            // An icon at x 10 with width 20 moves the caption to 31. Its width is not reduced, so
            // the right edge moves as well.
            caption.x = iconRect.x + iconRect.width + 1;
        }
    }
    return caption;
}

std::shared_ptr<gui::controls::GuiContainer> buildLabelAndChildren(Feature& feature, const ParameterHash& params,
                                                                   const std::wstring& name, const ControlRect& rect,
                                                                   gui::controls::ContainerKind kind)
{
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    std::shared_ptr<gui::controls::GuiContainer> container;
    // A "label" hash is not a boolean and so gives the default true; only an explicit false
    // suppresses the caption.
    if (rect.width <= 0 || rect.height <= 0 || !getDiBoolean(params, L"label", L"DI::Boolean", true)) {
        container = gui::controls::createGuiContainer(name, links->window);
    } else {
        container = gui::controls::createGuiContainerFromMetadata(
            name, rect, links->window, links->idPool(), links->uiHost, kind,
            getDiString(getDiHash(params, L"label"), L"text", L"DI::String", L""),
            getDiString(params, L"display_name", L"DI::String", L""));
    }
    // Kept before the children are read, so a failure among them leaves the container with the
    // feature.
    feature.keep(container);
    const std::shared_ptr<DI::Set::Array> children = getDiArray(params, L"@children");
    if (container && children && children->values()) {
        for (const std::shared_ptr<DI::Value>& child : *children->values()) {
            // Values are untyped pointers, and componentOfValue casts without a check, so the type
            // name has to rule out children that are not components.
            if (child && matchesPattern(child->typeName(), L"Gui::.*")) {
                container->addChild(componentOfValue(child->getValue()));
            }
        }
    }
    return container;
}

}  // namespace gui::layout
