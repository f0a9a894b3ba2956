// The two Save-as operations of the dialog screen's buttons. The user's
// choice comes from the common save dialog; nothing is written when it is
// cancelled.

#include "gui/framework/DialogScreen.h"
#include "gui/framework/DriverReport.h"
#include "gui/framework/FileDialog.h"
#include "gui/framework/HostText.h"
#include "gui/framework/ScreenContext.h"

namespace gui::framework {

namespace {

// The same setting supplies the proposed path and receives the chosen one.
constexpr const wchar_t* overlayPathKey = L"saveoverlaydata_filepath";

// An empty host text counts as missing, so the file type list always has a readable entry.
std::wstring wordingOr(HostWordingTable& wording, const wchar_t* key, const wchar_t* fallback)
{
    std::wstring text = copyHostText(wording.text(key, 0));
    return text.empty() ? std::wstring(fallback) : text;
}

}  // namespace

// Does nothing without a wording table, a context or a value for the path setting. The current
// path is split into a folder and a proposed name for the dialog, and the choice is stored in the
// setting; no file is written here.
void Screen::Dialog::saveOverlayDataAs()
{
    HostWordingTable* wording = uiHost_ ? uiHost_->wording() : nullptr;
    if (!wording || !context_) {
        return;
    }
    const ValueText current = context_->valueText(overlayPathKey);
    if (current.absent) {
        return;
    }
    const std::wstring typeText = wordingOr(*wording, L"saveoverlaydata_file_ppo", L"Overlay Data File (*.ppo)");
    const FileDialogStart start = fileDialogStartOf(current.text);
    const std::wstring chosen =
        showFileDialog(fileDialogSave, parentWindow_, typeText, start.proposedName, L".ppo", start.folder);
    if (!chosen.empty()) {
        context_->setValueChecked(overlayPathKey, chosen, true);
    }
}

// Unlike the overlay operation, this one writes the file itself and stores no path, so each call
// starts with the same proposed name and no folder. The context is handed on without a test and
// may be null.
void Screen::Dialog::saveDriverInformationAs()
{
    HostWordingTable* wording = uiHost_ ? uiHost_->wording() : nullptr;
    if (!wording) {
        return;
    }
    const std::wstring typeText = wordingOr(*wording, L"driverinfo_file", L"Driver Information File(*.txt)");
    const std::wstring chosen = showFileDialog(fileDialogSave, parentWindow_, typeText, L"driver_info", L".txt", L"");
    if (chosen.empty()) {
        return;
    }
    const DriverReportSources sources(hostPrinter_, uiHost_, hostContext_, driverInfo_, context_, localStorage_);
    writeDriverInformation(sources, chosen);
}

}  // namespace gui::framework
