/*
 * Builds a bordered text control that lists texts, together with the coordinator that supplies
 * them. The layout values are read first, then the container, the coordinator and the optional key
 * commands are made, because the control takes the coordinator and both key invokers when it is
 * created. The control is then added to the container and wrapped in an adapter for the
 * coordinator. The container, not the text control, is the feature's result.
 */
#include "gui/layout/TextEnumerateFeature.h"

#include "gui/controls/SharedCreation.h"
#include "gui/controls/TextComponent.h"
#include "gui/controls/TextLinesAdapter.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/DialogScreenFeature.h"
#include "gui/layout/LabelBuilding.h"
#include "gui/layout/MemberCallback.h"
#include "gui/layout/PickOneConfigCoordinator.h"
#include "gui/layout/ScreenParameters.h"

namespace gui::layout::Gui::Text::Util {

namespace {

constexpr std::int32_t kDefaultHeight = 22;
constexpr std::uint32_t kBorder = WS_BORDER;
// In a multi-line edit control ES_AUTOHSCROLL also turns word wrapping off, so a long line runs on
// to the right and is reached by scrolling.
constexpr std::uint32_t kHorizontalScroll = WS_HSCROLL | ES_AUTOHSCROLL;
constexpr std::uint32_t kVerticalScroll = WS_VSCROLL | ES_AUTOVSCROLL;

// Without a command there is no invoker, and the control is created with a null one for that key.
std::shared_ptr<gui::framework::CommandInvoker>
invokerOf(const std::wstring& name, const gui::framework::ScreenLinks& links,
          const std::shared_ptr<gui::framework::CommandBindingBase>& command)
{
    return command ? gui::framework::createCommandInvoker(name, links.screenContext(), command) : nullptr;
}

}  // namespace

void Enumerate::build(const std::wstring& name, const ParameterHash& params)
{
    // A missing height and an explicit -1 are treated alike.
    std::int32_t height = getDiInteger(params, L"height", L"DI::Integer", -1);
    if (height == -1) {
        height = kDefaultHeight;
    }
    std::uint32_t style = kBorder;
    if (getDiBoolean(params, L"h_scroll", L"DI::Boolean", true)) {
        style |= kHorizontalScroll;
    }
    if (getDiBoolean(params, L"v_scroll", L"DI::Boolean", true)) {
        style |= kVerticalScroll;
    }
    const gui::framework::ControlRect rect = getDiRect(params, height, style);
    const std::vector<std::wstring> items = collectStringItems(getDiArray(params, L"items"), L"DI::String");
    const std::wstring itemsReference = getDiString(params, L"items_uri", L"DI::String", L"");
    const bool referWordings = getDiBoolean(params, L"refer_wordings", L"DI::Boolean", true);
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    const std::shared_ptr<gui::controls::GuiContainer> container = buildLabelAndChildren(
        *this, params, name, gui::framework::ControlRect(), gui::controls::ContainerKind::caption);
    // Texts given in the layout win: the "items_uri" reference is used only when "items" yields no
    // text at all.
    const std::shared_ptr<PickOneConfigCoordinator> coordinator = keep(
        items.empty() ? createPickOneConfigCoordinator(name, links->screenContext(), links->window,
                                                       links->localStorage(), itemsReference, L"", referWordings)
                      : createPickOneConfigCoordinator(name, links->screenContext(), links->window,
                                                       links->localStorage(), items, L"", referWordings));

    // Both stay null without a screen, and invokerOf passes that on as null invokers.
    std::shared_ptr<gui::framework::CommandBindingBase> onReturn;
    std::shared_ptr<gui::framework::CommandBindingBase> onEscape;
    if (const std::shared_ptr<gui::framework::Screen> screen = screenParameter(params, L"Screen::.*")) {
        onReturn = keep(makeMemberCommand(screen, &gui::framework::Screen::onOk));
        onEscape = keep(bindCommandCallback(screen, &gui::framework::Screen::cancel));
    }
    const auto enter = keep(invokerOf(name, *links, onReturn));
    const auto escape = keep(invokerOf(name, *links, onEscape));
    std::shared_ptr<gui::controls::Component> text;
    // The comparison is exact, so "EditBox" gives a rich edit control, as does a missing value.
    if (getDiString(params, L"control_style", L"DI::String", L"richedit") == L"editbox") {
        text = keep(gui::controls::createTextComponent(name, rect, links->window, links->idPool(), links->uiHost,
                                                       enter, escape, L"", coordinator));
    } else {
        text = keep(gui::controls::createRichTextComponent(name, rect, links->window, links->idPool(), links->uiHost,
                                                           enter, escape, L"", coordinator));
    }
    container->addChild(text);
    // Control and coordinator refer to each other. The control was created with the coordinator,
    // so the adapter that wraps the control can only be handed over now.
    coordinator->setAdapter(keep(gui::controls::createShared<gui::controls::TextLinesAdapter>(text)));
    coordinator->setWholeGui(container);
    setResult(std::static_pointer_cast<gui::controls::Component>(container));
}

}  // namespace gui::layout::Gui::Text::Util
