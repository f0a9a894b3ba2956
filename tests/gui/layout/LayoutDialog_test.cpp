// A layout module from the archive opened as a real dialog: the screen binds
// "screen", "context" and "application", the module builds and links test
// features that make real buttons, a click runs the layout's actions through
// commands that hold their objects weakly, and closing the window releases
// every feature.

#include "LayoutTestSupport.h"
#include "gui/controls/GuiContainer.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/LayoutModuleSource.h"
#include "gui/layout/PushButtonFeature.h"
#include "host/ui/DialogContextStandin.h"
#include "support/Screenshot.h"
#include "support/WindowDriving.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace layouttest;
using gui::framework::Screen;
using gui::framework::ScreenLinks;
using storetest::StoreRoot;
using Log = std::vector<std::wstring>;

namespace {

// The root: a container of its children's controls; logs which of the
// screen's objects it found bound.
class TestDialog final : public BasicFeature {
public:
    ~TestDialog() override { featureLog().push_back(L"destroyed " + name_); }
    void build(const std::wstring& name, const ParameterHash& params) override
    {
        // Kept because link and the destructor get no name of their own but must log one.
        name_ = name;
        // The null default turns a missing binding into a null pointer, so the log line below can
        // show which objects were bound instead of the build stopping here.
        const auto screen = getDiObject(params, L"screen", L"Screen::Dialog", nullptr);
        const auto links = getDiObject<ScreenLinks>(params, L"context", L"ScreenContext");
        const auto application = getDiObject(params, L"application", L"Application", nullptr);
        featureLog().push_back(L"build " + name + (screen ? L" screen" : L"") + (links ? L" context" : L"") +
                               (application ? L" application" : L""));
        // The binding may hold any screen, so the cast checks that it is a dialog. The raw pointer
        // is used only within this call, and the feature takes no share in owning its dialog.
        // Without a dialog or a context no result is set.
        auto* dialog = dynamic_cast<Screen::Dialog*>(gui::framework::screenOfBinding(screen).get());
        if (!dialog || !links) {
            return;
        }
        dialog->setSize(getDiInteger(params, L"width", L"DI::Integer", 100),
                        getDiInteger(params, L"height", L"DI::Integer", 100));
        const auto root = keep(gui::controls::createGuiContainer(name, links->window));
        const auto children = std::dynamic_pointer_cast<DI::Set::Array>(getDiValue(params, L"@children", L""));
        // A missing or empty "@children" gives an empty list and so a container without controls.
        // Both branches yield a list by value, which the loop keeps alive while it runs.
        for (const auto& child : children && children->values() ? *children->values() : DI::Set::Array::List{}) {
            // The children were already built when this root's build began, as the order in the
            // expected log shows, so this collects finished results. The cast is unchecked: a
            // child feature of this dialog must have a Component as its result.
            root->addChild(std::static_pointer_cast<gui::controls::Component>(child->getValue()));
        }
        setResult(std::static_pointer_cast<void>(root));
    }
    void link(const ParameterHash&) override { featureLog().push_back(L"link " + name_); }

private:
    std::wstring name_;
};

// A push button of the dialog: the push-button base makes the invoker with
// the layout's actions behind it and the button window that runs it when
// clicked.
class TestDialogButton final : public PushButtonFeature {
public:
    ~TestDialogButton() override { featureLog().push_back(L"destroyed " + name_); }
    // Makes the invoker under the button's name. Without a context the && stops before links is
    // dereferenced, and the answer is false.
    bool buildCommand(const std::wstring& name, const ParameterHash& params) override
    {
        const auto links = getDiObject<ScreenLinks>(params, L"context", L"ScreenContext");
        return links && holdCommandInvoker(name, *links, nullptr);
    }
    void build(const std::wstring& name, const ParameterHash& params) override
    {
        // Name and log entry come before the base's build, so the log shows the build even if the
        // base then gives up, and the destructor has a name to write.
        name_ = name;
        featureLog().push_back(L"build " + name);
        PushButtonFeature::build(name, params);
    }
    void link(const ParameterHash&) override { featureLog().push_back(L"link " + name_); }

private:
    std::wstring name_;
};

// "call::screen.cancel"; "call::application.note" is NoteCreator.
class CancelCreator final : public CoordinatorCreatorBase {
public:
    std::shared_ptr<gui::framework::CommandBindingBase> invoke(const std::shared_ptr<void>& target) override
    {
        // The target arrives as an untyped pointer to the screen's binding, so it has to go
        // through screenOfBinding; casting it straight to Screen would misread it.
        return bindCommandCallback(gui::framework::screenOfBinding(target), &Screen::cancel);
    }
};

}  // namespace

