#pragma once
// The driver-information report that the dialog screen's "save driver
// information" command writes: the Windows version, the driver's version and
// platform, every file of the printer driver with its file version and date,
// and the current value of every setting the host lists for the screen, each
// with its wording. Nothing reads the file back.
//
// The file is UTF-8 without a byte-order mark, and every line of it ends with
// CR CR LF: that is the format the report has always had, so it is kept.
//
// Settings listed under ".private_features" of the read-only document
// "gui/main"/"fixed_settings" are masked inputs: their values never go into
// the report.

#include "gui/framework/DriverReportSources.h"
#include "gui/framework/HostUi.h"

#include <string>

namespace storage {
class DriverInfo;
}

namespace gui::framework {

// The line end of the report.
inline constexpr const wchar_t* kReportLineEnd = L"\r\r\n";

// Builds the report and writes it whole to the path (lockedWriteFile). Any
// failure ends it quietly: nothing is written, an existing file stays.
void writeDriverInformation(const DriverReportSources& sources, const std::wstring& path) noexcept;

// Appends the block of one setting: its name and wording, and for an item of
// a known type its value as the type shows it.
void writeFeatureLine(const DriverReportSources& sources, std::wstring& text, const HostItem* item,
                      const std::wstring& name);

// The driver value the report shows as the driver version: the printer-data
// text scope + "::" + name, or, without a printer, "registory.<scope>.<name>"
// of the driver-information file. out is emptied first and stays empty when
// there is neither.
void readDriverValue(storage::DriverInfo* info, const std::wstring& name, std::wstring& out,
                     const std::wstring& scope);

// The host's plain wording of the key, cut before its first ':' (unless that
// is its first character), with every LF made CR LF; empty for an empty key,
// without a host or wording table, and when the host has no text.
[[nodiscard]] std::wstring reportLabelText(UiHost* uiHost, const std::wstring& key);

// a + " <" + b + ">", also when b is empty.
[[nodiscard]] std::wstring formatReportLabel(const std::wstring& a, const std::wstring& b);

}  // namespace gui::framework
