/*
 * Exercises a printer object that opens a printer by name or uses a handle attached to it, against
 * the real spooler and the test printer. Names are checked through ordinary calls and again
 * through the raw function table, since the host reaches the object by slot number. The remaining
 * tests settle who owns the handle: one the object opened is closed with it, while an attached one
 * stays open. Attaching has an effect only while the object has not tried to open a printer of its
 * own.
 */
#include "storage/SpoolerPrinterHandle.h"

#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace storage;
using spooler_test::openTestPrinter;
using testing_support::kTestDriverName;
using testing_support::kTestPrinterName;

namespace {

// The spooler finds printers whatever the case of their name; the name given
// then differs from the printer's own name.
const wchar_t* const kGivenName = L"stampsheet test printer";

// Calls a slot of the object's function table the way the host does: a plain
// function taking the object.
template <typename Result>
Result callSlot(PrinterHandle* object, int slot)
{
    // The object starts with the pointer to its function table. Calling a slot as a plain function
    // works only where a member function receives its object as an ordinary first argument, as on
    // 64-bit Windows.
    void* const* table = *reinterpret_cast<void* const* const*>(object);
    return reinterpret_cast<Result (*)(PrinterHandle*)>(table[slot])(object);
}

bool handleUsable(HANDLE printer)
{
    DWORD needed = 0;
    // With no buffer this call only reports the size needed. A closed handle leaves the size at
    // zero, which the return statement takes as unusable before it tries the real read.
    GetPrinterW(printer, 4, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    return needed > 0 && GetPrinterW(printer, 4, info.data(), needed, &needed);
}

}  // namespace

TEST(CreatePrinterHandle, GivesNoneWithoutANameOrForAnUnknownPrinter)
{
    EXPECT_EQ(createPrinterHandle(L"", 0), nullptr);
    EXPECT_EQ(createPrinterHandle(L"No Such StampSheet Printer", 0), nullptr);
    EXPECT_EQ(createPrinterHandle(L"No Such StampSheet Printer", kPrinterAdministration), nullptr);
}

TEST(CreatePrinterHandle, OpensThePrinterAndAnswersItsNames)
{
    // Access 0 and administration are both tried because the access mode decides the answer of
    // isAdministrator.
    for (DWORD access : {DWORD{0}, kPrinterAdministration}) {
        std::unique_ptr<SpoolerPrinterHandle> printer = createPrinterHandle(kGivenName, access);
        ASSERT_NE(printer, nullptr) << access;
        HANDLE handle = printer->getHandle();
        EXPECT_TRUE(handleUsable(handle));
        EXPECT_EQ(printer->getHandle(), handle) << "the printer is opened once";
        EXPECT_EQ(printer->getAccessMode(), access);
        EXPECT_EQ(printer->isAdministrator(), access == kPrinterAdministration ? TRUE : FALSE);
        // The given name keeps the caller's lower case, while the printer name comes back in the
        // spooler's own spelling.
        EXPECT_STREQ(printer->getGivenName(), kGivenName);
        EXPECT_STREQ(printer->getPrinterName(), kTestPrinterName);
        EXPECT_STREQ(printer->getDriverName(), kTestDriverName);
        // A local printer that is not shared: both forms are its own name.
        EXPECT_STREQ(printer->getDsPrinterName(), kTestPrinterName);
        EXPECT_STREQ(printer->getFullPrinterName(), kTestPrinterName);
    }
}

TEST(PrinterHandleTable, TheSlotsAreInTheHostsOrder)
{
    std::unique_ptr<SpoolerPrinterHandle> printer = createPrinterHandle(kGivenName, kPrinterAdministration);
    ASSERT_NE(printer, nullptr);
    PrinterHandle* object = printer.get();
    // Slot 7 is left out because callSlot passes nothing but the object, and attach also needs a
    // handle. Slots 4 and 5 can be told apart because kGivenName differs in case from the
    // printer's own name.
    EXPECT_EQ(callSlot<HANDLE>(object, 1), printer->getHandle());
    EXPECT_EQ(callSlot<DWORD>(object, 2), kPrinterAdministration);
    EXPECT_EQ(callSlot<BOOL>(object, 3), TRUE);
    EXPECT_STREQ(callSlot<const wchar_t*>(object, 4), kTestPrinterName);
    EXPECT_STREQ(callSlot<const wchar_t*>(object, 5), kGivenName);
    EXPECT_STREQ(callSlot<const wchar_t*>(object, 6), kTestDriverName);
    EXPECT_STREQ(callSlot<const wchar_t*>(object, 8), kTestPrinterName);
    EXPECT_STREQ(callSlot<const wchar_t*>(object, 9), kTestPrinterName);
}

TEST(PrinterHandleTable, SlotZeroDestroysAndFreesLikeTheHostsDestructor)
{
    // Ownership is released here because slot 0 frees the object; a unique_ptr still holding it
    // would delete it a second time.
    PrinterHandle* object = createPrinterHandle(kTestPrinterName, 0).release();
    ASSERT_NE(object, nullptr);
    HANDLE handle = object->getHandle();
    ASSERT_TRUE(handleUsable(handle));
    void* const* table = *reinterpret_cast<void* const* const*>(object);
    // The argument 1 asks the destructor to free the memory as well as destroy the object. From
    // here on the pointer may be compared but not dereferenced.
    void* result = reinterpret_cast<void* (*)(PrinterHandle*, unsigned int)>(table[0])(object, 1);
    EXPECT_EQ(result, static_cast<void*>(object));
    EXPECT_FALSE(handleUsable(handle)) << "the printer it opened is closed";
}

TEST(SpoolerPrinterHandle, AnUnopenablePrinterAnswersEmptyTextsAndTakesNoOtherHandle)
{
    // Constructed directly, because createPrinterHandle returns null for an unknown printer and
    // would leave no object to question.
    SpoolerPrinterHandle printer(L"No Such StampSheet Printer", kPrinterAdministration);
    EXPECT_EQ(printer.getHandle(), nullptr);
    EXPECT_EQ(printer.getHandle(), nullptr) << "asked again, still none";
    for (const wchar_t* text : {printer.getPrinterName(), printer.getDriverName(), printer.getDsPrinterName(),
                                printer.getFullPrinterName()}) {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, L"");
    }
    // Having tried to open its own printer, it adopts no other.
    platform::UniquePrinter other = openTestPrinter();
    ASSERT_TRUE(other.valid());
    // The order matters: the getHandle calls above have already used up the one attempt to open,
    // so this attach must change nothing.
    printer.attach(other.get());
    EXPECT_EQ(printer.getHandle(), nullptr);
}

