#pragma once
// Shared by the tests of the layout builders: parameter sets written in
// code, and the world of one screen without a window (the stand-in host, a
// value context on it, a control-id pool, a real store whose read-only part
// is the layout archive, and the context record that builders read as
// "context").

#include "LayoutTestSupport.h"
#include "gui/controls/ControlIdPool.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/layout/DiValue.h"
#include "host/ui/DialogContextStandin.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace buildertest {

using gui::layout::DI::Value;
using ValuePtr = std::shared_ptr<Value>;

inline ValuePtr integer(std::int32_t number)
{
    return std::make_shared<gui::layout::DI::Integer>(number);
}
inline ValuePtr text(std::wstring value)
{
    return std::make_shared<gui::layout::DI::String>(std::move(value));
}
inline ValuePtr flag(bool value)
{
    return std::make_shared<gui::layout::DI::Boolean>(value);
}

inline std::shared_ptr<gui::layout::DI::Set::Hash>
hashOf(std::initializer_list<std::pair<std::wstring, ValuePtr>> members)
{
    auto hash = std::make_shared<gui::layout::DI::Set::Hash>();
    for (const auto& [key, value] : members) {
        hash->set(value, key);
    }
    return hash;
}

// One condition of a host constraint record.
inline standin::ConditionSpec condition(std::wstring key, std::wstring value, std::wstring op = L"==",
                                        std::uint8_t skip = 0)
{
    return {std::move(key), std::move(value), std::move(op), skip};
}

inline std::shared_ptr<gui::layout::DI::Set::Array> arrayOf(std::initializer_list<ValuePtr> values)
{
    auto array = std::make_shared<gui::layout::DI::Set::Array>();
    for (const ValuePtr& value : values) {
        array->set(value, L"");
    }
    return array;
}

class ScreenWorld {
public:
    explicit ScreenWorld(const std::wstring& label) : root(label)
    {
        links->uiHost = &host;
        links->screenContextLink = context;
        links->idPoolLink = pool;
        links->localStorageLink = store;
    }
    ~ScreenWorld() { context->reset(); }
    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // The members given with "context" bound as the screens bind it.
    [[nodiscard]] std::shared_ptr<gui::layout::DI::Set::Hash>
    params(std::initializer_list<std::pair<std::wstring, ValuePtr>> members) const
    {
        auto hash = hashOf(members);
        hash->set(contextValue(), L"context");
        return hash;
    }
    [[nodiscard]] ValuePtr contextValue() const
    {
        return std::make_shared<gui::layout::DI::Object>(links, L"ScreenContext");
    }

    standin::DialogContextStandin host;
    storetest::StoreRoot root;
    std::shared_ptr<storage::LocalStorage> store = layouttest::makeLayoutStore(root);
    std::shared_ptr<gui::framework::ScreenContext> context =
        gui::framework::actCreateScreenContext(&host, nullptr, nullptr, nullptr);
    std::shared_ptr<gui::controls::ControlIdPool> pool = std::make_shared<gui::controls::ControlIdPool>();
    std::shared_ptr<gui::framework::ScreenLinks> links = std::make_shared<gui::framework::ScreenLinks>();
};

}  // namespace buildertest

#include "gui/layout/DialogScreenFeature.h"
#include "gui/layout/GroupBoxFeature.h"
#include "gui/layout/ImageFeature.h"
#include "gui/layout/LayoutModuleSource.h"
#include "gui/layout/PushButtonFeatures.h"

namespace buildertest {

// The layout types of the first builders, as the dialog launcher registers
// them.
inline void registerBuilderTypes(gui::layout::LayoutModuleSource& source)
{
    namespace Gui = gui::layout::Gui;
    source.registerFeature(L"Gui::Image", &Gui::Image::create);
    source.registerFeature(L"Gui::GroupBox", &Gui::GroupBox::create);
    source.registerFeature(L"Screen::Dialog", &gui::layout::DialogScreenFeature::create);
    source.registerFeature(L"Gui::PushButton::Pure", &Gui::PushButton::Pure::create);
    source.registerFeature(L"Gui::PushButton::Ok", &Gui::PushButton::Ok::create);
    source.registerFeature(L"Gui::PushButton::Cancel", &Gui::PushButton::Cancel::create);
    source.registerFeature(L"Gui::PushButton::Help", &Gui::PushButton::Help::create);
}

}  // namespace buildertest
