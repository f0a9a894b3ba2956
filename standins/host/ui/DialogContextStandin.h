#pragma once
// The host's user-interface object of one dialog request, with every object
// it gives. All of them share one call log. Tests load the tables through the
// accessors below and can withdraw any object, so that the host answers null
// for it.

#include "CallLog.h"
#include "ServicesStandin.h"
#include "ValueTableStandin.h"
#include "WordingTableStandin.h"

#include "gui/framework/HostUi.h"

#include <cstdint>
#include <optional>

namespace standin {

enum class HostObject { valueTable, wordingTable, limits, windowOptions, pluginScreens };

class DialogContextStandin final : public gui::framework::HostDialogContext {
public:
    DialogContextStandin();
    DialogContextStandin(const DialogContextStandin&) = delete;
    DialogContextStandin& operator=(const DialogContextStandin&) = delete;

    [[nodiscard]] CallLog& log() noexcept { return log_; }
    [[nodiscard]] ValueTableStandin& valueTable() noexcept { return valueTable_; }
    [[nodiscard]] WordingTableStandin& wordingTable() noexcept { return wordingTable_; }
    [[nodiscard]] LimitsStandin& limitService() noexcept { return limits_; }
    [[nodiscard]] PluginScreensStandin& pluginScreenService() noexcept { return pluginScreens_; }
    // The flags word of the window options record; 0 at first.
    void setWindowFlags(std::uint32_t flags) noexcept { windowOptions_.flags = flags; }
    // From now on the getter of that object answers null.
    void withdraw(HostObject object) noexcept;

    void reserved0() override { log_.add(L"uiHost.reserved0"); }
    gui::framework::HostValueTable* values() override;
    gui::framework::HostWordingTable* wordings() override;
    gui::framework::HostLimits* limits() override;
    const gui::framework::HostWindowOptions* windowOptions() override;
    gui::framework::HostPluginScreens* pluginScreens() override;

private:
    bool present(HostObject object) const noexcept { return (withdrawn_ & (1u << static_cast<int>(object))) == 0; }

    CallLog log_;
    ValueTableStandin valueTable_;
    WordingTableStandin wordingTable_;
    LimitsStandin limits_;
    PluginScreensStandin pluginScreens_;
    gui::framework::HostWindowOptions windowOptions_{};
    std::uint32_t withdrawn_ = 0;
};

}  // namespace standin
