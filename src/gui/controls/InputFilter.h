#pragma once
// Which characters an edit box takes: a character class chosen by a word,
// plus single characters always accepted and always refused. A filter
// text is the class word, then optionally ";" and a comma-separated
// list of tokens "0x2D" (accept U+002D as well) and "^0x30" (refuse U+0030).
// No window involved.

#include <cstdint>
#include <string>
#include <vector>

namespace gui::controls {

enum class InputClass : std::uint32_t {
    any = 0,             // any other word: every character
    alphabet = 1,        // "alphabet": ASCII letters
    numeric = 2,         // "numeric": ASCII digits
    alphanumeric = 3,    // "alphanumeric": ASCII letters and digits
    printableAscii = 4,  // "printableascii": ASCII without control characters
    validPjl = 5,        // "validpjl": no double quote, no control character but TAB
};

// The class a word names; exact and case-sensitive, InputClass::any for any
// other word.
[[nodiscard]] InputClass inputClassOf(const std::wstring& word);

class InputFilter {
public:
    // The first part of the filter text replaces the class; its tokens are
    // added to the two lists, which only ever grow. A token that does not
    // read as a hexadecimal number adds the character 0; tokens without the
    // "0x" or "^0x" prefix are ignored.
    void addFilterText(const std::wstring& filterText);

    // A character in the refused list, or neither in the accepted list nor
    // in the class.
    [[nodiscard]] bool refuses(wchar_t c) const;

    [[nodiscard]] InputClass inputClass() const noexcept { return inputClass_; }
    [[nodiscard]] const std::vector<wchar_t>& allowedExtra() const noexcept { return allowedExtra_; }
    [[nodiscard]] const std::vector<wchar_t>& refusedExtra() const noexcept { return refusedExtra_; }

private:
    InputClass inputClass_ = InputClass::any;
    std::vector<wchar_t> allowedExtra_;
    std::vector<wchar_t> refusedExtra_;
};

}  // namespace gui::controls
