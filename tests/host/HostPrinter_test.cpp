// The host's printer object as the plug-in meets it: called by slot through
// the object's first word, on the test printer of the prefix.

#include "host/HostPrinter.h"
#include "support/TestPrinter.h"

#include <gtest/gtest.h>

#include <string>

using standin::HostPrinter;
using testing_support::kTestDriverName;
using testing_support::kTestPrinterName;

namespace {

// Calls slot `slot` of the object's table the way the host's compiler lays
// it out: the object first, then the arguments.
template <typename Result, typename... Args>
Result callSlot(void* object, int slot, Args... args)
{
    // The first word of the object points to its table of functions. Slot 1, for example, takes
    // table[1] and passes the object as the first argument. The cast checks nothing, so Result and
    // Args must fit the slot called.
    void** table = *static_cast<void***>(object);
    return reinterpret_cast<Result (*)(void*, Args...)>(table[slot])(object, args...);
}

// The order is the layout of the table: counting from 0 puts kGivenName at 5. An entry added in
// the middle would shift all later ones to the wrong function.
enum Slot {
    kDestroy = 0,
    kGetHandle,
    kAccessMode,
    kIsAdmin,
    kPrinterName,
    kGivenName,
    kDriverName,
    kAttach,
    kDsName,
    kFullName
};

// A null answer marks the test failed and becomes a visible text, since a std::wstring must not be
// built from null.
std::wstring text(void* object, Slot slot)
{
    const wchar_t* value = callSlot<const wchar_t*>(object, slot);
    EXPECT_NE(value, nullptr) << "slot " << slot;
    return value ? value : L"<null>";
}

}  // namespace

TEST(HostPrinterTest, AnswersEverySlotForTheTestPrinter)
{
    for (DWORD mode : {0u, 1u}) {
        SCOPED_TRACE(mode);
        HostPrinter printer(kTestPrinterName, mode);
        void* object = printer.word();
        EXPECT_NE(callSlot<HANDLE>(object, kGetHandle), nullptr);
        EXPECT_EQ(callSlot<DWORD>(object, kAccessMode), mode);
        // The same printer is opened with both modes, and only mode 1 answers as administrator.
        EXPECT_EQ(callSlot<BOOL>(object, kIsAdmin), mode == 1 ? TRUE : FALSE);
        EXPECT_EQ(text(object, kPrinterName), kTestPrinterName);
        EXPECT_EQ(text(object, kGivenName), kTestPrinterName);
        EXPECT_EQ(text(object, kDriverName), kTestDriverName);
        EXPECT_EQ(text(object, kDsName), kTestPrinterName);
        EXPECT_EQ(text(object, kFullName), kTestPrinterName);
    }
}

TEST(HostPrinterTest, UnknownPrinterGivesNoHandleAndEmptyTexts)
{
    HostPrinter printer(L"No Such Printer 7f3a", 0);
    void* object = printer.word();
    EXPECT_EQ(callSlot<HANDLE>(object, kGetHandle), nullptr);
    // Empty but not null, as text() would fail on null; the given name is still the one passed in.
    EXPECT_EQ(text(object, kPrinterName), L"");
    EXPECT_EQ(text(object, kDriverName), L"");
    EXPECT_EQ(text(object, kFullName), L"");
    EXPECT_EQ(text(object, kGivenName), L"No Such Printer 7f3a");
}

TEST(HostPrinterTest, AttachAdoptsAHandleOnlyWhenNoneWasOpened)
{
    HostPrinter owner(kTestPrinterName, 0);
    HANDLE handle = owner.getHandle();
    ASSERT_NE(handle, nullptr);
    {
        // Without a printer name nothing is opened, so this object can take over the handle.
        HostPrinter adopter(L"", 0);
        callSlot<void>(adopter.word(), kAttach, handle);
        EXPECT_EQ(callSlot<HANDLE>(adopter.word(), kGetHandle), handle);
        EXPECT_EQ(text(adopter.word(), kPrinterName), kTestPrinterName);
    }
    // The adopter did not close what it did not open.
    EXPECT_EQ(text(owner.word(), kDriverName), kTestDriverName);

    HostPrinter opened(kTestPrinterName, 0);
    HANDLE own = opened.getHandle();
    // This printer already has a handle and must keep it.
    callSlot<void>(opened.word(), kAttach, handle);
    EXPECT_EQ(opened.getHandle(), own);
}

TEST(HostPrinterTest, DestroySlotLeavesTheHostsObjectAlive)
{
    HostPrinter printer(kTestPrinterName, 0);
    // The printer lives on the test's stack, so the slot may only count the call and return the
    // object.
    EXPECT_EQ(callSlot<void*>(printer.word(), kDestroy, 1u), printer.word());
    EXPECT_EQ(printer.destroyCalls(), 1);
    EXPECT_EQ(text(printer.word(), kGivenName), kTestPrinterName);
}
