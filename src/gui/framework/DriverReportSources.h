#pragma once
// What the driver-information report is written from: the screen's three
// host words and shared links to the driver information, the screen's
// context and the local store. The host objects are not owned; the shared
// links are released with the record.

#include "gui/framework/HostUi.h"
#include "gui/framework/ScreenContext.h"

#include <memory>
#include <utility>

namespace storage {
class DriverInfo;
class LocalStorage;
class PrinterHandle;
struct LockRecord;
}  // namespace storage

namespace gui::framework {

struct DriverReportSources {
    DriverReportSources(storage::PrinterHandle* hostPrinter, UiHost* uiHost, storage::LockRecord* hostContext,
                        std::shared_ptr<storage::DriverInfo> driverInfo, std::shared_ptr<ScreenContext> context,
                        std::shared_ptr<storage::LocalStorage> localStorage) noexcept
        : hostPrinter(hostPrinter), uiHost(uiHost), hostContext(hostContext), driverInfo(std::move(driverInfo)),
          context(std::move(context)), localStorage(std::move(localStorage))
    {
    }

    storage::PrinterHandle* hostPrinter;
    UiHost* uiHost;
    storage::LockRecord* hostContext;  // the host's lock record, held by printer-data writes
    std::shared_ptr<storage::DriverInfo> driverInfo;
    std::shared_ptr<ScreenContext> context;
    std::shared_ptr<storage::LocalStorage> localStorage;
};

}  // namespace gui::framework