TEST(LayoutDialog, BuildsBindsLinksRunsAndReleasesTheFeaturesOfARealDialog)
{
    // The log is shared by all features of the test program, so entries left by an earlier test
    // would spoil the exact comparisons below.
    featureLog().clear();
    standin::DialogContextStandin host;
    host.wordingTable().addText(L"layout_dialog", L"Layout test dialog");
    host.wordingTable().addText(L"greet", L"Greet");
    host.wordingTable().addText(L"close", L"Close");
    const StoreRoot root{L"layout_dialog"};
    const auto store = makeLayoutStore(root);
    auto source = std::make_shared<LayoutModuleSource>(store, kLayoutFolder);
    // The type names, creators and wording must be in place before the dialog loads its module,
    // since types are looked up by the names used in the layout file. A button's caption is found
    // under its feature's name, so "greet" shows "Greet".
    source->registerFeature(L"Test::Dialog", &createFeature<TestDialog>);
    source->registerFeature(L"Test::DialogButton", &createFeature<TestDialogButton>);
    // The type of the bound object and the function name together pick the creator:
    // "call::screen.cancel" looks for "cancel" under "Screen::Dialog", the type behind "screen".
    source->registerCoordinatorCreator(L"Screen::Dialog", L"cancel", std::make_shared<CancelCreator>());
    source->registerCoordinatorCreator(L"Application", L"note", std::make_shared<NoteCreator>());
    auto values = std::make_shared<gui::framework::ContextValueStore>(&host);
    const auto registry = std::make_shared<gui::framework::ListenerRegistry>();
    const gui::framework::ScreenEnvironment environment(nullptr, &host, nullptr, nullptr, source, values, registry,
                                                        store, nullptr, false);
    auto dialog = std::make_shared<Screen::Dialog>(L"layout_dialog", environment, nullptr);

    // Weak, so that the test itself doesn't keep the feature alive and can see at the end whether
    // it was released.
    std::weak_ptr<Feature> greetFeature;
    std::vector<testing_support::ChildWindow> buttons;
    Log afterGreet;
    // runModal doesn't return until the dialog closes, so the clicks have to run from inside its
    // message loop. An ASSERT that fails in here leaves only the lambda; the dialog then stays
    // open until the second callback ends it.
    testing_support::InsideLoop act(
        [&] {
            const HWND window = dialog->window();
            ASSERT_NE(window, nullptr);
            // The source keeps loaded modules, so this gives the very module the dialog was built
            // from, not a second copy with features of its own.
            const auto module = source->loadModule(L"layout_dialog")->module();
            greetFeature = module->findEntry(L"greet")->instance();
            buttons = testing_support::childWindows(window);
            testing_support::saveScreenshot(window, L"layout_dialog");
            ASSERT_EQ(buttons.size(), 2u);
            testing_support::clickButton(buttons[0].window);
            // Copied between the two clicks, because the second one closes the dialog and adds the
            // closing entries to the same log.
            afterGreet = featureLog();
            testing_support::clickButton(buttons[1].window);
        },
        20);
    bool forced = false;
    // A way out if the close button does nothing: it ends the dialog from outside, so the test
    // fails through the forced flag instead of hanging in runModal.
    testing_support::InsideLoop safety(
        [&] {
            if (const HWND window = dialog->window()) {
                forced = true;
                EndDialog(window, 9);
            }
        },
        4000);
    dialog->runModal();
    act.rethrowFailure();
    EXPECT_FALSE(forced) << "the close button's actions did not close the dialog";

    // Checked again because the same check inside the lambda can't stop this function, and the
    // loop below indexes both buttons.
    ASSERT_EQ(buttons.size(), 2u);
    for (const auto& [button, text] : {std::pair{buttons[0], L"Greet"}, std::pair{buttons[1], L"Close"}}) {
        EXPECT_EQ(button.className, L"Button");
        EXPECT_EQ(button.text, text);
        EXPECT_TRUE(button.visible && button.enabled);
    }
    // Children first, the root last; every feature linked once all are built.
    Log expected{L"build greet",     L"build close", L"build layout_dialog screen context application",
                 L"link greet",      L"link close",  L"link layout_dialog",
                 L"note('hello' 2 )"};
    EXPECT_EQ(afterGreet, expected);
    // Released when the window went, before the modal run returned.
    expected.insert(expected.end(),
                    {L"note('closing' )", L"destroyed greet", L"destroyed close", L"destroyed layout_dialog"});
    EXPECT_EQ(featureLog(), expected);
    EXPECT_TRUE(greetFeature.expired());

    // The test's own references go first, so that the host's table is asked only after the dialog,
    // the module source and the value store have been let go here.
    dialog.reset();
    source.reset();
    values.reset();
    EXPECT_TRUE(host.valueTable().allGivenBack());
}
