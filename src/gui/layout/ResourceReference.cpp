/*
 * Recognises references written as text and reads or writes the values they point to.
 * parseResourceReference alone tries the three forms; the other methods go by the kind it returns,
 * which also decides what captures holds. A read goes through findReferencedValue, which finds the
 * document or node and hands back the path, and readResourceReference then follows that path. A
 * write takes a narrower route of its own: it changes local values and temp paths, while layout
 * references are read-only.
 */
#include "gui/layout/ResourceReference.h"

#include "storage/JsonPath.h"
#include "storage/JsonText.h"
#include "storage/LocalStorage.h"

#include <boost/xpressive/xpressive.hpp>

namespace gui::layout {

namespace {

namespace xp = boost::xpressive;

// With the extension below, module "main" is loaded as document "main.dij" from this folder.
const std::wstring kLayoutFolder = L"gui/layout";
const std::wstring kLayoutExtension = L".dij";

// "." keeps to ECMAScript, where it does not match a line feed.
xp::wsregex compiled(const wchar_t* expression)
{
    return xp::wsregex::compile(expression, xp::regex_constants::not_dot_newline);
}

const xp::wsregex& tempForm()
{
    // Compiled on the first call rather than at program start. The path needs at least one
    // character, so "temp:" alone does not match.
    static const xp::wsregex form = compiled(L"^temp:(.+)$");
    return form;
}

const xp::wsregex& localForm()
{
    // The folder part is greedy and the name holds no '/', so "local:a/b/doc?path=x.y" gives
    // folder "a/b", document "doc" and path "x.y". The second '^' in the name's class is a literal
    // one, so a name cannot contain '^' either.
    static const xp::wsregex form = compiled(L"^local:(?:(.+)/)?([^/^?]+)(?:[?]path=(.+))?$");
    return form;
}

const xp::wsregex& layoutForm()
{
    // The path is required here, unlike in the local form: "layout:main" is no reference.
    // "layout:main/ok?path=text" gives module "main", node "ok" and path "text".
    static const xp::wsregex form = compiled(L"^layout:([^/]+)(?:/(.+))?[?]path=(.+)$");
    return form;
}

// Whether a local reference's folder and document name would reach outside
// the store's folder tree: a ".." step, a drive (or any ':', which a file name
// cannot hold but a stream name can), a leading separator, a backslash.
bool leavesStore(const std::wstring& folder, const std::wstring& document)
{
    for (const std::wstring* part : {&folder, &document}) {
        if (part->find_first_of(L"\\:") != std::wstring::npos) {
            return true;
        }
    }
    if (!folder.empty() && folder.front() == L'/') {
        return true;
    }
    // One comparison is enough, because the expression lets no '/' into the document name.
    if (document == L"..") {
        return true;
    }
    // Compares the folder step by step between separators: "a/../b" is caught at its second step,
    // while "a..b" is a single step and passes. An empty folder is one empty step and passes too.
    for (std::size_t start = 0;;) {
        const std::size_t end = folder.find(L'/', start);
        if (folder.compare(start, end == std::wstring::npos ? std::wstring::npos : end - start, L"..") == 0) {
            return true;
        }
        if (end == std::wstring::npos) {
            return false;
        }
        start = end + 1;
    }
}

}  // namespace

ResourceReferenceKind ResourceReferenceResolver::parseResourceReference(const std::wstring& text,
                                                                        std::vector<std::wstring>& captures,
                                                                        std::wstring& path) const
{
    captures.clear();
    xp::wsmatch match;
    // The three forms begin with different prefixes, so at most one can match and the order of the
    // tests does not affect the result.
    if (xp::regex_match(text, match, tempForm())) {
        path = match[1].str();
        return TempValue;
    }
    if (xp::regex_match(text, match, localForm())) {
        std::wstring folder = match[1].str();
        std::wstring document = match[2].str();
        // Returns before captures and path are filled, so callers see a refused reference exactly
        // as they see ordinary text.
        if (leavesStore(folder, document)) {
            return NotAReference;
        }
        captures = {std::move(folder), std::move(document)};
        path = match[3].str();
        // The expression wants at least one character after "path=", so an empty path here means
        // that the part was absent. The node name of the layout form is judged the same way.
        return path.empty() ? LocalDocument : LocalValue;
    }
    if (xp::regex_match(text, match, layoutForm())) {
        captures = {match[1].str(), match[2].str()};
        path = match[3].str();
        return captures[1].empty() ? LayoutValue : LayoutNodeValue;
    }
    return NotAReference;
}

bool ResourceReferenceResolver::matchResourceReference(const std::wstring& text) const
{
    std::vector<std::wstring> captures;
    std::wstring path;
    return parseResourceReference(text, captures, path) != NotAReference;
}

ResourceReferenceParts ResourceReferenceResolver::splitResourceReference(const std::wstring& text) const
{
    std::vector<std::wstring> captures;
    std::wstring path;
    const ResourceReferenceKind kind = parseResourceReference(text, captures, path);
    // Guards the indexing below: captures is empty for a temp reference and holds module and node
    // for a layout one.
    if (kind != LocalDocument && kind != LocalValue) {
        return {};
    }
    return {captures[0], captures[1], path};
}

const Json::Value* ResourceReferenceResolver::findReferencedValue(const std::wstring& text, std::wstring& path) const
{
    if (!storage_) {
        return nullptr;
    }
    std::vector<std::wstring> captures;
    // A local reference without a path ends in the default branch: it names a whole document, not
    // a value to read. The caller's path may already be changed even when null is returned.
    switch (parseResourceReference(text, captures, path)) {
    case LocalValue:
        return storage::localStoreLoad(*storage_, captures[0], captures[1]);
    case TempValue:
        return &storage_->pendingValue();
    case LayoutValue:
        return storage::localStoreLoad(*storage_, kLayoutFolder, captures[0] + kLayoutExtension);
    case LayoutNodeValue: {
        // The search covers the whole document, and the path is later applied from the node found,
        // not from the document's root.
        const Json::Value* document = storage::localStoreLoad(*storage_, kLayoutFolder, captures[0] + kLayoutExtension);
        return document ? findNamedNode(*document, L"name", captures[1]) : nullptr;
    }
    default:
        return nullptr;
    }
}

std::wstring ResourceReferenceResolver::readResourceReference(const std::wstring& text) const
{
    std::wstring path;
    const Json::Value* value = findReferencedValue(text, path);
    // A missing value and a stored empty string both come back as empty text.
    return value ? storage::getJsonStringAtPath(*value, path, {}) : std::wstring();
}

void ResourceReferenceResolver::writeResourceReference(const std::wstring& text, const std::wstring& value) const
{
    if (!storage_) {
        return;
    }
    std::vector<std::wstring> captures;
    std::wstring path;
    switch (parseResourceReference(text, captures, path)) {
    case LocalValue: {
        Json::Value* document = storage::localStoreLoad(*storage_, captures[0], captures[1]);
        // A document that is JSON null counts as missing, so a write does not start to fill it.
        if (document != nullptr && !document->isNull()) {
            storage::setJsonAtPath(*document, path, value, {});
        }
        break;
    }
    case TempValue:
        // The in-memory document gets no such null test, so the path is set even while it is still
        // null.
        storage::setJsonAtPath(storage_->pendingValue(), path, value, {});
        break;
    default:
        break;
    }
}

const Json::Value* findNamedNode(const Json::Value& node, const std::wstring& key, const std::wstring& value)
{
    // The object test comes first because jsoncpp allows lookup by member name only on objects, or
    // on null.
    if (node.isObject() && storage::getJsonWideString(node, key) == value) {
        return &node;
    }
    // Texts, numbers and other plain values have no members, so the search ends there for that
    // branch.
    if (node.isObject() || node.isArray()) {
        for (const Json::Value& member : node) {
            if (const Json::Value* found = findNamedNode(member, key, value)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace gui::layout
