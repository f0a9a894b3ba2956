/*
 * Turns a JSON tree into a sequence of calls on a layout module: a begin call for a node, its
 * parameters, its child nodes, then the matching end call. loadText and loadFile obtain the
 * document differently, but both set the shared target through LoadTarget and hand the top value
 * to walkNode. walkNode recurses over child nodes, while convertValue recurses over nested hashes
 * and arrays and leaves texts to convertString. These three use module_ without testing it, so
 * they may run only while a load has set a non-null target.
 */
#include "gui/layout/DijLoader.h"

#include "gui/layout/DiDeferred.h"
#include "gui/layout/DiFunction.h"
#include "gui/layout/LayoutFailure.h"
#include "gui/layout/LayoutModule.h"
#include "storage/JsonSyntaxErrorBox.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStorageReadOnly.h"
#include "storage/TextUtils.h"

#include <cstdint>
#include <vector>

namespace gui::layout {

namespace {

const std::string kModulePrefix = "module::";
const std::string kCallPrefix = "call::";

// Answers null both for a missing member and for a node that is no object, so callers need a
// single test. The object check comes first because find may not be used on a number, text or
// array.
const Json::Value* memberOf(const Json::Value& node, const std::string& name)
{
    return node.isObject() ? node.find(name.data(), name.data() + name.size()) : nullptr;
}

// A text shorter than the prefix compares unequal, so "call" against "call::" gives false without
// a length test.
bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Ties the target to a scope, so that an early return or an exception clears it too and the loader
// does not keep the module alive between loads.
class DijLoader::LoadTarget {
public:
    LoadTarget(DijLoader& loader, const std::shared_ptr<LayoutModule>& module, const std::wstring& name)
        : loader_(loader)
    {
        loader_.module_ = module;
        loader_.moduleName_ = name;
    }
    ~LoadTarget()
    {
        loader_.module_.reset();
        loader_.moduleName_.clear();
    }
    // A copy's destructor would clear the target while the load is still running.
    LoadTarget(const LoadTarget&) = delete;
    LoadTarget& operator=(const LoadTarget&) = delete;

private:
    DijLoader& loader_;
};

bool DijLoader::loadText(const std::shared_ptr<LayoutModule>& module, const std::wstring& name,
                         const std::string& text)
{
    bool loaded = false;
    runLayoutOperation([&] {
        const LoadTarget target(*this, module, name);
        if (!module_) {
            return;
        }
        Json::Value document;
        std::wstring errors;
        if (!storage::parseSettingsText(std::vector<std::uint8_t>(text.begin(), text.end()), document, errors)) {
            storage::showJsonSyntaxErrorBox(name, errors);
            return;
        }
        walkNode(document, true);
        loaded = true;
    });
    return loaded;
}

bool DijLoader::loadFile(const std::shared_ptr<LayoutModule>& module, const std::wstring& folder,
                         const std::wstring& name)
{
    bool loaded = false;
    runLayoutOperation([&] {
        const LoadTarget target(*this, module, name);
        if (!module_ || !storage_ || !storage_->readOnly()) {
            return;
        }
        const Json::Value* document = storage_->readOnly()->load(folder, name + L"." + extension());
        if (document == nullptr) {
            return;
        }
        walkNode(*document, true);
        loaded = true;
    });
    return loaded;
}

void DijLoader::walkNode(const Json::Value& node, bool root)
{
    runLayoutOperation([&] {
        // Null goes on and yields an empty node. A number, text or array ends here before any
        // begin call, so no end call is owed.
        if (!node.isObject() && !node.isNull()) {
            return;
        }
        std::wstring type;
        if (const Json::Value* member = memberOf(node, "type"); member && member->isString()) {
            type = storage::utf8ToWide(member->asString());
        }
        std::wstring name;
        if (const Json::Value* member = memberOf(node, "name"); member && member->isString()) {
            name = storage::utf8ToWide(member->asString());
        }
        if (name.empty()) {
            name = moduleName_;
        }

        // Each of these opens what the end call below closes. An untyped root passes no name on,
        // whereas an untyped child is begun with its name and an empty type.
        if (!root) {
            module_->beginChildNode(name, type);
        } else if (!type.empty()) {
            module_->beginRootNode(name, type);
        } else {
            module_->beginUntypedRoot();
        }
        if (const Json::Value* params = memberOf(node, "params"); params && params->isObject()) {
            for (auto member = params->begin(); member != params->end(); ++member) {
                convertValue(member.name(), *member);
            }
        }
        if (const Json::Value* children = memberOf(node, "modules"); children && children->isArray()) {
            for (const Json::Value& child : *children) {
                walkNode(child, false);
            }
        }
        if (root) {
            module_->endRootNode();
        } else {
            module_->endChildNode();
        }
    });
}

void DijLoader::convertValue(const std::string& key, const Json::Value& value)
{
    runLayoutOperation([&] {
        const std::wstring wideKey = storage::utf8ToWide(key);
        switch (value.type()) {
        case Json::intValue:
            // The reader keeps whole numbers up to 2^31 - 1 and every negative
            // one it can hold as signed; only those that fit 32 bits count.
            if (value.isInt()) {
                module_->addIntegerValue(DI::Integer(value.asInt()), wideKey);
            }
            break;
        case Json::booleanValue:
            module_->addBooleanValue(DI::Boolean(value.asBool()), wideKey);
            break;
        case Json::stringValue:
            convertString(wideKey, value.asString());
            break;
        case Json::arrayValue:
            module_->beginSetValue(L"DI::Set::Array", wideKey);
            // Elements keep their index as key, so a skipped one leaves a gap: [7, null, true]
            // adds "0" and "2" but no "1".
            for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
                convertValue(std::to_string(i), value[i]);
            }
            module_->endSetValue();
            break;
        case Json::objectValue:
            module_->beginSetValue(L"DI::Set::Hash", wideKey);
            for (auto member = value.begin(); member != value.end(); ++member) {
                convertValue(member.name(), *member);
            }
            module_->endSetValue();
            break;
        default:
            // Null, unsigned and real numbers give no value.
            break;
        }
    });
}

void DijLoader::convertString(const std::wstring& key, const std::string& text)
{
    if (startsWith(text, kModulePrefix)) {
        module_->addReferenceValue(DI::Deferred(storage::utf8ToWide(text.substr(kModulePrefix.size()))), key);
        return;
    }
    if (startsWith(text, kCallPrefix)) {
        const std::vector<std::wstring> pieces =
            storage::splitText(storage::utf8ToWide(text.substr(kCallPrefix.size())), L".", true);
        // With "call::screen.close" the pieces are "screen" and "close". "call::close" gives one
        // piece and "call::a.b.c" three, and neither is added, not even as plain text.
        if (pieces.size() == 2) {
            module_->addFunctionValue(DI::Function(pieces[0], pieces[1]), key);
        }
        return;
    }
    module_->addStringValue(DI::String(storage::utf8ToWide(text)), key);
}

}  // namespace gui::layout
