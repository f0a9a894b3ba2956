#pragma once
// The English texts the stand-in host shows for the wording keys the
// plug-in's dialogs look up: dialog titles, captions of the settings and
// controls (by their layout node names), the texts of a setting's choices,
// warnings and questions, and the balloon tips' wordings. One table in
// HostWordings.cpp; a layout that names a node the table does not know gets
// the key itself as its text, so add a line there for each new node.

#include "WordingTableStandin.h"

#include <string>
#include <vector>

namespace standin {

struct HostWording {
    const wchar_t* key;
    const wchar_t* text;
};

// The text of one value of a choice setting (HostWordingTable::lookupChoice).
struct HostChoiceWording {
    const wchar_t* setting;
    const wchar_t* value;
    const wchar_t* text;
};

[[nodiscard]] const std::vector<HostWording>& hostWordings();
[[nodiscard]] const std::vector<HostChoiceWording>& hostChoiceWordings();

// Loads both tables into the wording table and sets the languages ("en").
void loadHostWordings(WordingTableStandin& table);

}  // namespace standin
