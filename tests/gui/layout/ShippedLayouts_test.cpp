// The layouts the plug-in ships: the archive the build packs beside it is the
// one the build's ini names, the read-only store finds its modules in the
// plug-in's layout folder, and they load. The plug-in's own dialogs are
// made of the layout types the plug-in registers, bind the settings by
// their keys, link the overlay list's buttons by parameters, and name only
// wording keys the host has texts for.

#include "LayoutTestSupport.h"
#include "gui/framework/Bitmap.h"
#include "gui/layout/DiDeferred.h"
#include "gui/layout/LayoutModule.h"
#include "gui/layout/LayoutModuleSource.h"
#include "host/ui/HostWordings.h"
#include "stampsheet/gui/OverlayLayoutTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <set>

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

std::shared_ptr<storage::LocalStorage> shippedStore(const storetest::StoreRoot& root)
{
    const std::wstring name = archiveNamedByTheIni();
    EXPECT_FALSE(name.empty()) << "the build's ini names no archive";
    return storage::createLocalStorage(root.driver(), layouttest::kPrinter, testing_support::programFolder() + name,
                                       {}, L"shp");
}

TEST(ShippedLayouts, TheBalloonDialogShowsTheStoredMessageAndOk)
{
    const storetest::StoreRoot root{L"shipped"};
    LayoutModuleSource source(shippedStore(root), kShippedFolder);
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

// The balloon icon beside every locked setting shows the archive's image.
TEST(ShippedLayouts, TheBalloonIconsImageIsABitmapOfItsSize)
{
    const storetest::StoreRoot root{L"shipped-image"};
    const auto store = shippedStore(root);
    ASSERT_NE(store, nullptr);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(storage::localStoreRead(*store, bytes, L"gui/img", L"balloon.bmp", 2));
    HDC screen = GetDC(nullptr);
    const platform::UniqueBitmap bitmap = gui::framework::createBitmapFromBmp(bytes, screen, 0, 0);
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(bitmap);
    BITMAP shape{};
    ASSERT_NE(GetObjectW(bitmap.get(), sizeof shape, &shape), 0);
    EXPECT_EQ(shape.bmWidth, 15);
    EXPECT_EQ(shape.bmHeight, 15);
}

// The layout types the plug-in's dialogs may use.
const std::vector<std::wstring>& kPluginTypes = stampsheet::gui::stampSheetLayoutTypes();
const std::set<std::wstring> kOverlayTypes = {
    L"Gui::StpShtNameList::Feature", L"Gui::PushButton::StpShtAdd",   L"Gui::PushButton::StpShtDelete",
    L"Gui::PushButton::StpShtUpdate", L"Gui::StpShtEditBox::Feature", L"Gui::StpShtNameList::Refer",
};
// The types whose node is bound to the setting it is named after.
const std::set<std::wstring> kSettingTypes = {
    L"Gui::ComboBox::Feature",     L"Gui::RadioButtons::Feature",   L"Gui::CheckBox::Feature",
    L"Gui::EditBox::Feature",      L"Gui::EditBox::FoderRefer::Feature", L"Gui::SpinBox::Feature",
    L"Gui::StpShtNameList::Feature", L"Gui::StpShtEditBox::Feature", L"Gui::StpShtNameList::Refer",
};
// The plug-in's settings and the host's own settings of the dialogs.
const std::set<std::wstring> kSettingKeys = {
    L"stm_editbtn", L"stm_print", L"stm_namelist", L"stm_namestring", L"stm_filepath", L"stm_select",
    L"stm_namelist_refer_all", L"stm_filepath_refer_all", L"stm_enable_1st_page", L"stm_namelist_refer_1st_page",
    L"stm_filepath_refer_1st_page", L"stm_enable_2nd_page", L"stm_namelist_refer_2nd_page",
    L"stm_filepath_refer_2nd_page", L"stm_enable_3rd_page", L"stm_namelist_refer_3rd_page",
    L"stm_filepath_refer_3rd_page", L"stm_bringtofront_on_all_pages", L"stm_firstpageonly", L"stm_bringtofront",
    L"enable_sharedoverlaydata", L"sharedoverlay_folderpath", L"selected_sharedoverlaydata",
    L"saveoverlaydata_filepath",
};

struct ShippedDialog {
    std::wstring name;
    // Node name to layout type, for every node of the module.
    std::map<std::wstring, std::wstring> types;
};

std::wstring textParameter(const DI::Deferred& node, const std::wstring& key)
{
    return getDiString(node.params(), key, L"DI::String", L"");
}

std::wstring referencedNode(const DI::Deferred& node, const std::wstring& key)
{
    const auto* reference = dynamic_cast<const DI::Deferred*>(node.params() ? node.params()->get(key).get() : nullptr);
    return reference ? reference->getName() : L"";
}

// The module with every type of the plug-in's registered as a test node.
std::shared_ptr<LayoutModuleHandle> loadWithPluginTypes(LayoutModuleSource& source, const std::wstring& dialog)
{
    for (const std::wstring& type : kPluginTypes) {
        source.registerFeature(type, &createFeature<TestNode>);
    }
    return source.loadModule(dialog);
}

class ShippedDialogs : public testing::TestWithParam<const wchar_t*> {};
class OverlayDialogs : public testing::TestWithParam<const wchar_t*> {};

TEST_P(ShippedDialogs, UseThePluginsTypesSettingKeysAndWordings)
{
    const std::wstring dialog = GetParam();
    const storetest::StoreRoot root{L"shipped-dialogs"};
    LayoutModuleSource source(shippedStore(root), kShippedFolder);
    const auto handle = loadWithPluginTypes(source, dialog);
    ASSERT_NE(handle, nullptr);
    const auto module = handle->module();

    std::set<std::wstring> worded;
    for (const standin::HostWording& wording : standin::hostWordings()) {
        worded.insert(wording.key);
    }
    const auto rootEntry = module->findEntry(dialog);
    ASSERT_NE(rootEntry, nullptr);
    EXPECT_EQ(rootEntry->typeName(), L"Screen::Dialog");
    std::set<std::wstring> names;
    for (const auto& entry : module->entries()) {
        const std::wstring name = entry->getName();
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_TRUE(names.insert(name).second) << "two nodes of one name";
        // A type outside the plug-in's list would have no creator.
        EXPECT_NE(std::find(kPluginTypes.begin(), kPluginTypes.end(), entry->typeName()), kPluginTypes.end())
            << testing::PrintToString(entry->typeName());
        if (kSettingTypes.count(entry->typeName()) != 0) {
            EXPECT_EQ(kSettingKeys.count(name), 1u) << "a setting's node is named after its key";
        }
        if (dialog == L"dialog_sharedoverlaydata_setting") {
            EXPECT_EQ(kOverlayTypes.count(entry->typeName()), 0u) << "no store is bound there";
        }
        // Every text shown is a wording of the host's.
        const bool radioGroup = entry->typeName() == L"Gui::RadioButtons::Feature";
        const std::wstring displayName = textParameter(*entry, L"display_name");
        EXPECT_EQ(worded.count(displayName.empty() ? name : displayName), 1u) << "caption without wording";
        EXPECT_TRUE(!radioGroup || !displayName.empty() || worded.count(name)) << "frame without wording";
        for (const wchar_t* key : {L"title_text"}) {
            const std::wstring text = textParameter(*entry, key);
            EXPECT_TRUE(text.empty() || worded.count(text) == 1) << testing::PrintToString(text);
        }
        const auto* label = dynamic_cast<const DI::Set::Hash*>(entry->params()->get(L"label").get());
        EXPECT_TRUE(!label || !label->get(L"text")) << "a literal caption";
    }
}

INSTANTIATE_TEST_SUITE_P(PluginDialogs, ShippedDialogs,
                         testing::Values(L"dialog_stampsheet", L"dialog_stampsheet_v2",
                                         L"dialog_sharedoverlaydata_setting"));

// The overlay list links the Add, Update, Delete and browse buttons by its
// button parameters (not through an edit-area group, which would leave
// Update out), and each names a button of the right type.
TEST_P(OverlayDialogs, LinkEveryButtonToTheOverlayList)
{
    const std::wstring dialog = GetParam();
    const storetest::StoreRoot root{L"shipped-links"};
    LayoutModuleSource source(shippedStore(root), kShippedFolder);
    const auto handle = loadWithPluginTypes(source, dialog);
    ASSERT_NE(handle, nullptr);
    const auto list = handle->module()->findEntry(L"stm_namelist");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->typeName(), L"Gui::StpShtNameList::Feature");
    EXPECT_EQ(list->params()->get(L"group_stm_edit"), nullptr);
    const std::pair<const wchar_t*, const wchar_t*> links[] = {
        {L"add_button", L"Gui::PushButton::StpShtAdd"},
        {L"update_button", L"Gui::PushButton::StpShtUpdate"},
        {L"delete_button", L"Gui::PushButton::StpShtDelete"},
        {L"refer_button", L"Gui::PushButton::Pure"},
    };
    for (const auto& [parameter, type] : links) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(parameter)));
        const std::wstring button = referencedNode(*list, parameter);
        const auto entry = handle->module()->findEntry(button);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->typeName(), type);
    }
    // The browse button runs the list's browse for the form file.
    const auto browse = handle->module()->findEntry(referencedNode(*list, L"refer_button"));
    const auto actions = getDiArray(browse->params(), L"actions");
    ASSERT_NE(actions, nullptr);
    ASSERT_EQ(actions->values()->size(), 1u);
    const auto* call = dynamic_cast<const DI::Function*>(actions->values()->front().get());
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->getName(), L"stm_namelist");
    EXPECT_EQ(call->functionName(), L"refer");
}

INSTANTIATE_TEST_SUITE_P(PluginDialogs, OverlayDialogs, testing::Values(L"dialog_stampsheet", L"dialog_stampsheet_v2"));

}  // namespace
