#pragma once
// Display texts of the values a control shows, through the host's wording
// table, with the key itself as the last fallback: a value the host has no
// text for shows as it is.

#include "gui/framework/HostUi.h"

#include <cstdint>
#include <string>

namespace gui::framework {

class WordingAdapter {
public:
    // The source is not owned; it may be null (every text is then the key).
    explicit WordingAdapter(UiHost* source) noexcept : source_(source) {}
    virtual ~WordingAdapter() = default;

    // The text of the value (key) of the choice setting (section); else the
    // plain text of the key; else the key.
    [[nodiscard]] virtual std::wstring translate(const std::wstring& section, const std::wstring& key,
                                                 std::uint32_t mode);
    // The plain text of the key; else the key.
    [[nodiscard]] virtual std::wstring translate(const std::wstring& key, std::uint32_t mode);

private:
    // Asked anew on every call: the host may hand out another table.
    [[nodiscard]] HostWordingTable* table() const;

    UiHost* source_;
};

}  // namespace gui::framework
