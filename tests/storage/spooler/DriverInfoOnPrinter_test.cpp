// DriverInfo, the printer's folder name and the user registry store as the
// hook object opens them at start-up, on the test printer and on a printer
// that does not exist.

#include "storage/DriverInfo.h"

#include "SpoolerTestSupport.h"
#include "storage/SpoolerPrinterHandle.h"
#include "storage/StoreLocations.h"
#include "storage/UserRegistoryStorage.h"
#include "support/TestRegistry.h"

#include <gtest/gtest.h>

using namespace storage;
using namespace spooler_test;
using testing_support::kTestDriverName;
using testing_support::kTestPrinterName;

namespace {

const std::wstring kDriverData = kPrinterDriverDataKey;

// Puts a printer-data value of the test printer back as it was. The spooler
// under test cannot delete values, so one that was missing comes back as a
// value of no bytes, which every reader takes as missing.
class RestoredPrinterValue {
public:
    // Members are initialised in declaration order, so old_ reads through printer_ and name_ once
    // both are set; it must use name_, since the parameter has been moved from. The body asks
    // separately for the type, so that the old bytes go back under their old registry type.
    RestoredPrinterValue(HANDLE printer, std::wstring name)
        : printer_(printer), name_(std::move(name)), old_(rawRead(printer_, kDriverData, name_))
    {
        DWORD size = 0;
        GetPrinterDataExW(printer_, kDriverData.c_str(), name_.c_str(), &type_, nullptr, 0, &size);
    }
    // The handle is borrowed and must still be open here. In the tests below it belongs to the
    // fixture, which outlives the locals of the test body.
    ~RestoredPrinterValue()
    {
        (void)rawWrite(printer_, kDriverData, name_, old_ ? type_ : REG_BINARY, old_ ? *old_ : std::vector<uint8_t>{});
    }
    // A copy would write the old value back a second time, at a moment of its own.
    RestoredPrinterValue(const RestoredPrinterValue&) = delete;
    RestoredPrinterValue& operator=(const RestoredPrinterValue&) = delete;

private:
    HANDLE printer_;
    std::wstring name_;
    std::optional<std::vector<std::uint8_t>> old_;
    DWORD type_ = REG_BINARY;
};

// Two separate handles reach the same printer: raw_ plants and inspects values directly, while
// printer_ is the one handed to the code under test. The members exist before SetUp runs, and a
// failed assertion there keeps the test body from starting.
class DriverInfoOnPrinterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(raw_.valid()); }

    platform::UniquePrinter raw_ = openTestPrinter();
    TestLockRecord lock_;
    SpoolerPrinterHandle printer_{kTestPrinterName, 0};
};

}  // namespace

TEST_F(DriverInfoOnPrinterTest, NamesAndValuesComeFromThePrinter)
{
    // The isRegistryWritable call at the end leaves a value under this name, so the earlier one is
    // saved first.
    RestoredPrinterValue probe(raw_.get(), L"ui_scope::Registry_Writable");
    // The length is given because the text holds its own null: 7 characters and the terminator
    // make 8. Without it the string would stop before the null and the value would be stored
    // unterminated.
    ASSERT_EQ(rawWrite(raw_.get(), kDriverData, L"test_scope::model", REG_SZ, wideBytes(std::wstring(L"Model 7\0", 8))),
              ERROR_SUCCESS);
    std::unique_ptr<DriverInfo> info = createDriverInfo(&lock_.record, nullptr, &printer_);
    ASSERT_TRUE(info);

    EXPECT_EQ(getDriverName(*info), kTestDriverName);
    EXPECT_EQ(getPrinterName(*info), kTestPrinterName);
    std::wstring text;
    ASSERT_TRUE(info->readPrinterDataString(L"model", text, kTestScope));
    EXPECT_EQ(text, L"Model 7");
    EXPECT_FALSE(info->readPrinterDataString(L"never-written", text, kTestScope));
    EXPECT_FALSE(info->document());
    // The return value is not looked at; what counts is that text is empty afterwards, with no
    // document to read from.
    info->readJsonString(L".drivername", text);
    EXPECT_EQ(text, L"");

    ASSERT_TRUE(info->isRegistryWritable());
    // A positive answer goes with a DWORD of 1 under this name on the printer, read here through
    // the separate handle.
    EXPECT_EQ(rawRead(raw_.get(), kDriverData, L"ui_scope::Registry_Writable"), dwordBytes(1));
}

