#pragma once
// The printer object that the plug-in host hands over as its printer word,
// and that createPrinterHandle (SpoolerPrinterHandle.h) makes when the
// plug-in opens a printer itself.
//
// The host is built with the platform's own compiler and calls, and is
// called through, this table by slot, so the slot order below is fixed:
//   0 destructor, 1 getHandle, 2 getAccessMode, 3 isAdministrator,
//   4 getPrinterName, 5 getGivenName, 6 getDriverName, 7 attach,
//   8 getDsPrinterName, 9 getFullPrinterName.
// That compiler gives a virtual destructor one slot (its scalar deleting
// destructor) where GCC would give two, so the class declares no destructor
// of its own as virtual; slot 0 is the plain function `destroy` in its place.
// Only plain types cross: handles, 32-bit integers and zero-terminated UTF-16
// texts owned by the object.

#include <windows.h>

namespace storage {

class PrinterHandle {
public:
    // Slot 0, the host compiler's scalar deleting destructor: destroys the
    // object and, when bit 0 of flags is set, frees its memory; gives the
    // object's address. The plug-in never calls it on a host object (the
    // host owns those); objects of createPrinterHandle implement it for
    // callers that release them through this table.
    virtual void* destroy(unsigned int flags) = 0;

    // The spooler handle; an object that has none yet opens the printer by
    // its given name. Null when there is none.
    virtual HANDLE getHandle() = 0;
    virtual DWORD getAccessMode() = 0;
    // A full 32-bit BOOL: TRUE (1) when the access mode is 1 (administration).
    virtual BOOL isAdministrator() = 0;

    // Texts: never null, empty when unknown; they stay valid until the next
    // call that refreshes the same text, attach, or the object's end. Objects
    // of createPrinterHandle may throw std::runtime_error from the spooler
    // queries when memory runs out; host objects do not throw.
    virtual const wchar_t* getPrinterName() = 0;
    virtual const wchar_t* getGivenName() = 0;
    virtual const wchar_t* getDriverName() = 0;

    // Adopts a handle opened by someone else, who keeps ownership of it.
    virtual void attach(HANDLE handle) = 0;

    virtual const wchar_t* getDsPrinterName() = 0;
    virtual const wchar_t* getFullPrinterName() = 0;

protected:
    // Not virtual (see above) and not public: nothing may delete an object
    // through this interface.
    ~PrinterHandle() = default;
};

// The host reads nothing but the table pointer.
static_assert(sizeof(PrinterHandle) == sizeof(void*), "PrinterHandle holds only its function table pointer");
static_assert(sizeof(BOOL) == 4 && sizeof(DWORD) == 4, "host booleans and access modes are 32-bit");

}  // namespace storage
