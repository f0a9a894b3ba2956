#pragma once
// The host's value table of one dialog: settings kept in a map, each a value
// alone or a full item with a record. Tests load the settings, then read back
// values, recorded calls and what the plug-in still holds.

#include "CallLog.h"

#include "gui/framework/HostUi.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace standin {

// A constraint chain as the host lays it out (CONS records, each with its
// COND records): one alternative per entry.
struct ConditionDescription {
    std::wstring key;
    std::wstring value;
    std::wstring op = L"==";
    std::uint8_t skip = 0;
};
struct ConstraintDescription {
    std::uint32_t active = 1;
    std::vector<ConditionDescription> conditions;
};
using ConstraintChain = std::vector<ConstraintDescription>;

// The kinds whose record the stand-in builds for every record it hands out.
struct StringKind {
    std::uint32_t minimum = 0;
    std::uint32_t maximum = 0;
    std::wstring filter;
    std::uint32_t option = 0;
    std::uint32_t limitsApply = 1;
};
struct RangeKind {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t third = 0;
};
struct Choice {
    Choice(const wchar_t* choiceName) : name(choiceName) {}
    Choice(std::wstring choiceName, std::uint32_t isConstrained, std::uint32_t isLocked)
        : name(std::move(choiceName)), constrained(isConstrained), locked(isLocked)
    {
    }
    Choice& constrainedBy(ConstraintChain chain) { return constraints = std::move(chain), *this; }
    Choice& shownAs(std::wstring text) { return displayText = std::move(text), *this; }

    std::wstring name;
    std::wstring displayText;  // the record's display text; empty: the name
    std::uint32_t constrained = 0;
    std::uint32_t locked = 0;
    ConstraintChain constraints = {};
};
struct PickOneKind {
    std::vector<Choice> choices;
};
struct TableKind {
    std::int32_t number1 = 0;
    std::int32_t number2 = 0;
    std::wstring columns;  // the column definition, one row text ("name:size")
};
using ItemKind = std::variant<std::monostate, StringKind, RangeKind, PickOneKind, TableKind>;

struct ItemDescription {
    std::optional<std::wstring> value;  // nullopt: the record's value text is null
    std::wstring defaultValue;
    std::wstring type = L"string";
    std::uint32_t grayed = 0;
    std::uint32_t hostValueWins = 0;
    std::uint32_t hidden = 0;
    std::uint32_t readOnly = 0;
    const void* kindRecord = nullptr;  // the test's; handed out as it is, unless kind is set
    ItemKind kind;                     // built anew for every record handed out
    ConstraintChain constraints = {};  // likewise
    // The host evaluates the chains of the item and of its choices against
    // its current values for every record it hands out, as it does for a
    // plug-in's settings: an alternative holds when each of its conditions
    // that is not skipped holds (a key the host does not know fails it;
    // "==" and "!=" compare exactly, any other operator holds); the record
    // is grayed, or the choice constrained, while any alternative holds, on
    // top of the flags given. Otherwise the chains are handed out with the
    // flags as given.
    bool evaluateChains = false;

    // For one-line descriptions: stringItem(L"abc", {1, 8}).grayedBy(1).
    ItemDescription& grayedBy(std::uint32_t flag) { return grayed = flag, *this; }
    ItemDescription& hiddenBy(std::uint32_t flag) { return hidden = flag, *this; }
    ItemDescription& readOnlyBy(std::uint32_t flag) { return readOnly = flag, *this; }
    ItemDescription& hostWinsBy(std::uint32_t flag) { return hostValueWins = flag, *this; }
    ItemDescription& withDefault(std::wstring text) { return defaultValue = std::move(text), *this; }
    ItemDescription& constrainedBy(ConstraintChain chain) { return constraints = std::move(chain), *this; }
    ItemDescription& chainsEvaluated() { return evaluateChains = true, *this; }
};

// Items of the four kinds with their records; the type word follows the kind.
[[nodiscard]] ItemDescription stringItem(std::optional<std::wstring> value, StringKind kind = {});
[[nodiscard]] ItemDescription rangeItem(std::wstring value, RangeKind kind);
[[nodiscard]] ItemDescription pickOneItem(std::wstring value, std::vector<Choice> choices);
[[nodiscard]] ItemDescription tableItem(std::wstring value, TableKind kind = {});

// Called with a setting's key and description each time its record is
// asked for, before the record is made, so that the host can bring the
// description up to date first (a plug-in's setting whose choices change).
// What it changes stays. A refresher that throws leaves the description as
// it was.
using ItemRefresher = std::function<void(const std::wstring& key, ItemDescription& described)>;

class ValueTableStandin final : public gui::framework::HostValueTable {
public:
    explicit ValueTableStandin(CallLog& log) : log_(log) {}
    ValueTableStandin(const ValueTableStandin&) = delete;
    ValueTableStandin& operator=(const ValueTableStandin&) = delete;
    ~ValueTableStandin();

