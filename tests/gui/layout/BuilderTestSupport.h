#pragma once
// Shared by the tests of the layout builders: parameter sets written in
// code, and the world of one screen without a window (the stand-in host, a
// value context on it, a control-id pool, a real store whose read-only part
// is the layout archive, and the context record that builders read as
// "context").

#include "LayoutTestSupport.h"
#include "gui/controls/Component.h"
#include "gui/controls/ControlIdPool.h"
#include "gui/controls/GuiContainer.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/LayoutUnitScale.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/layout/DiValue.h"
#include "gui/layout/LayoutModuleSource.h"
#include "gui/shortcut/ShortcutRegistrationHandler.h"
#include "host/ui/DialogContextStandin.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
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
inline standin::ConditionDescription condition(std::wstring key, std::wstring value, std::wstring op = L"==",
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

// A feature's result as the container it is for most features.
inline std::shared_ptr<gui::controls::GuiContainer> resultOf(const std::shared_ptr<gui::layout::Feature>& feature)
{
    return std::static_pointer_cast<gui::controls::GuiContainer>(feature->getResult());
}

// The class names of the container's children, in order.
inline std::vector<std::wstring> classesOf(const std::shared_ptr<gui::controls::GuiContainer>& container)
{
    std::vector<std::wstring> names;
    for (const auto& child :
         container ? container->children() : std::vector<std::shared_ptr<gui::controls::Component>>{}) {
        names.push_back(child->className());
    }
    return names;
}

// Each create function, given parameters without "context", answers a
// feature without a result, and its build throws "Not Found :
// ScreenContext.".
struct NamedCreator {
    const char* type;
    gui::layout::FeatureCreateFunction create;
};
inline void expectEveryTypeStopsWithoutAContext(std::initializer_list<NamedCreator> types)
{
    const auto params =
        hashOf({{L"x", integer(1)}, {L"y", integer(1)}, {L"width", integer(50)}, {L"height", integer(20)}});
    for (const NamedCreator& type : types) {
        const std::shared_ptr<gui::layout::Feature> feature = type.create(L"node", params);
        ASSERT_NE(feature, nullptr) << type.type;
        EXPECT_EQ(feature->getResult(), nullptr) << type.type;
        try {
            feature->build(L"node", params);
            ADD_FAILURE() << type.type << " built without a context";
        } catch (const std::runtime_error& failure) {
            EXPECT_STREQ(failure.what(), "Not Found : ScreenContext.") << type.type;
        }
    }
}

// Runs the dialog modally with the step inside its loop (given the dialog's
// window); a later safety step ends every dialog of the thread still open.
// False when the safety step had to.
inline bool runModalWithStep(gui::framework::Screen::Dialog& dialog, const std::function<void(HWND)>& step,
                             UINT safetyMilliseconds = 6000)
{
    bool forced = false;
    testing_support::InsideLoop act([&] { step(dialog.window()); }, 20);
    testing_support::InsideLoop safety(
        [&] {
            for (HWND window = testing_support::findThreadWindow(); window;
                 window = testing_support::findThreadWindow()) {
                forced = true;
                EndDialog(window, 9);
                testing_support::pumpMessages(20);
            }
        },
        safetyMilliseconds);
    dialog.runModal();
    act.rethrowFailure();
    return !forced;
}

// A dialog of a layout folder of the test archive on the stand-in host, run
// modally: the world of the gallery tests. The layout types are the test's
// to register before the first run.
class ModalDialogWorld {
public:
    ModalDialogWorld(const std::wstring& label, const std::wstring& folder, const std::wstring& dialogName)
        : root(label), source(std::make_shared<gui::layout::LayoutModuleSource>(store, folder)),
          dialog(std::make_shared<gui::framework::Screen::Dialog>(
              dialogName,
              gui::framework::ScreenEnvironment(nullptr, &host, nullptr, nullptr, source, values, registry, store,
                                                nullptr, false),
              nullptr))
    {
    }
    ~ModalDialogWorld() { release(); }
    ModalDialogWorld(const ModalDialogWorld&) = delete;
    ModalDialogWorld& operator=(const ModalDialogWorld&) = delete;

    // The dialog run with the step inside its loop; false when a later safety
    // step had to end it.
    bool run(const std::function<void(HWND)>& step, UINT safetyMilliseconds = 6000)
    {
        return runModalWithStep(*dialog, step, safetyMilliseconds);
    }
    // The dialog and the value store, which holds the last record it read
    // until it goes.
    void release()
    {
        dialog.reset();
        source.reset();
        values.reset();
    }

    standin::DialogContextStandin host;
    storetest::StoreRoot root;
    std::shared_ptr<storage::LocalStorage> store = layouttest::makeLayoutStore(root);
    std::shared_ptr<gui::layout::LayoutModuleSource> source;
    std::shared_ptr<gui::framework::ContextValueStore> values =
        std::make_shared<gui::framework::ContextValueStore>(&host);
    std::shared_ptr<gui::framework::ListenerRegistry> registry = std::make_shared<gui::framework::ListenerRegistry>();
    std::shared_ptr<gui::framework::Screen::Dialog> dialog;
};

// Layout units in pixels as the rectangle a window takes.
inline RECT pixelsOf(int x, int y, int width, int height)
{
    const gui::framework::LayoutFactors factors = gui::framework::layoutFactors();
    const int left = factors.horizontalToPixels(x);
    const int top = factors.verticalToPixels(y);
    return {left, top, left + factors.horizontalToPixels(width), top + factors.verticalToPixels(height)};
}

// The first of the windows at exactly that rectangle; null when none is.
inline const testing_support::ChildWindow* windowAt(const std::vector<testing_support::ChildWindow>& windows,
                                                    const RECT& rect)
{
    for (const testing_support::ChildWindow& window : windows) {
        if (EqualRect(&window.rect, &rect)) {
            return &window;
        }
    }
    return nullptr;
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
