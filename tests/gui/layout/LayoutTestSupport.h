#pragma once
// Shared by the layout tests: the fixture archive as a store's read-only
// part, test feature types that log what they build and link, and a module
// that records the builder calls a loader makes.

#include "gui/framework/Callback.h"
#include "gui/framework/CommandBindingBase.h"
#include "gui/layout/CommandBinding.h"
#include "gui/layout/DiFunction.h"
#include "gui/layout/Feature.h"
#include "gui/layout/LayoutModule.h"
#include "gui/layout/ParameterReaders.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace layouttest {

// The archive written by tests/gui/layout/make_layout_fixtures.sh.
inline std::wstring layoutArchive()
{
    return testing_support::programFolder() + L"..\\testdata\\layout\\layout.zip";
}

inline const std::wstring kPrinter = L"P1";
inline const std::wstring kLayoutFolder = L"test/layout";

inline std::shared_ptr<storage::LocalStorage> makeLayoutStore(const storetest::StoreRoot& root)
{
    return storage::createLocalStorage(root.driver(), kPrinter, layoutArchive(), {}, L"lyt");
}

// What each test feature's build and link did, in order ("build c1",
// "link c1", ...).
inline std::vector<std::wstring>& featureLog()
{
    static std::vector<std::wstring> log;
    return log;
}

// The result of a test feature: its node's name and parameters.
struct NodeResult {
    std::wstring name;
    gui::layout::ParameterHash params;
};

class TestNode : public gui::layout::BasicFeature {
public:
    void build(const std::wstring& name, const gui::layout::ParameterHash& params) override
    {
        featureLog().push_back(L"build " + name);
        name_ = name;
        setResult(keep(std::make_shared<NodeResult>(NodeResult{name, params})));
    }
    void link(const gui::layout::ParameterHash&) override { featureLog().push_back(L"link " + name_); }

private:
    std::wstring name_;
};

// Reads its "peer" parameter's content while it builds, as builders read
// the items they refer to; logs "peer NAME" or "no peer".
class TestPeer : public TestNode {
public:
    void build(const std::wstring& name, const gui::layout::ParameterHash& params) override
    {
        TestNode::build(name, params);
        const auto peer =
            std::static_pointer_cast<NodeResult>(gui::layout::getDiContent(params, L"peer", L"Test::.*"));
        featureLog().push_back(name + (peer ? L": peer " + peer->name : L": no peer"));
    }
};

// A command that only carries a text, for the tests that look at which
// command a "call::" value made.
class LabelCommand final : public gui::framework::CommandBindingBase {
public:
    explicit LabelCommand(std::wstring text) : label(std::move(text)) {}
    bool run() override { return true; }
    std::wstring label;
};

// A "call::" value answers its command as a CommandBindingBase.
inline std::wstring labelOf(const std::shared_ptr<void>& command)
{
    const auto* base = static_cast<gui::framework::CommandBindingBase*>(command.get());
    return base ? static_cast<const LabelCommand*>(base)->label : L"<none>";
}

// A callback's arguments as "(7 true 'text' )".
inline std::wstring describeArguments(const std::vector<gui::framework::CallbackArgument>& arguments)
{
    std::wstring text = L"(";
    for (const gui::framework::CallbackArgument& argument : arguments) {
        if (const auto* number = std::get_if<std::int32_t>(&argument)) {
            text += std::to_wstring(*number) + L" ";
        } else if (const auto* flag = std::get_if<bool>(&argument)) {
            text += *flag ? L"true " : L"false ";
        } else {
            text += L"'" + std::get<std::wstring>(argument) + L"' ";
        }
    }
    return text + L")";
}

// Logs "NAME(arguments)" when invoked with a target and answers as it was
// told; without a target it answers false, as every callback does.
class RecordingCallback final : public gui::framework::Callback {
public:
    RecordingCallback(std::wstring name, std::vector<std::wstring>& log, bool answer = true)
        : name_(std::move(name)), log_(log), answer_(answer)
    {
    }
    bool invoke(const std::shared_ptr<void>& target) override
    {
        if (!target) {
            return false;
        }
        log_.push_back(name_ + describeArguments(arguments_));
        return answer_;
    }

private:
    std::wstring name_;
    std::vector<std::wstring>& log_;
    bool answer_;
};

// "call::application.note": logs "note(arguments)" in the feature log.
class NoteCreator final : public gui::layout::CoordinatorCreatorBase {
public:
    std::shared_ptr<gui::framework::CommandBindingBase> invoke(const std::shared_ptr<void>& target) override
    {
        return gui::layout::makeCommandBinding(target, std::make_shared<RecordingCallback>(L"note", featureLog()));
    }
};

// Records every builder call as one line of text and builds nothing.
class RecordingModule : public gui::layout::LayoutModule {
public:
    RecordingModule() : LayoutModule(nullptr) {}

    std::vector<std::wstring> calls;

    void beginRootNode(const std::wstring& name, const std::wstring& type) override
    {
        calls.push_back(L"beginRootNode " + name + L" " + type);
    }
    void beginUntypedRoot() override { calls.push_back(L"beginUntypedRoot"); }
    void beginChildNode(const std::wstring& name, const std::wstring& type) override
    {
        calls.push_back(L"beginChildNode " + name + L" " + type);
    }
    void endRootNode() override { calls.push_back(L"endRootNode"); }
    void endChildNode() override { calls.push_back(L"endChildNode"); }
    void beginSetValue(const std::wstring& type, const std::wstring& key) override
    {
        calls.push_back(L"beginSetValue " + type + L" " + key);
    }
    void endSetValue() override { calls.push_back(L"endSetValue"); }
    void addIntegerValue(const gui::layout::DI::Integer& value, const std::wstring& key) override
    {
        calls.push_back(L"integer " + key + L" " + std::to_wstring(value.value()) + L" " + value.typeName());
    }
    void addStringValue(const gui::layout::DI::String& value, const std::wstring& key) override
    {
        calls.push_back(L"string " + key + L" " + value.value() + L" " + value.typeName());
    }
    void addBooleanValue(const gui::layout::DI::Boolean& value, const std::wstring& key) override
    {
        calls.push_back(L"boolean " + key + (value.value() ? L" true " : L" false ") + value.typeName());
    }
    void addFunctionValue(const gui::layout::DI::Function& value, const std::wstring& key) override
    {
        calls.push_back(L"function " + key + L" [" + value.getName() + L"].[" + value.functionName() + L"]");
    }
    void addReferenceValue(const gui::layout::DI::Deferred& placeholder, const std::wstring& key) override
    {
        calls.push_back(L"reference " + key + L" " + placeholder.getName() + L" " + placeholder.typeName());
    }
};

}  // namespace layouttest
