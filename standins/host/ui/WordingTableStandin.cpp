/*
 * Answers each query from strings stored in the table and logs the call first, so a lookup that
 * finds nothing is recorded too. A returned pointer refers into the stored string and holds until
 * that text is replaced or the table is destroyed.
 */
#include "WordingTableStandin.h"

namespace standin {

const wchar_t* WordingTableStandin::lookup(const wchar_t* key, std::uint32_t mode)
{
    log_.add(L"lookup", {argument(key), argument(std::uint64_t{mode})});
    // A null key skips the search, because a std::wstring must not be built from null.
    auto found = key ? texts_.find(key) : texts_.end();
    return found == texts_.end() ? missing() : found->second.c_str();
}

const wchar_t* WordingTableStandin::lookupChoice(const wchar_t* section, const wchar_t* key, std::uint32_t mode)
{
    log_.add(L"lookupChoice", {argument(section), argument(key), argument(std::uint64_t{mode})});
    auto found = section && key ? choiceTexts_.find({section, key}) : choiceTexts_.end();
    return found == choiceTexts_.end() ? missing() : found->second.c_str();
}

const wchar_t* WordingTableStandin::language()
{
    log_.add(L"language");
    // An unset language gives null even when missing() would answer with empty text.
    return language_ ? language_->c_str() : nullptr;
}

const wchar_t* WordingTableStandin::alternateLanguage()
{
    log_.add(L"alternateLanguage");
    return alternateLanguage_ ? alternateLanguage_->c_str() : nullptr;
}

}  // namespace standin