TEST_F(DriverInfoOnPrinterTest, TheStartUpNamesMakeTheUsersRegistryStore)
{
    RestoredPrinterValue folderValue(raw_.get(), L"common_scope::PrinterDirectoryName");
    ASSERT_EQ(rawWrite(raw_.get(), kDriverData, L"common_scope::PrinterDirectoryName", REG_SZ,
                       wideBytes(std::wstring(L"StampSheetTest Folder\0", 22))),
              ERROR_SUCCESS);
    // Declared before the store, so it is destroyed after it.
    testing_support::ScopedRegistryTree driverKey(std::wstring(L"SOFTWARE\\TAVIK\\TAVIK_DRV\\") + kTestDriverName);
    std::unique_ptr<DriverInfo> info = createDriverInfo(&lock_.record, nullptr, &printer_);

    // The folder name planted on the printer comes back here and then becomes one level of the
    // registry path that the store writes to.
    const std::wstring folder = getPrinterDirectoryName(&printer_, &lock_.record);
    EXPECT_EQ(folder, L"StampSheetTest Folder");
    std::unique_ptr<UserRegistoryStorage> store =
        createUserRegistoryStorage(getDriverName(*info), getPrinterName(*info), folder);
    ASSERT_TRUE(store);
    const std::vector<std::uint8_t> bytes = bytesOf("{\"factory_list\":[]}\n");
    ASSERT_TRUE(store->write(L"stampsheet", L"settings", bytes));

    // The write lands under the driver's key, in the printer's folder and then the "stampsheet"
    // subkey, as the value "settings".
    EXPECT_EQ(testing_support::rawGetBytes(driverKey / L"StampSheetTest Folder\\stampsheet", L"settings"), bytes);
    // Creating the store and writing to it also leaves a value in the driver's key itself, named
    // after the printer and holding its folder name.
    std::optional<testing_support::RawValue> record =
        testing_support::rawGetValue(driverKey.key(), std::wstring(L"printer_icon_code::") + kTestPrinterName);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, static_cast<DWORD>(REG_SZ));
    // The size is in bytes and a wchar_t takes two on Windows. A stored terminator is cut off
    // below; if there is none, find gives npos and substr keeps the whole text.
    const std::wstring text(reinterpret_cast<const wchar_t*>(record->bytes.data()), record->bytes.size() / 2);
    EXPECT_EQ(text.substr(0, text.find(L'\0')), folder);
}

TEST(DriverInfoOnMissingPrinter, KnowsNothingAndMakesNoStores)
{
    SpoolerPrinterHandle missing(L"StampSheet Test Printer That Does Not Exist", 0);
    // The other expectations rest on this one: the printer object exists, but it has no handle
    // behind it.
    ASSERT_EQ(missing.getHandle(), nullptr);
    TestLockRecord lock;
    std::unique_ptr<DriverInfo> info = createDriverInfo(&lock.record, nullptr, &missing);
    ASSERT_TRUE(info);

    EXPECT_EQ(getDriverName(*info), L"");
    EXPECT_EQ(getPrinterName(*info), L"");
    EXPECT_FALSE(info->isRegistryWritable());
    // Filled beforehand, so that a failed read which cleared or changed the caller's text would
    // show.
    std::wstring text = L"kept";
    EXPECT_FALSE(info->readPrinterDataString(L"PrinterDirectoryName", text, kCommonScope));
    EXPECT_EQ(text, L"kept");
    EXPECT_FALSE(info->document()) << "a printer object, even without a printer, is no file mode";

    const std::wstring folder = getPrinterDirectoryName(&missing, &lock.record);
    EXPECT_EQ(folder, L"");
    EXPECT_EQ(getPrinterDirectoryName(nullptr, nullptr), L"");
    // With all three names empty the factory gives a null pointer, so its callers have to test the
    // result before using it.
    EXPECT_EQ(createUserRegistoryStorage(getDriverName(*info), getPrinterName(*info), folder), nullptr);
}
