/*
 * Assembles the model of one screen in a fixed order: argument checks, permissions, values state,
 * then the name list. The name list comes last because building it may rename presets in the
 * personal store, and the permission override is raised for that step alone.
 */
#include "gui/shortcut/ShortcutModel.h"

#include "plugin/CheckedShared.h"
#include "platform/Unique.h"

namespace gui::shortcut {

std::shared_ptr<Shortcut::Model> createShortcutModel(const std::shared_ptr<Shortcut::Auth>& auth,
                                                     const std::shared_ptr<Shortcut::ValueContext>& context,
                                                     const std::shared_ptr<Shortcut::Storage>& factory,
                                                     const std::shared_ptr<Shortcut::Storage>& shared,
                                                     const std::shared_ptr<Shortcut::Storage>& personal, bool exportAll,
                                                     const ShortcutIdSource& idSource)
{
    if (!auth) {
        throwShortcutArgumentIsNull("_auth");
    }
    if (!context) {
        throwShortcutArgumentIsNull("model");
    }
    // createShortcutNameList repeats this check, but createShortcutState is handed the factory
    // store before that.
    requireShortcutStores(factory, shared, personal);
    auto model = plugin::makeCheckedShared<Shortcut::Model>();
    model->auth = auth;
    model->state = createShortcutState(context, factory, exportAll);
    {
        // A build that throws must not leave the user with an
        // administrator's rights on the presets.
        auth->overrideFlag = 1;
        // The flag is set to 0, not to its earlier value, so a caller that had raised it finds it
        // cleared afterwards.
        platform::ScopeExit clearOverride([&auth] { auth->overrideFlag = 0; });
        model->names = createShortcutNameList(factory, shared, personal, idSource);
    }
    return model;
}

}  // namespace gui::shortcut
