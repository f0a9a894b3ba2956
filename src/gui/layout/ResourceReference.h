#pragma once
// References to where a value lives, held by a layout parameter or a setting
// in place of the value:
//   temp:PATH                       the store's in-memory document
//   local:[FOLDER/]NAME[?path=PATH] a stored document, or a value in it
//   layout:MODULE[/NODE]?path=PATH  a value in a layout file of "gui/layout"
// PATH is a JSON path ("a.b", "list[2]"), used without arguments.
//
// A "local:" reference names a document inside the store. One whose folder
// or name would step out of it or name another root (a ".." step, a drive or
// any ':', a leading separator, any '\') is no reference at all.
//
// Dialog thread only; the three expressions are compiled once.

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace storage {
class LocalStorage;
}

namespace gui::layout {

enum ResourceReferenceKind : std::uint32_t {
    LocalDocument = 0,    // local form without a path
    LocalValue = 1,       // local form with a path
    TempValue = 2,        // temp form
    LayoutValue = 3,      // layout form without node name
    LayoutNodeValue = 4,  // layout form with a node name
    NotAReference = 6,
};

struct ResourceReferenceParts {
    std::wstring folder;
    std::wstring document;
    std::wstring path;
};

class ResourceReferenceResolver {
public:
    // storage may be empty: references are still recognised, but every read
    // gives empty text and every write does nothing.
    explicit ResourceReferenceResolver(std::shared_ptr<storage::LocalStorage> storage)
        : storage_(std::move(storage))
    {
    }
    virtual ~ResourceReferenceResolver() = default;

    // captures is emptied, then holds {folder, document} (local) or {module,
    // node} (layout), empty texts for absent parts, and nothing for temp;
    // path gets the path (empty when absent), and is left as given for text
    // that is no reference.
    [[nodiscard]] ResourceReferenceKind parseResourceReference(const std::wstring& text,
                                                               std::vector<std::wstring>& captures,
                                                               std::wstring& path) const;
    // True for the kinds 0 to 4.
    [[nodiscard]] bool matchResourceReference(const std::wstring& text) const;
    // Folder, document and path of a local reference; three empty texts for
    // any other text.
    [[nodiscard]] ResourceReferenceParts splitResourceReference(const std::wstring& text) const;

    // The JSON value that a readable reference (a local or layout value, a
    // temp path) reads from, with the path into it in path: the stored
    // document, the layout node, or the in-memory document. Null for any
    // other kind, without storage, and when the document or node is
    // missing. Store failures pass through.
    [[nodiscard]] const Json::Value* findReferencedValue(const std::wstring& text, std::wstring& path) const;
    // The string the reference points to; empty when it is no readable kind
    // (a document, no reference) or the document, node or value is missing or
    // no string. Store failures pass through.
    [[nodiscard]] std::wstring readResourceReference(const std::wstring& text) const;
    // Stores the value as a JSON string at a local value of an existing
    // document (in the store's cached document; saving it is the store's
    // business) or at a temp path; nothing for any other kind.
    void writeResourceReference(const std::wstring& text, const std::wstring& value) const;

private:
    std::shared_ptr<storage::LocalStorage> storage_;
};

// The first object in the tree under node (node itself first, then its
// members depth first, objects in key order, arrays in index order) whose
// member key is a string equal to value; null when there is none.
[[nodiscard]] const Json::Value* findNamedNode(const Json::Value& node, const std::wstring& key,
                                               const std::wstring& value);

}  // namespace gui::layout
