/*
 * Reads the position documents of the read-only store and merges them into one table. The index
 * has to be read first, since it supplies the two document names that the table loading then uses.
 * The model's document is put in the table before the common one, and that order gives the model
 * precedence. Each document is read under its own catch, so a failure in one does not cost the
 * entries of the other. The find functions work on the finished collections and do no reading.
 */
#include "gui/layout/UiPositionFile.h"

#include "plugin/JsonStoreAccess.h"
#include "storage/LocalStorageReadOnly.h"
#include "storage/TextUtils.h"

namespace gui::layout {

namespace {

// The position document of the name in the positions folder, or null.
const Json::Value* loadPositionDocument(storage::LocalStorage& store, const std::wstring& name)
{
    // A store without a read-only part is treated like a missing document.
    return store.readOnly() ? store.readOnly()->load(uiPositionFolder(), name) : nullptr;
}

// The three collections of the named document; all empty when it is
// missing.
UiPositions readDocumentPositions(storage::LocalStorage& store, const std::wstring& name)
{
    UiPositions positions;
    if (const Json::Value* document = loadPositionDocument(store, name)) {
        positions.featurePositions = readFeaturePositions(*document);
        positions.substituteParents = readSubstituteParentUi(*document);
        positions.hiddenUiNames = readNoneDisplayUi(*document);
    }
    return positions;
}

}  // namespace

std::wstring uiPositionFolder()
{
    return L"gui/uiposition/";
}

void readUiPositionHeader(UiPositionTable& table, storage::LocalStorage& store, const std::wstring& modelName)
{
    try {
        const Json::Value* index = loadPositionDocument(store, L"uiposition.json");
        if (!index) {
            return;
        }
        // The common name is stored before the model is looked up, so a failure in that lookup
        // does not lose it.
        table.commonName = readCommonName(*index);
        // One "%" step takes the whole name as one member, dots and all.
        table.modelDocumentName =
            modelName.empty() ? std::wstring() : storage::getJsonStringAtPath(*index, L".model.%", {modelName});
    } catch (...) {
        // What was read stays.
    }
}

// Needs the names that readUiPositionHeader put in the table.
void loadUiPositionTable(UiPositionTable& table, storage::LocalStorage& store)
{
    try {
        // When the model has no document, the collections already in the table are left alone and
        // the common entries are added to them.
        if (loadPositionDocument(store, table.modelDocumentName)) {
            UiPositions model = readDocumentPositions(store, table.modelDocumentName);
            table.featurePositions = std::move(model.featurePositions);
            table.substituteParents = std::move(model.substituteParents);
            table.hiddenUiNames = std::move(model.hiddenUiNames);
        }
    } catch (...) {
        // Whatever the collections held goes too, so after a failure the table has the common
        // entries only.
        table.featurePositions.clear();
        table.substituteParents.clear();
        table.hiddenUiNames.clear();
    }
    // Read into a local first, so that a failure here cannot disturb the model's entries.
    UiPositions common;
    try {
        common = readDocumentPositions(store, table.commonName);
    } catch (...) {
        common = UiPositions();
    }
    // insert keeps an entry that is there: the model's.
    table.featurePositions.insert(common.featurePositions.begin(), common.featurePositions.end());
    // With A to X from the model, and A to Y and B to Z from the common document, the result is A
    // to X and B to Z.
    table.substituteParents.insert(common.substituteParents.begin(), common.substituteParents.end());
    table.hiddenUiNames.insert(table.hiddenUiNames.end(), common.hiddenUiNames.begin(), common.hiddenUiNames.end());
}

UiPositions readUiPositions(storage::LocalStorage& store, const std::wstring& modelName)
{
    UiPositionTable table;
    readUiPositionHeader(table, store, modelName);
    loadUiPositionTable(table, store);
    return UiPositions{std::move(table.featurePositions), std::move(table.substituteParents),
                       std::move(table.hiddenUiNames)};
}

FeaturePositions readFeaturePositions(const Json::Value& document)
{
    FeaturePositions positions;
    const Json::Value* members = storage::findJsonMember(document, L"feature_position");
    // getMemberNames may only be called on an object or a null, so other types are turned away
    // first.
    if (!members || !members->isObject()) {
        return positions;
    }
    for (const std::string& name : members->getMemberNames()) {
        // The member is taken by its whole name before the path is applied, so dots in a setting
        // key do not split it.
        positions.emplace(storage::utf8ToWide(name), plugin::getJsonStringArrayAtPath((*members)[name], L".", {}));
    }
    return positions;
}

SubstituteParents readSubstituteParentUi(const Json::Value& document)
{
    SubstituteParents parents;
    const Json::Value* members = storage::findJsonMember(document, L"substitute_parent_ui");
    if (!members || !members->isObject()) {
        return parents;
    }
    for (const std::string& name : members->getMemberNames()) {
        const Json::Value& parent = (*members)[name];
        // A parent that is not text is kept as an empty name. The entry still counts: it hides a
        // common entry of the same name, and findSubstituteParent answers the empty name for it.
        parents.emplace(storage::utf8ToWide(name),
                        parent.isString() ? storage::utf8ToWide(parent.asString()) : std::wstring());
    }
    return parents;
}

std::vector<std::wstring> readNoneDisplayUi(const Json::Value& document)
{
    return plugin::getJsonStringArrayAtPath(document, L".none_display_ui", {});
}

std::wstring readCommonName(const Json::Value& index)
{
    const Json::Value* common = storage::findJsonMember(index, L"common");
    // The type is checked because asString would also turn a number into text: 5 would become the
    // document name "5".
    return common && common->isString() ? storage::utf8ToWide(common->asString()) : std::wstring();
}

std::vector<std::wstring> findFeaturePosition(const UiPositions& positions, const std::wstring& key)
{
    const auto found = positions.featurePositions.find(key);
    return found != positions.featurePositions.end() ? found->second : std::vector<std::wstring>();
}

std::wstring findSubstituteParent(const UiPositions& positions, const std::wstring& name)
{
    // One step only: with A to B and B to C, the answer for A is B.
    const auto found = positions.substituteParents.find(name);
    return found != positions.substituteParents.end() ? found->second : name;
}

}  // namespace gui::layout
