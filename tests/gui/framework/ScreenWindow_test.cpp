// Which windows hold a screen, the property page a screen's window belongs
// to, and the sheet notification, on real windows.

#include "gui/framework/ContextValueStore.h"
#include "gui/framework/Screen.h"
#include "gui/framework/ScreenEnvironment.h"
#include "gui/framework/ScreenContext.h"
#include "gui/framework/ScreenWindow.h"
#include "gui/framework/StringCoordinator.h"
#include "gui/framework/ToolkitFakes.h"
#include "host/ui/DialogContextStandin.h"

#include <gtest/gtest.h>

#include <prsht.h>

#include <vector>

namespace {

using gui::framework::attachScreen;
using gui::framework::detachScreen;
using gui::framework::findPropertyPage;
using gui::framework::notifySheetChanged;
using gui::framework::screenOfWindow;

// A screen reduced to the two answers the page search depends on: its kind name, and the window of
// the page that hosts it.
class KindScreen final : public gui::framework::Screen {
public:
    explicit KindScreen(std::wstring kind, HWND hostPage = nullptr)
        : Screen(L"kind", {}, L"KindScreen"), kind_(std::move(kind)), hostPage_(hostPage)
    {
    }
    std::wstring kindName() const override { return ++asked, kind_; }
    bool handleMessage(HWND, UINT, WPARAM, LPARAM, INT_PTR&, bool) override { return false; }
    bool onOk() override { return false; }
    void onCancel() override {}
    void cancel() override {}
    HWND hostPageWindow() const override { return hostPage_; }
    // Lets a test link screens after they are attached, which it needs to build chains and loops.
    void setHostPage(HWND page) { hostPage_ = page; }
    mutable int asked = 0;

private:
    std::wstring kind_;
    HWND hostPage_;
};

// A top-level window that records the PSM_CHANGED messages it receives, and
// child windows in it.
class SheetWindows {
public:
    SheetWindows()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &SheetWindows::procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"ScreenWindowTestSheet";
        // The class stays registered for the life of the process. For later instances this call
        // fails, and the window is created from the class registered the first time.
        RegisterClassW(&windowClass);
        sheet = CreateWindowExW(0, L"ScreenWindowTestSheet", L"sheet", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        // Set only after creation, so messages that arrive while the window is being created find
        // no object. The procedure checks for null for that reason.
        SetWindowLongPtrW(sheet, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~SheetWindows()
    {
        // Each child is detached while its window still exists, since destroying the sheet
        // destroys its child windows as well.
        for (HWND child : children) {
            detachScreen(child);
        }
        DestroyWindow(sheet);
    }
    HWND child()
    {
        HWND window = CreateWindowExW(0, L"Static", L"", WS_CHILD, 0, 0, 10, 10, sheet, nullptr, nullptr, nullptr);
        children.push_back(window);
        return window;
    }

    HWND sheet;
    std::vector<HWND> children;
    // The wParam of each PSM_CHANGED, which is the window of the page that changed. The tests run
    // no message loop, so the message must be sent directly to be seen here.
    std::vector<WPARAM> changedPages;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == PSM_CHANGED) {
            if (auto* self = reinterpret_cast<SheetWindows*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                self->changedPages.push_back(wParam);
            }
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
};

TEST(ScreenWindow, OnlyMarkedWindowsHoldAScreen)
{
    SheetWindows windows;
    KindScreen screen(L"PropertyPage");
    HWND marked = windows.child();
    attachScreen(marked, &screen);
    EXPECT_EQ(screenOfWindow(marked), &screen);
    // The screen's pointer is kept in the window's user data, a slot that other code may also use.
    // A separate mark is therefore needed to tell a screen from an unrelated pointer.
    EXPECT_EQ(reinterpret_cast<KindScreen*>(GetWindowLongPtrW(marked, GWLP_USERDATA)), &screen);

    // A host window's user data holds something that is no screen of ours.
    HWND foreign = windows.child();
    int unrelated = 42;
    SetWindowLongPtrW(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&unrelated));
    EXPECT_EQ(screenOfWindow(foreign), nullptr);
    EXPECT_EQ(findPropertyPage(foreign), nullptr);
    EXPECT_EQ(screenOfWindow(windows.sheet), nullptr) << "the sheet's user data is no screen either";

    // Someone else overwrote the user data of a marked window.
    SetWindowLongPtrW(marked, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&unrelated));
    // The mark alone is not enough either. Once the user data no longer matches what was attached,
    // the window counts as holding no screen, and the unrelated pointer is not used as one.
    EXPECT_EQ(screenOfWindow(marked), nullptr);
    attachScreen(marked, &screen);
    detachScreen(marked);
    EXPECT_EQ(screenOfWindow(marked), nullptr);
    // Detaching also clears the user data, so no pointer to a screen that may soon be gone stays
    // behind.
    EXPECT_EQ(GetWindowLongPtrW(marked, GWLP_USERDATA), 0);
    EXPECT_EQ(screenOfWindow(nullptr), nullptr);
}

TEST(ScreenWindow, PropertyPagesAreFoundByTheirExactKindNameAndThroughSubScreens)
{
    SheetWindows windows;
    KindScreen page(L"PropertyPage");
    // One name is longer than PropertyPage and the next is shorter, so a comparison of prefixes in
    // either direction would wrongly accept one of them.
    KindScreen prefix(L"PropertyPageX");
    KindScreen part(L"Property");
    KindScreen dialog(L"SubDialog");
    HWND pageWindow = windows.child();
    HWND prefixWindow = windows.child();
    HWND partWindow = windows.child();
    HWND dialogWindow = windows.child();
    attachScreen(pageWindow, &page);
    attachScreen(prefixWindow, &prefix);
    attachScreen(partWindow, &part);
    attachScreen(dialogWindow, &dialog);
    EXPECT_EQ(findPropertyPage(pageWindow), pageWindow);
    EXPECT_EQ(findPropertyPage(prefixWindow), nullptr);
    EXPECT_EQ(findPropertyPage(partWindow), nullptr);
    EXPECT_EQ(findPropertyPage(dialogWindow), nullptr);

    KindScreen inner(L"SubScreen");
    KindScreen outer(L"SubScreen");
    HWND innerWindow = windows.child();
    HWND outerWindow = windows.child();
    attachScreen(innerWindow, &inner);
    attachScreen(outerWindow, &outer);
    // Builds a chain from outer through inner to the page, so the search has to follow more than
    // one link.
    outer.setHostPage(innerWindow);
    inner.setHostPage(pageWindow);
    EXPECT_EQ(findPropertyPage(outerWindow), pageWindow);

    // A sub-screen whose host page is an unmarked window, or that leads back
    // to itself.
    int unrelated = 7;
    HWND foreign = windows.child();
    SetWindowLongPtrW(foreign, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&unrelated));
    inner.setHostPage(foreign);
    EXPECT_EQ(findPropertyPage(outerWindow), nullptr);
    // Now outer leads to inner and inner back to outer. The search must notice this and end
    // without a page instead of going round forever.
    inner.setHostPage(outerWindow);
    EXPECT_EQ(findPropertyPage(outerWindow), nullptr);
}

