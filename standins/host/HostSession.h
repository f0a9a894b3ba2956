#pragma once
// One hook of the plug-in as the host drives it: activation for a printer with
// the host's lock record, mode block and names, the setting events on that
// hook, a print job through the job handler, and the hook's end.
//
// The session owns the lock record and the mode block; the library, the
// printer and the objects handed in at initialisation stay the caller's and
// must outlive the session.

#include "host/HostPrinter.h"
#include "host/PluginLibrary.h"
#include "host/PrintJob.h"
#include "plugin/PluginLock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace standin {

struct ActivationOptions {
    std::wstring hookName = L"stampsheet";
    std::wstring pdlName = L"PCLXL";
    std::uint32_t mode = 0;  // the word at offset 8 of the mode block
};

// The status one hook point reported.
struct HookPointOutcome {
    std::wstring hookPoint;
    std::uint32_t logicalPage;  // 0 at the points of the job as a whole
    std::uint32_t status;
};

// Hook points of a job, in the order the host raises them.
[[nodiscard]] const std::vector<std::wstring>& jobStartPoints();
[[nodiscard]] const std::vector<std::wstring>& pageStartPoints();  // up to and with "startlogicalpage"
[[nodiscard]] const std::vector<std::wstring>& pageEndPoints();    // from "endlogicalpage" on
[[nodiscard]] const std::vector<std::wstring>& jobEndPoints();

class HostSession {
public:
    HostSession(const PluginLibrary& library, HostPrinter& printer);
    // Gives the hook back if it is still held.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // ActivateHook; the status word it left. A hook is held only on success.
    std::uint32_t activate(const ActivationOptions& options);
    [[nodiscard]] void* hook() const { return hook_; }
    [[nodiscard]] plugin::LockRecord* lockRecord() { return &lock_; }

    // Event 100. callbacks may be null; the record is the session's and lives
    // as long as the session.
    void initialize(const plugin::HostCallbacks* callbacks, plugin::HostObject* hostObject, void* ruleWord);
    void uninitialize();

    [[nodiscard]] void* settingInfoList() const;
    [[nodiscard]] void* settingItem(const std::wstring& name) const;
    void freeSettingRecords(void* record) const;
    [[nodiscard]] std::int32_t setValue(const std::wstring& name, const std::wstring& value) const;
    [[nodiscard]] std::optional<std::uint32_t> query(const std::wstring& name) const;

    [[nodiscard]] std::uint32_t setActive() const;
    void clearActive() const;
    [[nodiscard]] std::uint32_t openDialog(const std::wstring& name, HWND owner, void* uiHost, bool rightToLeft) const;

    // Event 200.
    [[nodiscard]] std::uint32_t createJobHandler() const;
    // Event 202 at one hook point of the job, with the job's objects.
    [[nodiscard]] std::uint32_t raise(PrintJob& job, const std::wstring& hookPoint) const;
    // Every hook point of a job of the given number of logical pages, one per
    // physical page; the page source gives no page outside the pages.
    std::vector<HookPointOutcome> printJob(PrintJob& job, std::uint32_t pages) const;

    // InActivateHook; nothing when no hook is held.
    void deactivate();

private:
    const PluginLibrary& library_;
    HostPrinter& printer_;
    plugin::LockRecord lock_{};
    HostModeBlock modeBlock_{};
    std::wstring hookName_;
    std::wstring pdlName_;
    plugin::HostInitRecord initRecord_{};
    void* hook_ = nullptr;
};

}  // namespace standin
