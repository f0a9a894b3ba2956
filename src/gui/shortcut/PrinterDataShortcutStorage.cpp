/*
 * Keeps presets as byte values in a printer's driver data and joins that storage to the document
 * cache of the base class. Each operation hands the printer data the entry name together with
 * valueName_, and gives false when there is no printer data. save takes its bytes from
 * prepareSave, tries the printer data it was given and, for shared presets, may try again through
 * a handle opened for administration.
 */
#include "gui/shortcut/PrinterDataShortcutStorage.h"

#include "storage/SpoolerPrinterHandle.h"

namespace gui::shortcut {

// The base class is initialised before the members, so valueName is still whole when the prefix is
// built from it, for example "shared_shortcut::"; only afterwards is it moved into valueName_.
PrinterDataShortcutStorage::PrinterDataShortcutStorage(std::uint32_t kind, std::shared_ptr<Shortcut::Auth> auth,
                                                       std::shared_ptr<storage::PrinterDataStorage> printerData,
                                                       std::wstring printerName, std::wstring valueName)
    : CachedShortcutStorage(kind, std::move(auth), valueName + L"::"),
      printerData_(std::move(printerData)),
      printerName_(std::move(printerName)),
      valueName_(std::move(valueName))
{
}

bool PrinterDataShortcutStorage::exists(const std::wstring& name)
{
    return printerData_ && printerData_->hasValue(name, valueName_);
}

bool PrinterDataShortcutStorage::readStored(const std::wstring& name, std::vector<std::uint8_t>& bytes)
{
    return printerData_ && printerData_->readBytes(name, bytes, valueName_);
}

bool PrinterDataShortcutStorage::save(const std::wstring& name)
{
    std::vector<std::uint8_t> bytes;
    // prepareSave both decides whether the entry may be saved and fills bytes, so nothing is
    // written when it refuses.
    if (!printerData_ || !prepareSave(name, bytes)) {
        return false;
    }
    if (printerData_->writeBytes(name, bytes, valueName_)) {
        return true;
    }
    // Only the shared presets are worth an administrator's second try: the
    // factory presets are never written by users.
    if (valueName_ != kSharedShortcutValue || printerName_.empty()) {
        return false;
    }
    return writeAsAdministrator(name, bytes);
}

// save has already tested printerData_, so it is used here without a check. The new store shares
// the lock of the existing one.
bool PrinterDataShortcutStorage::writeAsAdministrator(const std::wstring& name, const std::vector<std::uint8_t>& bytes)
{
    try {
        const std::unique_ptr<storage::SpoolerPrinterHandle> printer =
            storage::createPrinterHandle(printerName_, storage::kPrinterAdministration);
        if (!printer) {
            return false;
        }
        // The store gets a bare pointer to the handle; printer is declared first and therefore
        // outlives it.
        storage::PrinterDataStorage store(printer.get(), printerData_->lock(), storage::kPrinterDriverDataKey);
        return store.writeBytes(name, bytes, valueName_);
    } catch (...) {
        return false;  // no memory for the printer object
    }
}

bool PrinterDataShortcutStorage::remove(const std::wstring& name)
{
    if (!printerData_ || (!permissions().remove && exists(name))) {
        return false;
    }
    const bool removed = printerData_->deleteValue(name, valueName_);
    // exists is asked again after the delete, so the base class learns whether the entry is gone
    // now, whatever deleteValue reported. A failed delete that leaves the value in place passes
    // false.
    forgetDocument(name, !exists(name));
    return removed;
}

}  // namespace gui::shortcut
