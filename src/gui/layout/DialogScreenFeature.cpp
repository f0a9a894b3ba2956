/*
 * Two separate passes work from the same kind of parameters and share no member state. build first
 * fetches the screen's links, then makes the root container with its children, and only then
 * passes the checked setting names to the registration handler before publishing the container as
 * the result. link changes only the dialog object found in its own parameters, so it needs nothing
 * from build.
 */
#include "gui/layout/DialogScreenFeature.h"

#include "gui/layout/LabelBuilding.h"
#include "gui/layout/PatternMatch.h"
#include "gui/layout/ScreenParameters.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"

namespace gui::layout {

void DialogScreenFeature::build(const std::wstring& name, const ParameterHash& params)
{
    const std::shared_ptr<gui::framework::ScreenLinks> links = requireScreenLinks(params);
    // The empty rectangle gives the plain kind, whatever "label" says.
    const std::shared_ptr<gui::controls::GuiContainer> root =
        buildLabelAndChildren(*this, params, name, gui::framework::ControlRect(), gui::controls::ContainerKind::caption);
    // The list and the handler are both optional, and the step is skipped without either. Entries
    // that are no texts are dropped by the filter, so the handler receives names only.
    if (const std::shared_ptr<DI::Set::Array> checked = getDiArray(params, L"transition_checked_items")) {
        if (const std::shared_ptr<gui::shortcut::ShortcutRegistrationHandler> handler = links->registrationHandler()) {
            for (const std::wstring& key : collectStringItems(checked, L"DI::String")) {
                handler->addKey(key);
            }
        }
    }
    // The screen reads its root as a GuiContainer.
    setResult(std::static_pointer_cast<void>(root));
}

void DialogScreenFeature::link(const ParameterHash& params)
{
    const std::int32_t width = getDiInteger(params, L"width", L"DI::Integer", 100);
    const std::int32_t height = getDiInteger(params, L"height", L"DI::Integer", 100);
    const bool contextHelp = getDiBoolean(params, L"context_help", L"DI::Boolean", true);
    const std::shared_ptr<gui::framework::Screen::Dialog> dialog = dialogScreenParameter(params);
    if (!dialog) {
        return;
    }
    dialog->setSize(width, height);
    dialog->setContextHelp(contextHelp);
}

std::vector<std::wstring> collectStringItems(const std::shared_ptr<DI::Set::Array>& array, const std::wstring& pattern)
{
    std::vector<std::wstring> texts;
    if (!array || !array->values()) {
        return texts;
    }
    for (const std::shared_ptr<DI::Value>& value : *array->values()) {
        // The cast gives null for a null entry as well as for another type, so one test passes
        // over both.
        const auto* text = dynamic_cast<const DI::String*>(value.get());
        if (text && (pattern.empty() || matchesPattern(text->typeName(), pattern))) {
            texts.push_back(text->value());
        }
    }
    return texts;
}

}  // namespace gui::layout
