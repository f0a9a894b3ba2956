/*
 * Builds the controls of a test dialog in code and runs the dialog with a test's step inside its
 * loop. Data passes through two process-wide records: a test fills the options, FixtureRoot::build
 * reads them while the screen is being built, and the step then finds the controls in the built
 * record. DialogWorld resets both records when it is constructed, so options have to be set after
 * that. It also supplies the owner window and the stores a dialog is opened with.
 */
#include "gui/framework/DialogFixture.h"

#include "gui/controls/ControlIdPool.h"
#include "gui/controls/EditBoxStringAdapter.h"
#include "gui/framework/CommandBindingBase.h"
#include "gui/framework/CommandInvoker.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/StringCoordinator.h"
#include "gui/layout/ParameterReaders.h"
#include "support/BmpFixtures.h"
#include "support/TempFolder.h"
#include "support/WindowDriving.h"

#include <cstring>

namespace screentest {

using gui::controls::ContainerKind;
using gui::framework::Screen;
using gui::framework::ScreenLinks;

namespace {

// Runs a step of the tests as a button's command.
class StepCommand : public gui::framework::CommandBindingBase {
public:
    explicit StepCommand(std::function<void()> step) : step_(std::move(step)) {}
    bool run() override
    {
        step_();
        return true;
    }

private:
    std::function<void()> step_;
};

std::shared_ptr<gui::framework::CommandInvoker> commandOf(const std::wstring& name,
                                                          const std::shared_ptr<gui::framework::ScreenContext>& context,
                                                          std::function<void()> step)
{
    return gui::framework::createCommandInvoker(name, context, std::make_shared<StepCommand>(std::move(step)));
}

}  // namespace

FixtureOptions& fixtureOptions()
{
    static FixtureOptions options;
    return options;
}

// The record is static, so its shared pointers outlive the dialog and results can be read after
// the run. DialogWorld clears it to let the controls go.
FixtureBuilt& fixtureBuilt()
{
    static FixtureBuilt built;
    return built;
}

// Copies the recorded value to the box. Any text but "on" clears the mark, an empty one too, and
// nothing happens until the box is set and has a window.
void CheckCoordinator::show()
{
    if (box && box->getHwnd()) {
        if (valueText_ == L"on") {
            box->check();
        } else {
            box->uncheck();
        }
    }
}

// Returns 2 when box and recorded value agree, 1 when the context refuses the new value and 0 when
// it took it. With "off" recorded and the box marked, the first call records "on" and returns 0,
// and a second returns 2. A missing box counts as "off".
std::int32_t CheckCoordinator::check()
{
    const std::wstring value = box && box->isChecked() ? L"on" : L"off";
    if (value == valueText_) {
        return 2;
    }
    if (!context_->setValueChecked(key_, value, true)) {
        return 1;
    }
    // Changed only after the context took the value, so a refused one still counts as a difference
    // at the next check.
    valueText_ = value;
    return 0;
}

void FixtureRoot::build(const std::wstring& name, const std::shared_ptr<gui::layout::DI::Set::Hash>& params)
{
    FixtureBuilt& built = fixtureBuilt();
    const FixtureOptions& options = fixtureOptions();
    ++built.builds;
    const std::shared_ptr<Screen> screen =
        gui::framework::screenOfBinding(gui::layout::getDiObject(params, L"screen", L"Screen::Dialog", nullptr));
    built.links = gui::layout::getDiObject<ScreenLinks>(params, L"context", L"ScreenContext");
    built.application = gui::layout::getDiObject<gui::framework::Application>(params, L"application", L"Application");
    if (!screen || !built.links) {
        return;
    }
    // Weak, because the OK command made from it is kept in the static record, where a strong
    // pointer would keep the screen alive. A screen of another kind gives an empty pointer, and
    // then neither the size nor OK does anything.
    const std::weak_ptr<Screen::Dialog> dialog = std::dynamic_pointer_cast<Screen::Dialog>(screen);
    HWND window = built.links->window;
    gui::framework::UiHost* host = built.links->uiHost;
    const auto pool = built.links->idPool();
    const auto context = built.links->screenContext();

    if (const auto shown = dialog.lock()) {
        shown->setSize(gui::layout::getDiInteger(params, L"width", L"DI::Integer", 100),
                       gui::layout::getDiInteger(params, L"height", L"DI::Integer", 100));
    }
    built.root = keep(gui::controls::createGuiContainer(name, window));
    setResult(built.root);

    if (options.optionsGroup) {
        built.group = keep(gui::controls::createGuiContainerFromMetadata(
            L"stm_options", {10, 8, 150, 74}, window, pool, host, ContainerKind::groupBox, L"", L""));
        built.root->addChild(built.group);
    }
    const std::shared_ptr<gui::controls::GuiContainer> boxParent = built.group ? built.group : built.root;
    built.boxes.clear();
    int y = 24;
    for (const std::wstring& key : options.checkKeys) {
        auto coordinator = keep(std::make_shared<CheckCoordinator>(key, context, window));
        auto box = keep(gui::controls::createTwoStateButtonComponent(key, {20, y, 130, 14}, window, coordinator, pool,
                                                                     host));
        // The box is created with its coordinator, so the coordinator can learn of the box only
        // now. Until then show() does nothing.
        coordinator->box = box;
        coordinator->setWholeGui(box);
        coordinator->setLocked(false);
        boxParent->addChild(box);
        built.boxes[key] = box;
        // 14 high plus a gap of 4: the boxes stand at 24, 42 and 60, and a fourth at 78 would run
        // past the group's lower edge at 8 + 74 = 82.
        y += 18;
    }
    for (const std::wstring& key : options.heldKeys) {
        context->setLocked(key, true);
    }
    built.edits.clear();
    y = 90;
    for (const std::wstring& key : options.textKeys) {
        auto coordinator = keep(gui::framework::createStringCoordinator(key, context, window, true));
        auto edit = keep(gui::controls::createEditBoxComponent(key, {10, y, 150, 14}, window, coordinator, pool, host,
                                                               false, false, false));
        coordinator->attachAdapter(std::make_shared<gui::controls::EditBoxStringAdapter>(edit));
        coordinator->setWholeGui(edit);
        built.root->addChild(edit);
        built.edits[key] = edit;
        y += 18;
    }
    if (options.buttons) {
        buildButtons(built, dialog, window, host, pool, context);
    }
    if (options.extend) {
        options.extend(params, built);
    }
}

void FixtureRoot::buildButtons(FixtureBuilt& built, const std::weak_ptr<Screen::Dialog>& dialog, HWND window,
                               gui::framework::UiHost* host, const std::shared_ptr<gui::controls::ControlIdPool>& pool,
                               const std::shared_ptr<gui::framework::ScreenContext>& context)
{
    const FixtureOptions& options = fixtureOptions();
    // Locking holds the dialog for the length of onOk(), and a dialog that is already gone makes
    // the command do nothing.
    auto okCommand = keep(commandOf(L"button_ok", context, [dialog] {
        if (const auto shown = dialog.lock()) {
            shown->onOk();
        }
    }));
    built.ok = keep(gui::controls::createPushButtonComponent(L"button_ok", {172, 12, 76, 22}, window, okCommand, pool,
                                                             host, IDOK));
    auto cancelCommand = keep(commandOf(L"button_cancel", context, [] { ++fixtureBuilt().cancelCommandRuns; }));
    built.cancel = keep(gui::controls::createPushButtonComponent(L"button_cancel", {172, 40, 76, 22}, window,
                                                                 cancelCommand, pool, host, IDCANCEL));
    built.image = keep(gui::controls::createImagePushButtonComponent(
        L"button_image", {172, 90, 48, 40}, window, nullptr, pool, host, built.links->localStorage(),
        options.imageName, gui::controls::ControlIdPool::noId));
    built.root->addChild(built.ok);
    built.root->addChild(built.cancel);
    built.root->addChild(built.image);
}

// Both steps are set up before runModal(), because that call holds this thread until the dialog
// ends.
bool runModalWith(Screen::Dialog& dialog, const std::function<void(HWND)>& step)
{
    bool forced = false;
    testing_support::InsideLoop act([&] { step(dialog.window()); }, 20);
    testing_support::InsideLoop safety(
        [&] {
            if (HWND window = dialog.window()) {
                forced = true;
                EndDialog(window, 9);
            }
        },
        4000);
    dialog.runModal();
    act.rethrowFailure();
    return !forced;
}

// The closing zero is left out: "abc" gives 3 bytes. Pointers do not convert to bytes, so the
// braces pick the vector's range constructor. The text must not be null.
std::vector<std::uint8_t> bytesOf(const char* text)
{
    return {text, text + std::strlen(text)};
}

// Found from the program's folder, not the current directory. The join adds no separator, so that
// folder's path has to end with one.
std::wstring screenArchive()
{
    return testing_support::programFolder() + L"..\\testdata\\screens\\screens.zip";
}

std::vector<std::uint8_t> stripedBmp(int width, int height, int split)
{
    testing_support::BmpImage image;
    image.width = width;
    image.height = height;
    // BMP rows are padded to a multiple of 4 bytes: 32 pixels take 96 bytes as they are, 3 pixels
    // take 9 and are stored in 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    image.pixels.assign(static_cast<std::size_t>(rowBytes) * height, 0);
    for (int row = 0; row < height; ++row) {
        // Rows are stored bottom up: the last stored row is the top one.
        const bool top = row == height - 1;
        for (int column = 0; column < width; ++column) {
            std::uint8_t* pixel = &image.pixels[static_cast<std::size_t>(row) * rowBytes + column * 3];
            if (top && column == 0) {
                pixel[0] = 255, pixel[1] = 0, pixel[2] = 255;  // magenta (blue, green, red)
            } else if (column < split) {
                pixel[0] = 255;  // blue
            } else {
                pixel[2] = 255;  // red
            }
        }
    }
    return image.bytes();
}

// The initialisers follow the members' order of declaration: the store needs root, the source
// needs the store and the values need host, so moving a member in the class can break this.
DialogWorld::DialogWorld()
    : store(storage::createLocalStorage(root.driver(), L"P1", screenArchive(), {}, L"scr")),
      source(std::make_shared<gui::layout::LayoutModuleSource>(store, L"gui/layout")),
      values(std::make_shared<gui::framework::ContextValueStore>(&host)),
      registry(std::make_shared<gui::framework::ListenerRegistry>())
{
    source->registerFeature(L"Screen::Dialog", &gui::layout::createFeature<FixtureRoot>);
    fixtureOptions() = FixtureOptions{};
    fixtureBuilt() = FixtureBuilt{};
    owner = CreateWindowExW(0, L"Static", L"owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 80, 640, 480, nullptr,
                            nullptr, nullptr, nullptr);
    testing_support::pumpMessages(5);
}

// The static record would outlive this world's members, so the controls are dropped here, before
// the owner window and the members go.
DialogWorld::~DialogWorld()
{
    fixtureBuilt() = FixtureBuilt{};
    if (owner) {
        DestroyWindow(owner);
    }
    testing_support::pumpMessages(5);
}

// Meant as the last step of a test: source and values are null afterwards, and an environment made
// later would carry those null pointers.
bool DialogWorld::releaseAll()
{
    fixtureBuilt() = FixtureBuilt{};
    source.reset();
    values.reset();
    return host.valueTable().allGivenBack();
}

// The cast is needed because this method is const while the environment takes a changeable host.
// The host is passed by address, so the world has to outlive the screens made from it.
gui::framework::ScreenEnvironment DialogWorld::environment(bool rightToLeft) const
{
    return gui::framework::ScreenEnvironment(nullptr, const_cast<standin::DialogContextStandin*>(&host), nullptr,
                                             nullptr, source, values, registry, store, presetService, rightToLeft);
}

std::shared_ptr<Screen::Dialog> DialogWorld::dialog(const std::wstring& name, bool rightToLeft)
{
    return std::make_shared<Screen::Dialog>(name, environment(rightToLeft), owner);
}

}  // namespace screentest
