#pragma once
// Shared by the tests of the layout builders: parameter sets written in
// code, and the world of one screen without a window (the stand-in host, a
// value context on it, a control-id pool, a real store whose read-only part
// is the layout archive, and the context record that builders read as
// "context").

#include "LayoutTestSupport.h"
#include "gui/controls/Component.h"
#include "gui/controls/ControlIdPool.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/layout/DiValue.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "host/ui/DialogContextStandin.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The component's rectangle, and layout units in pixels, as {x, y, width,
// height}.
inline std::vector<int> rectOf(const gui::controls::Component& component)
{
    const auto& r = component.rect();
    return {r.x, r.y, r.width, r.height};
}
inline std::vector<int> pixels(int x, int y, int width, int height)
{
    const gui::framework::LayoutFactors f = gui::framework::layoutFactors();
    return {f.horizontalToPixels(x), f.verticalToPixels(y), f.horizontalToPixels(width), f.verticalToPixels(height)};
}

// A screen world whose nodes can also have the dialog screen bound as
// "screen", as the dialog screens bind themselves.
class DialogWorld : public ScreenWorld {
public:
    explicit DialogWorld(const std::wstring& label) : ScreenWorld(label) {}

    [[nodiscard]] std::shared_ptr<gui::layout::DI::Set::Hash>
    withScreen(std::initializer_list<std::pair<std::wstring, ValuePtr>> members,
               const std::wstring& screenType = L"Screen::Dialog") const
    {
        auto hash = params(members);
        hash->set(std::make_shared<gui::layout::DI::Object>(
                      std::static_pointer_cast<void>(std::shared_ptr<gui::framework::Screen>(dialog)), screenType),
                  L"screen");
        return hash;
    }

    std::shared_ptr<gui::framework::Screen::Dialog> dialog =
        std::make_shared<gui::framework::Screen::Dialog>(L"builders", gui::framework::ScreenEnvironment(), nullptr);
};

// Records the keys and the names of the components handed to the check.
class RecordingCheck final : public gui::shortcut::ShortcutRegistrationHandler {
public:
    RecordingCheck() : ShortcutRegistrationHandler(nullptr, nullptr, nullptr, nullptr) {}
    void addKey(const std::wstring& key) override { keys.push_back(key); }
    void addComponent(const std::shared_ptr<gui::controls::Component>& component) override
    {
        components.push_back(component ? component->getName() : L"(null)");
    }
    std::vector<std::wstring> keys;
    std::vector<std::wstring> components;
};

}  // namespace buildertest

#include "gui/layout/DialogScreenFeature.h"
#include "gui/layout/DisplaySwitchFeature.h"
#include "gui/layout/EditBoxFeature.h"
#include "gui/layout/GroupBoxFeature.h"
#include "gui/layout/ImageFeature.h"
#include "gui/layout/LayoutModuleSource.h"
#include "gui/layout/LineFeature.h"
#include "gui/layout/PickOneFeatures.h"
#include "gui/layout/PushButtonFeatures.h"
#include "gui/layout/SpinBoxFeature.h"
#include "gui/layout/TextEnumerateFeature.h"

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

// The layout types of the second builders, as the dialog launcher registers
// them, with the "refer" role of the folder's box.
inline void registerSecondBuilderTypes(gui::layout::LayoutModuleSource& source)
{
    namespace Gui = gui::layout::Gui;
    source.registerFeature(L"Gui::EditBox::Feature", &Gui::EditBox::Feature::create);
    source.registerFeature(L"Gui::EditBox::FoderRefer::Feature", &Gui::EditBox::FoderRefer::Feature::create);
    source.registerFeature(L"Gui::SpinBox::Feature", &Gui::SpinBox::Feature::create);
    source.registerFeature(L"Gui::Line", &Gui::Line::create);
    source.registerFeature(L"Gui::RadioButtons::Feature", &Gui::RadioButtons::Feature::create);
    source.registerFeature(L"Gui::ComboBox::Feature", &Gui::ComboBox::Feature::create);
    source.registerFeature(L"Gui::CheckBox::Feature", &Gui::CheckBox::Feature::create);
    source.registerFeature(L"Gui::Text::Util::Enumerate", &Gui::Text::Util::Enumerate::create);
    source.registerFeature(L"Control::DisplaySwitch", &gui::layout::Control::DisplaySwitch::create);
    source.registerCoordinatorCreator(L"Gui::EditBox::FoderRefer::Feature", L"refer",
                                      std::make_shared<Gui::EditBox::FoderRefer::ReferCreator>());
}

}  // namespace buildertest
