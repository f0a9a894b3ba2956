#pragma once
// The host's wording table: display texts by key and by (choice setting,
// value), and the two language texts. The mode argument is recorded but does
// not choose a text.

#include "CallLog.h"

#include "gui/framework/HostUi.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace standin {

class WordingTableStandin final : public gui::framework::HostWordingTable {
public:
    explicit WordingTableStandin(CallLog& log) : log_(log) {}
    WordingTableStandin(const WordingTableStandin&) = delete;
    WordingTableStandin& operator=(const WordingTableStandin&) = delete;

    void addText(const std::wstring& key, std::wstring text) { texts_[key] = std::move(text); }
    void addChoiceText(const std::wstring& section, const std::wstring& key, std::wstring text)
    {
        choiceTexts_[{section, key}] = std::move(text);
    }
    void setLanguages(std::optional<std::wstring> language, std::optional<std::wstring> alternate)
    {
        language_ = std::move(language);
        alternateLanguage_ = std::move(alternate);
    }
    // Hosts answer a key they have no text for with null or with the empty
    // text; null unless told otherwise.
    void answerMissingWithEmpty(bool empty) noexcept { missingEmpty_ = empty; }

    void reserved0() override { log_.add(L"wording.reserved0"); }
    const wchar_t* lookup(const wchar_t* key, std::uint32_t mode) override;
    const wchar_t* lookupChoice(const wchar_t* section, const wchar_t* key, std::uint32_t mode) override;
    const wchar_t* language() override;
    const wchar_t* alternateLanguage() override;

private:
    const wchar_t* missing() const noexcept { return missingEmpty_ ? L"" : nullptr; }

    CallLog& log_;
    std::map<std::wstring, std::wstring> texts_;
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> choiceTexts_;
    std::optional<std::wstring> language_, alternateLanguage_;
    bool missingEmpty_ = false;
};

}  // namespace standin
