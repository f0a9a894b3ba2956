#pragma once
// Shared by the screen tests: a dialog's world (the stand-in host, a real
// local store whose read-only part holds the test layout, the layout source,
// the value store and registry) and the test dialog's controls.
//
// The layout module "dialog_test" has one node of the type "Screen::Dialog";
// the tests register FixtureRoot under that type, which builds the dialog's
// controls in code from the bindings the screen made: a group box with a
// check box per key of FixtureOptions::checkKeys, an edit box per key of
// textKeys (below the group box), the OK button (id IDOK,
// whose command is the screen's onOk), the Cancel button (id IDCANCEL, whose
// own command only counts its runs) and an image button, and sets the
// dialog's size from the node's "width" and "height". A test's extend step
// adds more.

#include "gui/controls/EditBoxComponent.h"
#include "gui/controls/GuiContainer.h"
#include "gui/controls/ImagePushButtonComponent.h"
#include "gui/controls/PushButtonComponent.h"
#include "gui/controls/TwoStateButtonComponent.h"
#include "gui/framework/ContextValueStore.h"
#include "gui/framework/Coordinator.h"
#include "gui/framework/DialogScreen.h"
#include "gui/framework/ListenerRegistry.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenLinks.h"
#include "gui/layout/Feature.h"
#include "gui/layout/LayoutModuleSource.h"
#include "host/ui/DialogContextStandin.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gui::shortcut {
class ShortcutService;
}

namespace screentest {

// What FixtureRoot builds; set before the dialog opens.
struct FixtureOptions {
    std::vector<std::wstring> checkKeys;  // a check box each, recording its key
    std::vector<std::wstring> heldKeys;   // recorded and held by the dialog's value store
    std::vector<std::wstring> textKeys;   // an edit box each, bound by a string coordinator
    std::wstring imageName = L"logo";
    bool buttons = true;
    bool optionsGroup = true;  // the check boxes in a group box, else on the root
    // Runs last, with the node's parameters and what was built, to add what
    // a test needs (kept in FixtureBuilt::kept).
    std::function<void(const std::shared_ptr<gui::layout::DI::Set::Hash>&, struct FixtureBuilt&)> extend;
};
FixtureOptions& fixtureOptions();

// What the last build made, and what ran.
struct FixtureBuilt {
    std::shared_ptr<gui::controls::GuiContainer> root;
    std::shared_ptr<gui::controls::GuiContainer> group;
    std::map<std::wstring, std::shared_ptr<gui::controls::TwoStateButtonComponent>> boxes;
    std::map<std::wstring, std::shared_ptr<gui::controls::EditBoxComponent>> edits;
    std::shared_ptr<gui::controls::PushButtonComponent> ok;
    std::shared_ptr<gui::controls::PushButtonComponent> cancel;
    std::shared_ptr<gui::controls::ImagePushButtonComponent> image;
    std::shared_ptr<gui::framework::ScreenLinks> links;
    std::shared_ptr<gui::framework::Application> application;
    std::vector<std::shared_ptr<void>> kept;  // what extend made and the dialog needs alive
    int builds = 0;
    int cancelCommandRuns = 0;
};
FixtureBuilt& fixtureBuilt();

// The coordinator of a check box of a two-state setting ("on" or "off").
class CheckCoordinator : public gui::framework::FeatureCoordinator {
public:
    CheckCoordinator(std::wstring key, std::shared_ptr<gui::framework::ScreenContext> context, HWND owner)
        : FeatureCoordinator(std::move(key), std::move(context), owner)
    {
    }
    [[nodiscard]] std::wstring className() const override { return L"CheckCoordinator"; }
    void show() override;
    std::int32_t check() override;
    void applyTyped(const gui::framework::HostItem*) override { show(); }
    void restoreControl() override { show(); }

    std::shared_ptr<gui::controls::TwoStateButtonComponent> box;
};

class FixtureRoot : public gui::layout::BasicFeature {
public:
    void build(const std::wstring& name, const std::shared_ptr<gui::layout::DI::Set::Hash>& params) override;
    void link(const std::shared_ptr<gui::layout::DI::Set::Hash>&) override {}

private:
    void buildButtons(FixtureBuilt& built, const std::weak_ptr<gui::framework::Screen::Dialog>& dialog, HWND window,
                      gui::framework::UiHost* host, const std::shared_ptr<gui::controls::ControlIdPool>& pool,
                      const std::shared_ptr<gui::framework::ScreenContext>& context);
};

// The archive of tests/gui/framework/make_screen_fixtures.sh.
std::wstring screenArchive();

// A 24-bit BMP file of the size: the top left pixel magenta (the
// transparent colour), the columns left of split blue, the others red.
std::vector<std::uint8_t> stripedBmp(int width, int height, int split);

// Runs the dialog modally with the step inside its loop (given the dialog's
// window); a later step ends a dialog that is still open, which counts as a
// failure of the step to close it. True when the dialog ended by itself.
bool runModalWith(gui::framework::Screen::Dialog& dialog, const std::function<void(HWND)>& step);

// The bytes of a text.
std::vector<std::uint8_t> bytesOf(const char* text);

// The world of one dialog request.
class DialogWorld {
public:
    DialogWorld();
    ~DialogWorld();
    DialogWorld(const DialogWorld&) = delete;
    DialogWorld& operator=(const DialogWorld&) = delete;

    [[nodiscard]] gui::framework::ScreenEnvironment environment(bool rightToLeft = false) const;
    // Lets go of what keeps a dialog's objects alive once the test dropped
    // its screens: what the last build made, the layout source (its cached
    // module keeps its bindings: the screen, and through it the value store)
    // and the value store. True when the host got back every record and text
    // it handed out.
    [[nodiscard]] bool releaseAll();
    // A dialog screen of the name over the owner window, in a shared pointer.
    [[nodiscard]] std::shared_ptr<gui::framework::Screen::Dialog> dialog(const std::wstring& name = L"dialog_test",
                                                                         bool rightToLeft = false);

    standin::DialogContextStandin host;
    storetest::StoreRoot root{L"screens"};
    std::shared_ptr<storage::LocalStorage> store;
    std::shared_ptr<gui::layout::LayoutModuleSource> source;
    std::shared_ptr<gui::framework::ContextValueStore> values;
    std::shared_ptr<gui::framework::ListenerRegistry> registry;
    std::shared_ptr<gui::shortcut::ShortcutService> presetService;  // none unless a test makes one
    HWND owner = nullptr;  // a top-level window at (100, 80), 640 by 480
};

}  // namespace screentest
