/*
 * Checks that resetting the owner of a printer handle really closes it, by asking the spooler
 * about the raw handle value saved before the reset.
 */
#include "platform/Unique.h"

#include "SpoolerTestSupport.h"

#include <gtest/gtest.h>

namespace {

bool printerHandleOpen(HANDLE printer)
{
    DWORD needed = 0;
    GetPrinterW(printer, 4, nullptr, 0, &needed);
    return needed > 0;
}

}  // namespace

TEST(UniquePrinter, ClosesThePrinterItOwns)
{
    platform::UniquePrinter printer = spooler_test::openTestPrinter();
    ASSERT_TRUE(printer.valid());
    HANDLE raw = printer.get();
    EXPECT_TRUE(printerHandleOpen(raw));
    printer.reset();
    EXPECT_FALSE(printer.valid());
    EXPECT_FALSE(printerHandleOpen(raw));
}
