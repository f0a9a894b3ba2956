/*
 * Checks how shared presets live in printer data: each is a binary value under shared_shortcut,
 * read into a cached document by load and written back by save. The tests change the document that
 * load points to and then compare the bytes the printer really holds, so a refused save shows as
 * unchanged data. The printer and the two users, admin_ and user_, come from the common fixture;
 * the user's rights decide whether a stored preset may be written or removed.
 */
#include "gui/shortcut/PrinterDataShortcutStorage.h"

#include "PresetTestSupport.h"
#include "support/JsonDocuments.h"

#include <gtest/gtest.h>

using namespace gui::shortcut;
using namespace presettest;

namespace {

const std::string kTeamText = R"({"name":"Team","settings":{"duplex":"on"}})";

class SharedStorageTest : public PresetStoresTest {};

// Answers every deletion with success and counts the calls.
int acceptedDeletions = 0;
DWORD acceptDeletion(HANDLE, const wchar_t*, const wchar_t*)
{
    ++acceptedDeletions;
    return ERROR_SUCCESS;
}

// Printer data on a printer object whose printer cannot be opened: every
// write through it fails in the spooler.
struct UnopenablePrinterData {
    // Declared before data, whose initialiser takes its address.
    storage::SpoolerPrinterHandle printer{L"StampSheet Preset Test Printer (not installed)", 0};
    std::shared_ptr<storage::PrinterDataStorage> data =
        std::make_shared<storage::PrinterDataStorage>(&printer, nullptr, storage::kPrinterDriverDataKey);
};

}  // namespace

TEST_F(SharedStorageTest, PresetsAreBinaryValuesOfThePrinterData)
{
    auto store = shared(admin_);
    EXPECT_EQ(store->kind, eSHARED);
    EXPECT_FALSE(store->exists(L"Team"));
    *store->load(L"Team") = jsontest::parse(kTeamText);
    ASSERT_TRUE(store->save(L"Team"));
    // Save writes the compact form of the document, not the text it was parsed from, so the
    // expected bytes go through compact as well.
    EXPECT_EQ(printer_.read(L"shared_shortcut::Team"), bytesOf(compact(jsontest::parse(kTeamText))));
    EXPECT_TRUE(store->exists(L"Team"));

    // A fresh store reads it back.
    EXPECT_EQ((*shared(user_)->load(L"Team"))["settings"]["duplex"].asString(), "on");
}

TEST_F(SharedStorageTest, AUserWhoIsNoAdministratorOnlyReads)
{
    printer_.write(L"shared_shortcut::Team", kTeamText);
    auto store = shared(user_);
    (*store->load(L"Team"))["name"] = "changed";
    *store->load(L"New") = jsontest::parse(kTeamText);
    // Both loads above gave a document that could be changed; only save checks the rights,
    // separately for a stored name and a new one.
    EXPECT_FALSE(store->save(L"Team"));
    EXPECT_FALSE(store->save(L"New"));
    EXPECT_FALSE(store->remove(L"Team"));
    EXPECT_EQ(printer_.read(L"shared_shortcut::Team"), bytesOf(kTeamText));
    EXPECT_FALSE(printer_.read(L"shared_shortcut::New").has_value());

    // A name that is not stored is still asked of the spooler, whose answer
    // is the result.
    acceptedDeletions = 0;
    const storage::PrinterDataDeleter previous = storage::setPrinterDataDeleter(&acceptDeletion);
    // With the accepting deleter in place the same call succeeds that fails further down with the
    // previous one, so the result is the deleter's and not the store's own guess.
    EXPECT_TRUE(store->remove(L"Missing"));
    storage::setPrinterDataDeleter(previous);
    EXPECT_EQ(acceptedDeletions, 1);
    EXPECT_FALSE(store->remove(L"Missing")) << "the spooler finds no such value";
}

TEST_F(SharedStorageTest, AnAdministratorRemovesThePresetAndItsCachedDocument)
{
    printer_.write(L"shared_shortcut::Team", kTeamText);
    auto store = shared(admin_);
    // This load fills the cache. Without it, the null document after the removal would not prove
    // that the cached one went too.
    ASSERT_FALSE(store->load(L"Team")->isNull());
    EXPECT_TRUE(store->remove(L"Team"));
    EXPECT_FALSE(printer_.read(L"shared_shortcut::Team").has_value());
    EXPECT_TRUE(store->load(L"Team")->isNull());
}

TEST_F(SharedStorageTest, AFailedWriteIsTriedOnceMoreThroughThePrinterOpenedForAdministration)
{
    UnopenablePrinterData broken;
    // The first write goes through broken.data and fails; kPrinter names the printer that is
    // opened for the second try, which is why the value turns up in printer_.
    auto store = createSharedShortcutStorage(admin_, broken.data, kPrinter);
    *store->load(L"Retried") = jsontest::parse(kTeamText);
    EXPECT_TRUE(store->save(L"Retried"));
    EXPECT_EQ(printer_.read(L"shared_shortcut::Retried"), bytesOf(compact(jsontest::parse(kTeamText))));

    // No second try without a printer name, nor for any value name but the
    // shared presets' own.
    auto nameless = createSharedShortcutStorage(admin_, broken.data, L"");
    *nameless->load(L"Nameless") = jsontest::parse(kTeamText);
    EXPECT_FALSE(nameless->save(L"Nameless"));
    PrinterDataShortcutStorage factoryValue(eSHARED, admin_, broken.data, kPrinter, kFactoryShortcutValue);
    *factoryValue.load(L"Factory") = jsontest::parse(kTeamText);
    EXPECT_FALSE(factoryValue.save(L"Factory"));
    EXPECT_FALSE(printer_.read(L"shared_shortcut::Nameless").has_value());
    EXPECT_FALSE(printer_.read(L"factory_shortcut::Factory").has_value());
}

TEST_F(SharedStorageTest, NoPrinterDataStoreFindsAndWritesNothing)
{
    auto store = createSharedShortcutStorage(admin_, nullptr, kPrinter);
    EXPECT_FALSE(store->exists(L"Team"));
    // Load gives a usable document even with no printer data behind it, so callers can write
    // through the pointer without a check; the change just never gets stored.
    ASSERT_NE(store->load(L"Team"), nullptr);
    *store->load(L"Team") = jsontest::parse(kTeamText);
    EXPECT_FALSE(store->save(L"Team"));
    EXPECT_FALSE(store->remove(L"Team"));
    EXPECT_FALSE(printer_.read(L"shared_shortcut::Team").has_value());
}

TEST_F(SharedStorageTest, ADamagedPresetStaysAsItIs)
{
    const std::string damaged = R"({"name":"Team",)";
    printer_.write(L"shared_shortcut::Team", damaged);
    auto store = shared(admin_);
    (*store->load(L"Team"))["name"] = "changed";
    // Changing the document does not clear the damage mark, and save refuses while it is set, so
    // the unreadable text is not replaced by a document holding only the new name.
    EXPECT_TRUE(store->isDamaged(L"Team"));
    EXPECT_FALSE(store->save(L"Team"));
    EXPECT_EQ(printer_.read(L"shared_shortcut::Team"), bytesOf(damaged));
}
