// The plug-in's declarations of the host objects, called on objects laid out
// the way the host's compiler lays them out: a table pointer at byte 0 and a
// table of plain functions that take the object first. Each function records
// its position, so a declaration that drifts from the host's table shows up as
// a call landing on the wrong position.

#include "gui/framework/HostUi.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace {

using namespace gui::framework;

constexpr std::size_t tableSize = 16;

struct RawHostObject {
    const void* const* table;
    int lastPosition = -1;
    std::array<std::uintptr_t, 3> arguments{};
};

// Called with whatever the declaration passes; on x64 every function takes its
// first four arguments in registers, so unused ones are simply not read.
template <std::size_t Position>
void* rawEntry(RawHostObject* self, std::uintptr_t a, std::uintptr_t b, std::uintptr_t c)
{
    self->lastPosition = static_cast<int>(Position);
    self->arguments = {a, b, c};
    return nullptr;
}

template <std::size_t... Position>
constexpr std::array<const void*, tableSize> makeTable(std::index_sequence<Position...>)
{
    return {reinterpret_cast<const void*>(&rawEntry<Position>)...};
}

const std::array<const void*, tableSize> rawTable = makeTable(std::make_index_sequence<tableSize>{});

template <typename Declared>
struct HostLaidObject {
    RawHostObject raw{rawTable.data()};
    // Handed over as an untyped pointer, as the host hands its objects over.
    Declared& declared()
    {
        void* object = &raw;
        return *static_cast<Declared*>(object);
    }
};

template <typename Declared>
struct PositionCase {
    const char* operation;
    int position;
    std::function<void(Declared&)> call;
};

template <typename Declared>
void expectPositions(const std::vector<PositionCase<Declared>>& cases)
{
    for (const auto& c : cases) {
        HostLaidObject<Declared> object;
        c.call(object.declared());
        EXPECT_EQ(object.raw.lastPosition, c.position) << c.operation;
    }
}

TEST(HostObjectLayout, UserInterfaceObjectOperationsLandOnTheirPositions)
{
    expectPositions<HostDialogContext>({
        {"values", 1, [](HostDialogContext& h) { (void)h.values(); }},
        {"features", 1, [](HostDialogContext& h) { (void)h.features(); }},
        {"wordings", 2, [](HostDialogContext& h) { (void)h.wordings(); }},
        {"wording", 2, [](HostDialogContext& h) { (void)h.wording(); }},
        {"limits", 3, [](HostDialogContext& h) { (void)h.limits(); }},
        {"windowOptions", 4, [](HostDialogContext& h) { (void)h.windowOptions(); }},
        {"pluginScreens", 5, [](HostDialogContext& h) { (void)h.pluginScreens(); }},
    });
}

TEST(HostObjectLayout, ValueTableOperationsLandOnTheirPositions)
{
    expectPositions<HostValueTable>({
        {"findItem", 0, [](HostValueTable& t) { (void)t.findItem(L"k"); }},
        {"releaseItem", 1, [](HostValueTable& t) { t.releaseItem(nullptr); }},
        {"setValues", 2, [](HostValueTable& t) { t.setValues(L"{}"); }},
        {"resetItem", 3, [](HostValueTable& t) { t.resetItem(L"k"); }},
        {"resetItems", 4, [](HostValueTable& t) { t.resetItems(L"[]"); }},
        {"stampText", 5, [](HostValueTable& t) { (void)t.stampText(); }},
        {"getValue", 6, [](HostValueTable& t) { (void)t.getValue(L"k"); }},
        {"valueText", 6, [](HostValueTable& t) { (void)t.valueText(L"k"); }},
        {"updateAll", 7, [](HostValueTable& t) { (void)t.updateAll(1); }},
        {"firstNameList", 8, [](HostValueTable& t) { (void)t.firstNameList(); }},
        {"secondNameList", 9, [](HostValueTable& t) { (void)t.secondNameList(); }},
        {"releaseValue", 11, [](HostValueTable& t) { t.releaseValue(nullptr); }},
        {"freeText", 11, [](HostValueTable& t) { t.freeText(nullptr); }},
        {"setValue", 15, [](HostValueTable& t) { (void)t.setValue(L"k", L"v", 0); }},
    });
}

TEST(HostObjectLayout, WordingLimitAndScreenOperationsLandOnTheirPositions)
{
    expectPositions<HostWordingTable>({
        {"lookup", 1, [](HostWordingTable& w) { (void)w.lookup(L"k", 0); }},
        {"text(key, mode)", 1, [](HostWordingTable& w) { (void)w.text(L"k", 0); }},
        {"lookupChoice", 2, [](HostWordingTable& w) { (void)w.lookupChoice(L"s", L"k", 0); }},
        {"text(section, key, mode)", 2, [](HostWordingTable& w) { (void)w.text(L"s", L"k", 0); }},
        {"language", 3, [](HostWordingTable& w) { (void)w.language(); }},
        {"alternateLanguage", 4, [](HostWordingTable& w) { (void)w.alternateLanguage(); }},
    });
    expectPositions<HostLimits>({
        {"limitKey", 0, [](HostLimits& l) { (void)l.limitKey(); }},
        {"computeLimits", 1,
         [](HostLimits& l) {
             SizeLimits out{};
             (void)l.computeLimits(&out, nullptr, L"f", 0, 0xFFFF, 0xFFFF);
         }},
    });
    expectPositions<HostPluginScreens>({
        {"beginPlugin", 0, [](HostPluginScreens& s) { (void)s.beginPlugin(L"p"); }},
        {"showPluginScreen", 1, [](HostPluginScreens& s) { (void)s.showPluginScreen(L"p", L"", nullptr, nullptr, 0); }},
        {"endPlugin", 2, [](HostPluginScreens& s) { (void)s.endPlugin(L"p"); }},
    });
}

TEST(HostObjectLayout, ArgumentsReachTheHostInOrderAfterTheObject)
{
    const wchar_t* key = L"key";
    const wchar_t* value = L"value";
    HostLaidObject<HostValueTable> values;
    (void)values.declared().setValue(key, value, 0);
    EXPECT_EQ(values.raw.arguments[0], reinterpret_cast<std::uintptr_t>(key));
    EXPECT_EQ(values.raw.arguments[1], reinterpret_cast<std::uintptr_t>(value));
    // A 32-bit argument leaves the upper half of its register undefined.
    EXPECT_EQ(static_cast<std::uint32_t>(values.raw.arguments[2]), 0u);

    HostLaidObject<HostWordingTable> wordings;
    (void)wordings.declared().text(L"section", key, 2);
    EXPECT_EQ(wordings.raw.arguments[1], reinterpret_cast<std::uintptr_t>(key));
    EXPECT_EQ(static_cast<std::uint32_t>(wordings.raw.arguments[2]), 2u);
}

}  // namespace
