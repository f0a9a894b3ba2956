/*
 * Gathers the whole report in one string and hands it to the file system in a single write at the
 * end. writeDriverInformation calls the section helpers one after another, and since each appends
 * to the same string, the order of the calls is the order of the file. Settings pass through
 * writeFeatureLine, which picks the layout of a value from the item's type text and asks
 * reportLabelText for the wording beside it. A source that is absent leaves its section short or
 * empty but does not stop the ones after it.
 */
#include "gui/framework/DriverReport.h"

#include "gui/framework/HostText.h"
#include "plugin/JsonStoreAccess.h"
#include "plugin/RowText.h"
#include "storage/DriverInfo.h"
#include "storage/FileVersion.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStorageReadOnly.h"
#include "storage/LockedFile.h"
#include "storage/PathHelpers.h"
#include "storage/StoreLocations.h"
#include "storage/TextUtils.h"
#include "storage/WinSpool.h"

#include <windows.h>
#include <winspool.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace gui::framework {

namespace {

// A std::wstring rather than the header's pointer, because the lines below are joined as literal +
// kEnd, and two plain pointers cannot be added.
const std::wstring kEnd = kReportLineEnd;

// The value is narrowed to 32 bits before it is formatted, so pass only numbers that fit a signed
// 32-bit integer.
std::wstring number(std::int64_t value)
{
    return storage::formatScaledNumber(static_cast<std::int32_t>(value), 0);
}

void appendOsVersion(std::wstring& text)
{
    OSVERSIONINFOEXW version{};
    // The size has to be set before the call: Windows tells the extended record from the shorter
    // one by it.
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
    // The text takes 11 characters at most: "0x", eight digits and the terminator. A mask of 0x100
    // is shown as 0x00000100.
    wchar_t suiteMask[16] = {};
    std::swprintf(suiteMask, 16, L"0x%08lx", static_cast<unsigned long>(version.wSuiteMask));

    text += L"[OS Version]" + kEnd + kEnd + L"OSVERSIONINFOEX" + kEnd;
    text += L"  dwMajorVersion : " + number(version.dwMajorVersion) + kEnd;
    text += L"  dwMinorVersion : " + number(version.dwMinorVersion) + kEnd;
    text += L"  dwBuildNumber : " + number(version.dwBuildNumber) + kEnd;
    text += L"  dwPlatformId : " + number(version.dwPlatformId) + kEnd;
    // The label has always read so.
    text += L"  szCSDVersio : " + std::wstring(version.szCSDVersion, wcsnlen(version.szCSDVersion, 128)) + kEnd;
    text += L"  wServicePackMajor : " + number(version.wServicePackMajor) + kEnd;
    text += L"  wServicePackMinor : " + number(version.wServicePackMinor) + kEnd;
    text += L"  wSuiteMask : " + std::wstring(suiteMask) + kEnd;
    text += L"  wProductType : " + number(version.wProductType) + kEnd + kEnd;
}

// The local last-write time; the default time (shown as "   0-01-01
// 00:00:00") for a file that is not there, rather than the zero file time.
storage::FileDateTime fileDate(const std::wstring& path)
{
    return storage::lockedFileExists(path) ? storage::lockedLocalFileTime(path) : storage::FileDateTime{};
}

// The driver's files as DRIVER_INFO_3 names them; none when it cannot be read
// or lacks one of its lists.
std::vector<std::wstring> driverFiles(const DriverReportSources& sources)
{
    std::vector<std::wstring> files;
    const std::unique_ptr<storage::WinSpool> spooler = storage::createWinSpool(sources.hostPrinter, sources.hostContext);
    std::vector<BYTE> bytes;
    // The size check must come before the cast below, which reads the fixed part of the record
    // straight from these bytes.
    if (!spooler->getPrinterDriverInfo(bytes) || bytes.size() < sizeof(DRIVER_INFO_3W)) {
        return files;
    }
    const auto& info = *reinterpret_cast<const DRIVER_INFO_3W*>(bytes.data());
    if (info.pDriverPath == nullptr || info.pDataFile == nullptr || info.pConfigFile == nullptr ||
        info.pHelpFile == nullptr || info.pDependentFiles == nullptr) {
        return files;
    }
    // The record's pointers lead into bytes, which is gone when this function returns, so the
    // names are copied into strings.
    files = {info.pDriverPath, info.pDataFile, info.pConfigFile, info.pHelpFile};
    // The dependent files are one run of terminated names closed by an empty one. For "a.dll",
    // NUL, "b.dll", NUL, NUL the step is 5 + 1 characters, which lands on "b.dll"; the next step
    // lands on the closing NUL and ends the loop. A list that starts with NUL adds nothing.
    for (const wchar_t* name = info.pDependentFiles; *name != L'\0'; name += std::wcslen(name) + 1) {
        files.emplace_back(name);
    }
    return files;
}

void appendDriverFiles(const DriverReportSources& sources, std::wstring& text)
{
    for (const std::wstring& path : driverFiles(sources)) {
        // Just the file name is printed, while the full path is still needed for the version and
        // the date below.
        text += storage::splitPath(path).second + kEnd;
        // Without a version object the FileVersion line is left out, but the file keeps its name
        // and date.
        if (const std::unique_ptr<storage::FileVersion> version = storage::createFileVersion(path)) {
            text += L"  FileVersion : " + version->queryVersionString(L"FileVersion") + kEnd;
        }
        text += L"  Date : " + storage::formatDateTime(fileDate(path)) + kEnd + kEnd;
    }
}

std::vector<std::wstring> privateFeatureNames(const DriverReportSources& sources)
{
    if (!sources.localStorage) {
        return {};
    }
    const Json::Value* settings = sources.localStorage->readOnly()->load(L"gui/main", L"fixed_settings");
    return settings != nullptr ? plugin::getJsonStringArrayAtPath(*settings, L".private_features", {})
                               : std::vector<std::wstring>{};
}

// The comparison is exact, case included, so a masked setting must be spelled in the stored list
// as the host spells it.
bool contains(const std::vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The block of every named setting the host has a record of, except the
// masked ones and, with skipButtons, the buttons (names holding "btn").
void appendSettingBlocks(const DriverReportSources& sources, std::wstring& text, const std::vector<std::wstring>& names,
                         const std::vector<std::wstring>& hidden, bool skipButtons)
{
    for (const std::wstring& name : names) {
        // Masked names are dropped before the host is asked for the item, so their values are not
        // even fetched here.
        if (contains(hidden, name)) {
            continue;
        }
        const HostItem* item = sources.context->getItem(name);
        if (item != nullptr && !(skipButtons && name.find(L"btn") != std::wstring::npos)) {
            writeFeatureLine(sources, text, item, name);
            text += kEnd;
        }
    }
}

void appendSettings(const DriverReportSources& sources, std::wstring& text)
{
    // Read once and applied to both sections, so a masked name is left out wherever the host lists
    // it.
    const std::vector<std::wstring> hidden = privateFeatureNames(sources);
    ScreenContext* context = sources.context.get();

    text += L"[Options]" + kEnd + kEnd;
    // Both headings are written even without a context; they then stand with no blocks under them.
    if (context != nullptr) {
        appendSettingBlocks(sources, text, context->extraNames(), hidden, false);
    }
    text += L"[Features]" + kEnd + kEnd;
    if (context != nullptr) {
        appendSettingBlocks(sources, text, context->featureNames(), hidden, true);
    }
}

void appendTableRows(UiHost* uiHost, std::wstring& text, const HostTableKind& kind, const std::wstring& value)
{
    // The kind's text names the columns, and the cell at position i of each row belongs to the
    // column at position i.
    const plugin::RowCells columns = plugin::parseRowText(copyHostText(kind.text));
    for (const plugin::RowCells& row : plugin::parseRowListText(value)) {
        text += L"  ";
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::wstring& cell = row[i];
            // A cell beyond the named columns has no column text to look up.
            std::wstring label = i < columns.size() ? reportLabelText(uiHost, columns[i] + L"_" + cell) : std::wstring();
            // The wording is looked up from the most specific key to the least. For column "size"
            // and cell "big" the keys are "size_big", then "big"; when neither has a text, the
            // cell stands for itself as "big <big>".
            if (label.empty()) {
                label = reportLabelText(uiHost, cell);
            }
            if (label.empty()) {
                label = cell;
            }
            // The separator follows the last cell of a row too, so a row of two cells ends with ",
            // ".
            text += formatReportLabel(cell, label) + L", ";
        }
        text += kEnd;
    }
}

}  // namespace

