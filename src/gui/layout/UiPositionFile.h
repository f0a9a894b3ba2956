#pragma once
// Where the driver's dialogs place each setting, for the balloon messages
// that name another setting: "gui/uiposition/uiposition.json" of the
// read-only store names a common position document ("common") and one per
// printer model ("model": {model name: document name}). A position document
// gives
//   "feature_position"      setting key -> the names of the UI elements on
//                           the way to its control, outermost first;
//   "substitute_parent_ui"  UI element name -> the element that stands for
//                           it as a parent;
//   "none_display_ui"       names of UI elements that are not shown.
// The model's document wins over the common one key by key; the hidden
// names of both are kept (a name in both is listed twice).
//
// A model name is one member name of "model", whatever it holds: "X 2.0" is
// the member "X 2.0", not "X 2" and then "0". Reading never throws and shows
// nothing; what cannot be read is left out.

#include "storage/LocalStorage.h"

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

namespace gui::layout {

using FeaturePositions = std::map<std::wstring, std::vector<std::wstring>>;
using SubstituteParents = std::map<std::wstring, std::wstring>;

struct UiPositionTable {
    std::wstring commonName;
    std::wstring modelDocumentName;
    FeaturePositions featurePositions;
    SubstituteParents substituteParents;
    std::vector<std::wstring> hiddenUiNames;
};

// What a balloon coordinator keeps of a table.
struct UiPositions {
    FeaturePositions featurePositions;
    SubstituteParents substituteParents;
    std::vector<std::wstring> hiddenUiNames;
};

// "gui/uiposition/".
[[nodiscard]] std::wstring uiPositionFolder();

// The two document names of the index; both stay empty without it, the
// model's when the model name is empty or has no entry.
void readUiPositionHeader(UiPositionTable& table, storage::LocalStorage& store, const std::wstring& modelName);
// The three collections of the model document, merged with the common
// document's.
void loadUiPositionTable(UiPositionTable& table, storage::LocalStorage& store);
// Header and table for the model, as a balloon keeps them.
[[nodiscard]] UiPositions readUiPositions(storage::LocalStorage& store, const std::wstring& modelName);

// One collection of one position document; empty when it has none.
[[nodiscard]] FeaturePositions readFeaturePositions(const Json::Value& document);
[[nodiscard]] SubstituteParents readSubstituteParentUi(const Json::Value& document);
[[nodiscard]] std::vector<std::wstring> readNoneDisplayUi(const Json::Value& document);
// The index's "common" text; empty when it is none.
[[nodiscard]] std::wstring readCommonName(const Json::Value& index);

// Exact lookups: the key's path (empty when it has none); the name's
// substitute parent (the name itself when it has none).
[[nodiscard]] std::vector<std::wstring> findFeaturePosition(const UiPositions& positions, const std::wstring& key);
[[nodiscard]] std::wstring findSubstituteParent(const UiPositions& positions, const std::wstring& name);

}  // namespace gui::layout