    //--- loading
    // A setting with an item record (findItem finds it).
    void addItem(const std::wstring& key, ItemDescription described);
    // A setting the host knows only by its value (findItem does not find it).
    void addValue(const std::wstring& key, std::wstring value);
    // The description of a setting added by addItem, to change it between
    // calls (records handed out before keep what they had). Throws
    // std::out_of_range for a key without an item.
    [[nodiscard]] ItemDescription& item(const std::wstring& key);
    // Whether the key was added by addItem.
    [[nodiscard]] bool hasItem(const std::wstring& key) const;
    void setStamp(std::optional<std::wstring> stamp) { stamp_ = std::move(stamp); }
    void setNameLists(const std::vector<std::wstring>& first, const std::vector<std::wstring>& second);
    void setUpdateAllResult(std::int32_t result) noexcept { updateAllResult_ = result; }
    void setItemRefresher(ItemRefresher refresher) { refresher_ = std::move(refresher); }

    //--- checking
    // The current value of a setting; nullopt for an unknown key or a null value.
    [[nodiscard]] std::optional<std::wstring> value(const std::wstring& key) const;
    // Records and value texts handed out and not yet given back.
    [[nodiscard]] std::size_t outstandingItems() const noexcept { return items_.size(); }
    [[nodiscard]] std::size_t outstandingTexts() const noexcept { return texts_.size(); }
    // Releases of something never handed out or already given back.
    [[nodiscard]] std::size_t badReleases() const noexcept { return badReleases_; }
    // Nothing handed out is still held, and nothing was given back twice.
    [[nodiscard]] bool allGivenBack() const noexcept { return items_.empty() && texts_.empty() && badReleases_ == 0; }

    //--- the host's operations
    gui::framework::HostItem* findItem(const wchar_t* key) override;
    void releaseItem(gui::framework::HostItem* item) override;
    void setValues(const wchar_t* values) override;
    void resetItem(const wchar_t* key) override;
    void resetItems(const wchar_t* keys) override;
    const wchar_t* stampText() override;
    const wchar_t* getValue(const wchar_t* key) override;
    std::int32_t updateAll(gui::framework::HostBool flag) override;
    const gui::framework::HostNameRecord* firstNameList() override;
    const gui::framework::HostNameRecord* secondNameList() override;
    void reserved10() override { log_.add(L"reserved10"); }
    void releaseValue(const wchar_t* text) override;
    void reserved12() override { log_.add(L"reserved12"); }
    void reserved13() override { log_.add(L"reserved13"); }
    void reserved14() override { log_.add(L"reserved14"); }
    gui::framework::HostBool setValue(const wchar_t* key, const wchar_t* value, std::uint32_t reserved) override;

private:
    struct Setting {
        bool hasItem = false;
        ItemDescription item;  // only value is used when hasItem is false
    };
    // A record handed out: a snapshot of the setting when it was found, with
    // the texts it points to.
    struct IssuedItem {
        gui::framework::HostItem record{};
        std::wstring name, value, defaultValue, type;
        gui::framework::HostStringKind stringKind{};
        gui::framework::HostRangeKind rangeKind{};
        gui::framework::HostTableKind tableKind{};
        std::vector<gui::framework::HostChoice> choices;
        std::vector<std::wstring> texts;  // filter, choice names
        // Stable addresses: records point at each other and at their texts.
        std::deque<gui::framework::HostConstraint> constraints;
        std::deque<gui::framework::HostCondition> conditions;
        std::deque<std::wstring> conditionTexts;
    };
    struct NameList {
        std::vector<std::wstring> names;
        std::vector<gui::framework::HostNameRecord> records;
    };

    bool store(const std::wstring& key, const std::wstring& value);
    void reset(const std::wstring& key);
    static void fill(NameList& list, const std::vector<std::wstring>& names);
    // The first record of the chain, or null for an empty one. With
    // evaluate, each alternative's flag is worked out from the values;
    // holds tells whether any of them holds.
    const gui::framework::HostConstraint* buildChain(IssuedItem& issued, const ConstraintChain& chain, bool evaluate,
                                                     bool& holds) const;
    void buildKind(IssuedItem& issued, const ItemDescription& described) const;
    [[nodiscard]] bool holdsNow(const ConstraintDescription& alternative) const;

    CallLog& log_;
    std::map<std::wstring, Setting> settings_;
    std::map<const gui::framework::HostItem*, std::unique_ptr<IssuedItem>> items_;
    std::map<const wchar_t*, std::unique_ptr<wchar_t[]>> texts_;
    std::size_t badReleases_ = 0;
    std::optional<std::wstring> stamp_;
    NameList firstNames_, secondNames_;
    std::int32_t updateAllResult_ = 0;
    ItemRefresher refresher_;
};

}  // namespace standin
