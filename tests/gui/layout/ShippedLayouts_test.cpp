// The layouts the plug-in ships: the archive the build packs beside it is the
// one the build's ini names, the read-only store finds its modules in the
// plug-in's layout folder, and they load.

#include "LayoutTestSupport.h"
#include "gui/layout/LayoutModule.h"
#include "gui/layout/LayoutModuleSource.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using namespace gui::layout;
using layouttest::NodeResult;
using layouttest::TestNode;

const std::wstring kShippedFolder = L"plugin/stampsheet/gui/layout";

std::wstring archiveNamedByTheIni()
{
    wchar_t name[MAX_PATH] = {};
    const std::wstring ini = testing_support::programFolder() + L"stmpcl.ini";
    GetPrivateProfileStringW(L"common_scope", L"Archive_FileName", L"", name, MAX_PATH, ini.c_str());
    return name;
}

TEST(ShippedLayouts, TheBalloonDialogShowsTheStoredMessageAndOk)
{
    const std::wstring name = archiveNamedByTheIni();
    ASSERT_FALSE(name.empty()) << "the build's ini names no archive";
    const storetest::StoreRoot root{L"shipped"};
    const auto store = storage::createLocalStorage(root.driver(), layouttest::kPrinter,
                                                   testing_support::programFolder() + name, {}, L"shp");
    LayoutModuleSource source(store, kShippedFolder);
    for (const wchar_t* type : {L"Screen::Dialog", L"Gui::Text::Util::Enumerate", L"Gui::PushButton::Ok"}) {
        source.registerFeature(type, &createFeature<TestNode>);
    }
    const auto handle = source.loadModule(L"dialog_balloon");
    ASSERT_NE(handle, nullptr);
    const auto module = handle->module();

    const auto rootEntry = module->findEntry(L"dialog_balloon");
    ASSERT_NE(rootEntry, nullptr);
    EXPECT_EQ(rootEntry->typeName(), L"Screen::Dialog");
    const auto list = module->findEntry(L"balloon_message");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->typeName(), L"Gui::Text::Util::Enumerate");
    const auto listNode = std::static_pointer_cast<NodeResult>(list->getValue());
    ASSERT_NE(listNode, nullptr);
    EXPECT_EQ(getDiString(listNode->params, L"items_uri", L"DI::String", L""), L"temp:.balloon_message");
    const auto ok = module->findEntry(L"balloon_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->typeName(), L"Gui::PushButton::Ok");
}

}  // namespace
