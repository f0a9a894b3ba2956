#pragma once
// The plug-in library as loaded by the host: its exports, a copy of its event
// table, and one typed call per event. An event the table does not list is
// answered as the library would answer a failure (status untouched, null, 0),
// so callers need not test for it first.

#include "host/PluginAbi.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace standin {

// A failure of the host itself (a library that cannot be loaded, a printer
// that cannot be opened), with a text meant for a person.
class HostError : public std::runtime_error {
public:
    explicit HostError(std::wstring text);
    [[nodiscard]] const std::wstring& text() const { return text_; }

private:
    std::wstring text_;
};

struct EventEntry {
    std::uint32_t id;
    void* handler;
};

class PluginLibrary {
public:
    // Loads the library, looks up the three exports and reads the event
    // table; throws HostError naming what is missing.
    explicit PluginLibrary(const std::wstring& path);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    [[nodiscard]] HMODULE module() const { return module_; }
    // The table as the library gave it, in its order.
    [[nodiscard]] const std::vector<EventEntry>& events() const { return events_; }
    [[nodiscard]] bool handles(std::uint32_t id) const { return handler(id) != nullptr; }

    //--- exports

    // status must be preset by the caller; the library writes 4 and then 1.
    [[nodiscard]] void* activateHook(void* hostContext, const HostModeBlock* modeBlock, void* hostPrinter,
                                     const wchar_t* hookName, const wchar_t* pdlName, std::uint32_t* status) const;
    void inActivateHook(void* hook) const;

    //--- events; the status calls give the status word as the handler left
    //    it, kStatusUnwritten when it was not written or there is no handler

    void initialize(void* hook, plugin::HostInitRecord* record) const;
    void uninitialize(void* hook) const;
    [[nodiscard]] void* getSettingInfoList(void* hook) const;
    [[nodiscard]] std::int32_t setSettingValue(void* hook, const wchar_t* name, const wchar_t* value) const;
    [[nodiscard]] void* getSettingItem(void* hook, const wchar_t* name) const;
    // The answer, or nothing when the handler did not write it.
    [[nodiscard]] std::optional<std::uint32_t> querySetting(void* hook, const wchar_t* name) const;
    void freeSettingRecords(void* hook, void* record) const;
    [[nodiscard]] std::uint32_t createJobHandler(void* hook) const;
    void noOperation(void* hook) const;
    [[nodiscard]] std::uint32_t hookPoint(void* hook, const wchar_t* hookPoint, plugin::PageSource* pageSource,
                                          void* jobContext, const plugin::HostJobFunctions* jobFunctions) const;
    [[nodiscard]] std::uint32_t setActive(void* hook) const;
    void clearActive(void* hook) const;
    [[nodiscard]] std::uint32_t openDialog(void* hook, const wchar_t* dialogName, HWND owner, void* uiHost,
                                           bool rightToLeft) const;

private:
    [[nodiscard]] void* handler(std::uint32_t id) const;
    template <typename Function>
    [[nodiscard]] Function handlerAs(std::uint32_t id) const
    {
        return reinterpret_cast<Function>(handler(id));
    }

    HMODULE module_ = nullptr;
    ActivateHookFunction activate_ = nullptr;
    InActivateHookFunction inActivate_ = nullptr;
    std::vector<EventEntry> events_;
};

// A readable name for an event id ("100 initialize"); unknown ids give the
// number alone.
[[nodiscard]] std::wstring eventName(std::uint32_t id);

}  // namespace standin
