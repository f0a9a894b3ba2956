/*
 * Both directions use the same name and type name, so a node's lookup matches what was bound; the
 * binding has to be in place before a node reads its parameters.
 */
#include "stampsheet/gui/OverlayStoreBinding.h"

#include "gui/layout/LayoutModule.h"
#include "plugin/StampSheetPlugin.h"

namespace stampsheet::gui {

void bindStampSheetStore(::gui::layout::LayoutModule& module, const std::shared_ptr<plugin::StampSheetPlugin>& store)
{
    bindObjectToModule(module, ::gui::layout::makeObjectBinding(kStoreBindingName, kStoreTypeName, store));
}

std::shared_ptr<plugin::StampSheetPlugin> storeParameter(const ::gui::layout::ParameterHash& params)
{
    return ::gui::layout::getDiObject<plugin::StampSheetPlugin>(params, kStoreBindingName, kStoreTypeName);
}

}  // namespace stampsheet::gui