std::wstring reportLabelText(UiHost* uiHost, const std::wstring& key)
{
    if (key.empty()) {
        return {};
    }
    std::wstring text = hostWordingText(uiHost, key);
    const std::size_t colon = text.find(L':');
    // A text "Size: in mm" becomes "Size", while ":Size" stays whole, as cutting it would leave
    // nothing.
    if (colon != std::wstring::npos && colon > 0) {
        text.resize(colon);
    }
    std::wstring label;
    label.reserve(text.size());
    for (const wchar_t character : text) {
        // The CR is added whatever comes before the LF, so a text that already has CR LF comes out
        // with CR CR LF.
        if (character == L'\n') {
            label += L'\r';
        }
        label += character;
    }
    return label;
}

std::wstring formatReportLabel(const std::wstring& a, const std::wstring& b)
{
    return a + L" <" + b + L">";
}

void writeFeatureLine(const DriverReportSources& sources, std::wstring& text, const HostItem* item,
                      const std::wstring& name)
{
    // The heading is written before the item is looked at, so a null item or an unknown type still
    // leaves the setting's name in the report.
    text += formatReportLabel(name, reportLabelText(sources.uiHost, name)) + L" :" + kEnd;
    if (item == nullptr) {
        return;
    }
    const std::wstring value = copyHostText(item->value);
    // This text also decides which record kindRecord is cast to below, so a branch may only use
    // the cast that belongs to its type.
    const std::wstring type = copyHostText(item->type);
    if (type == L"pickone") {
        std::wstring label = reportLabelText(sources.uiHost, name + L"_" + value);
        // For name "tray" and value "2" the keys are "tray_2", then "2". Unlike a table cell, a
        // value without wording does not stand in for its label: the line reads "2 <>".
        if (label.empty()) {
            label = reportLabelText(sources.uiHost, value);
        }
        text += L"  " + formatReportLabel(value, label) + kEnd;
    } else if (type == L"range") {
        if (item->kindRecord == nullptr) {
            return;
        }
        // The range's third number is its number of decimal places.
        const auto& range = *static_cast<const HostRangeKind*>(item->kindRecord);
        std::wstring shown;
        // Only digits, '-' and '.' are taken for a number. With any other character, as in "auto",
        // shown stays empty and the line reads "auto <>". An empty value passes the check and is
        // parsed too.
        if (value.find_first_not_of(L"-0123456789.") == std::wstring::npos) {
            shown = storage::formatScaledNumber(storage::parseScaledNumber(value, 0),
                                                static_cast<std::uint32_t>(range.third));
        }
        text += L"  " + formatReportLabel(value, shown) + kEnd;
    } else if (type == L"string") {
        // The quotes make an empty value or one with spaces at its ends visible. Quotes inside the
        // value are not escaped.
        text += L"  \"" + value + L"\"" + kEnd;
    } else if (type == L"table") {
        if (item->kindRecord != nullptr) {
            appendTableRows(sources.uiHost, text, *static_cast<const HostTableKind*>(item->kindRecord), value);
        }
    } else if (type == L"attribute") {
        text += L"  " + value + kEnd;
    }
}