TEST(ScreenWindow, TheSheetOfThePageIsToldThatSomethingChanged)
{
    SheetWindows windows;
    KindScreen page(L"PropertyPage");
    KindScreen sub(L"SubScreen");
    HWND pageWindow = windows.child();
    HWND subWindow = windows.child();
    attachScreen(pageWindow, &page);
    attachScreen(subWindow, &sub);
    sub.setHostPage(pageWindow);

    // The page's window is reported, not the sub-screen's. The single entry expected below also
    // shows that the two calls after this one sent nothing.
    notifySheetChanged(subWindow);
    notifySheetChanged(windows.sheet);  // holds no screen: nothing
    notifySheetChanged(nullptr);
    EXPECT_EQ(windows.changedPages, (std::vector<WPARAM>{reinterpret_cast<WPARAM>(pageWindow)}));
}

TEST(ScreenWindow, ACoordinatorsWrittenValueTellsTheSheetOfItsOwner)
{
    SheetWindows windows;
    KindScreen page(L"PropertyPage");
    HWND pageWindow = windows.child();
    attachScreen(pageWindow, &page);
    standin::DialogContextStandin host;
    host.valueTable().addItem(L"stm_namestring", standin::stringItem(L"old"));
    host.valueTable().setNameLists({L"stm_namestring"}, {});
    {
        auto store = std::make_shared<gui::framework::ContextValueStore>(&host);
        auto context = gui::framework::actCreateScreenContext(&host, nullptr, store, nullptr);
        // The coordinator gets the page's window as its owner, and from there the sheet to notify
        // is found.
        auto coordinator = gui::framework::createStringCoordinator(L"stm_namestring", context, pageWindow, false);
        auto adapter = std::make_shared<testing_support::FakeStringAdapter>();
        coordinator->attachAdapter(adapter);
        // Brings the host's text into the adapter first, so the first action finds the value
        // unchanged and must not notify the sheet.
        context->refreshAttached();
        coordinator->onAction();
        EXPECT_TRUE(windows.changedPages.empty()) << "nothing changed";
        // Stands for the user's edit: the action now writes a different value, and exactly one
        // notification follows.
        adapter->value = L"new";
        coordinator->onAction();
        EXPECT_EQ(windows.changedPages, (std::vector<WPARAM>{reinterpret_cast<WPARAM>(pageWindow)}));
    }
    EXPECT_TRUE(host.valueTable().allGivenBack());
}

}  // namespace
