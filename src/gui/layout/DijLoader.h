#pragma once
// The loader of ".dij" layout files: JSON documents (comments allowed) whose
// top value is the root node. A node is an object with the optional members
// "type" (layout type name), "name" (the module's name when missing or
// empty), "params" (an object: one value per member) and "modules" (an
// array of child nodes); other members are ignored, and JSON null counts as
// a node without members. Members are visited in the JSON library's key
// order, which is sorted.
//
// Parameter values become: integers that fit 32 bits (written without
// fraction or exponent) DI::Integer; true and false DI::Boolean; a text
// "module::name" a reference to the item name; a text "call::object.function"
// a DI::Function (the rest split at every ".", an empty last piece dropped,
// exactly two pieces wanted); any other text DI::String; an object a
// DI::Set::Hash and an array a DI::Set::Array (elements under "0", "1", ...),
// converted by the same rules. Anything else (null, other numbers, malformed
// "call::" texts) gives no value. Malformed nodes and values are skipped
// silently and the rest of the document still loads.
//
// One load at a time, on the dialog's thread.

#include "gui/layout/ModuleLoader.h"

#include <json/value.h>

#include <memory>
#include <string>

namespace storage {
class LocalStorage;
}

namespace gui::layout {

class DijLoader final : public ModuleLoader {
public:
    explicit DijLoader(std::shared_ptr<storage::LocalStorage> storage) : storage_(std::move(storage)) {}

    // A text that does not parse shows the "JSON Syntax Error" box (through
    // the replaceable message-box function): the module's name, an empty line,
    // the parser's messages.
    bool loadText(const std::shared_ptr<LayoutModule>& module, const std::wstring& name,
                  const std::string& text) override;
    // Reads the document from the store's read-only part only (a copy in the
    // user's writable folder is not looked at); that store reports a file
    // that does not parse. False, with no message, when there is none.
    bool loadFile(const std::shared_ptr<LayoutModule>& module, const std::wstring& folder,
                  const std::wstring& name) override;
    [[nodiscard]] std::wstring extension() const override { return L"dij"; }

private:
    // Sets the target and its name for one load and drops them again at its
    // end.
    class LoadTarget;

    void walkNode(const Json::Value& node, bool root);
    void convertValue(const std::string& key, const Json::Value& value);
    void convertString(const std::wstring& key, const std::string& text);

    std::shared_ptr<storage::LocalStorage> storage_;
    std::shared_ptr<LayoutModule> module_;
    std::wstring moduleName_;
};

}  // namespace gui::layout