void readDriverValue(storage::DriverInfo* info, const std::wstring& name, std::wstring& out,
                     const std::wstring& scope)
{
    // Emptied before the null check, so a string the caller uses again cannot keep an earlier
    // value.
    out.clear();
    if (info == nullptr) {
        return;
    }
    if (info->printerData()) {
        // Cleared once more on failure, so that nothing a failed read may have put there reaches
        // the report.
        if (!info->readPrinterDataString(name, out, scope)) {
            out.clear();
        }
    } else if (info->document()) {
        info->readJsonString(storage::makeRegistoryKeyName(scope, name), out);
    }
}

void writeDriverInformation(const DriverReportSources& sources, const std::wstring& path) noexcept
{
    // The function is noexcept, so an exception leaving it would end the process; that is why all
    // the work, down to the string building, lies inside the try.
    try {
        std::wstring text;
        appendOsVersion(text);
        text += L"[Driver Configuration]" + kEnd + kEnd;
        std::wstring driverVersion;
        readDriverValue(sources.driverInfo.get(), L"DriverProductVersion", driverVersion, L"common_scope");
        text += L"DriverVersion : " + driverVersion + kEnd + kEnd;
        // The platform name is a narrow string and is widened with the code page of the
        // user-interface language before it joins the text.
        text += L"Platform : " + storage::multiByteToWide(storage::getPlatformName(), storage::uiLanguageCodePage()) +
                kEnd + kEnd;
        appendDriverFiles(sources, text);
        appendSettings(sources, text);
        text += L"[Extensions]" + kEnd;

        // The conversion is all or nothing: a host text that is no valid
        // UTF-16 leaves nothing to write, and an empty file must not take
        // the place of the one the user chose.
        const std::string bytes = storage::wideToUtf8(text);
        // The text always holds at least the headings by now, so empty bytes can only mean that
        // the conversion failed.
        if (bytes.empty()) {
            return;
        }
        (void)storage::lockedWriteFile(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (...) {
        // The report is written whole or not at all.
    }
}

}  // namespace gui::framework