TEST(SpoolerPrinterHandle, AttachIsIgnoredByAnObjectThatOpenedItsPrinter)
{
    std::unique_ptr<SpoolerPrinterHandle> printer = createPrinterHandle(kTestPrinterName, 0);
    ASSERT_NE(printer, nullptr);
    HANDLE own = printer->getHandle();
    platform::UniquePrinter other = openTestPrinter();
    ASSERT_TRUE(other.valid());
    printer->attach(other.get());
    EXPECT_EQ(printer->getHandle(), own);
    EXPECT_STREQ(printer->getPrinterName(), kTestPrinterName);
}

TEST(SpoolerPrinterHandle, AnAttachedHandleIsUsedAndLeftOpen)
{
    platform::UniquePrinter other = openTestPrinter();
    ASSERT_TRUE(other.valid());
    {
        SpoolerPrinterHandle printer(L"", 0);
        EXPECT_EQ(printer.getHandle(), nullptr);
        // An empty answer given before a handle is attached must not be remembered, since the same
        // getter has to return the real name further down.
        EXPECT_STREQ(printer.getPrinterName(), L"");
        // Attaching null does not count as having a handle: the object must still accept the real
        // one that follows.
        printer.attach(nullptr);
        EXPECT_EQ(printer.getHandle(), nullptr);

        printer.attach(other.get());
        EXPECT_EQ(printer.getHandle(), other.get());
        EXPECT_STREQ(printer.getGivenName(), L"");
        EXPECT_STREQ(printer.getPrinterName(), kTestPrinterName);
        EXPECT_STREQ(printer.getDsPrinterName(), kTestPrinterName);
        EXPECT_STREQ(printer.getFullPrinterName(), kTestPrinterName);
        EXPECT_STREQ(printer.getDriverName(), kTestDriverName);
    }
    EXPECT_TRUE(handleUsable(other.get())) << "the owner's handle must outlive the object";
}
