/*
 * Answers questions about the driver and printer from one of two sources, chosen once in the
 * constructor by whether there is a printer object. With one, names come from that object and
 * values from the printer-data store; without one, names and values come from the JSON document.
 * The queries turn exceptions into empty text or false, so callers cannot tell a failure from a
 * missing fact.
 */
#include "storage/DriverInfo.h"

#include "storage/JsonPath.h"

#include <new>
#include <stdexcept>

namespace storage {

namespace {

// Host objects promise never-null texts; objects of our own may throw when
// memory runs out. Either way a missing text is empty.
template <typename Fn>
std::wstring printerText(PrinterHandle* printer, Fn ask) noexcept
{
    // The text is copied inside the try, so a failed allocation gives empty text too. The null
    // check is needed because a std::wstring must not be built from a null pointer.
    try {
        const wchar_t* text = ask(*printer);
        return text ? text : L"";
    } catch (...) {
        return {};
    }
}

std::wstring documentText(const DriverInfo& info, const wchar_t* pathText) noexcept
{
    // Although readJsonString is noexcept, making its std::wstring argument from pathText can
    // throw out here.
    try {
        std::wstring text;
        info.readJsonString(pathText, text);
        return text;
    } catch (...) {
        return {};
    }
}

}  // namespace

DriverInfo::DriverInfo(LockRecord* lock, HMODULE module, PrinterHandle* printer)
    : lock_(lock), module_(module), printer_(printer)
{
    // The members of the branch not taken stay null, and the methods below test them to learn
    // which source is in use.
    if (printer_) {
        spooler_ = createWinSpool(printer_, lock_);
        printerData_ = std::make_shared<PrinterDataStorage>(printer_, lock_, kPrinterDriverDataKey);
    } else {
        fileAccess_ = std::make_shared<LockedFileAccess>();
        document_ = createJsonHelperFromFile(fileAccess_.get(), kDriverInfoFile);
    }
}

DriverInfo::~DriverInfo() = default;

bool DriverInfo::isRegistryWritable() noexcept
{
    if (printerData_) {
        // The answer comes from a real write, so a successful call leaves the value in the
        // printer's data.
        return printerData_->writeDword(L"Registry_Writable", 1, kUiScope);
    }
    return document_ != nullptr;
}

bool DriverInfo::readPrinterDataString(const std::wstring& name, std::wstring& text, const std::wstring& scope) noexcept
{
    // Without a store the read is skipped and text keeps what the caller had in it.
    return printerData_ && printerData_->readString(name, text, scope);
}

void DriverInfo::readJsonString(const std::wstring& pathText, std::wstring& text) const noexcept
{
    try {
        text = document_ ? getJsonStringAtPath(document_->value(), pathText, {}) : std::wstring();
    } catch (...) {
        // Leaves no earlier content behind that could pass for the value asked for.
        text.clear();
    }
}

std::unique_ptr<DriverInfo> createDriverInfo(LockRecord* lock, HMODULE module, PrinterHandle* printer)
{
    try {
        return std::make_unique<DriverInfo>(lock, module, printer);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Bad Allocation : DriverInfo");
    }
}

std::wstring getDriverName(const DriverInfo& info) noexcept
{
    // The printer object alone decides: an empty name from it does not lead on to the document.
    if (PrinterHandle* printer = info.printer()) {
        return printerText(printer, [](PrinterHandle& p) { return p.getDriverName(); });
    }
    return documentText(info, L".drivername");
}

std::wstring getPrinterName(const DriverInfo& info) noexcept
{
    if (PrinterHandle* printer = info.printer()) {
        return printerText(printer, [](PrinterHandle& p) { return p.getPrinterName(); });
    }
    return documentText(info, L".printername");
}

}  // namespace storage
