#pragma once
// The host's limit service and plug-in screen service.

#include "CallLog.h"

#include "gui/framework/HostUi.h"

#include <map>
#include <optional>
#include <string>

namespace standin {

// Size limits per feature name. computeLimits of a feature with limits fills
// them in and answers true; of any other feature it leaves the record alone
// and answers false.
class LimitsStandin final : public gui::framework::HostLimits {
public:
    explicit LimitsStandin(CallLog& log) : log_(log) {}
    LimitsStandin(const LimitsStandin&) = delete;
    LimitsStandin& operator=(const LimitsStandin&) = delete;

    void setLimitKey(std::optional<std::wstring> key) { limitKey_ = std::move(key); }
    void setLimits(const std::wstring& featureName, gui::framework::SizeLimits limits)
    {
        limits_[featureName] = limits;
    }

    const wchar_t* limitKey() override;
    gui::framework::HostBool computeLimits(gui::framework::SizeLimits* out, const wchar_t* value,
                                           const wchar_t* featureName, std::uint32_t unit, std::uint16_t reserved1,
                                           std::uint16_t reserved2) override;

private:
    CallLog& log_;
    std::optional<std::wstring> limitKey_;
    std::map<std::wstring, gui::framework::SizeLimits> limits_;
};

// Records the calls; each answers 1. The window argument is recorded as a
// number, the user-interface object as "uiHost" when it is the one that
// holds this service and as a number otherwise.
class PluginScreensStandin final : public gui::framework::HostPluginScreens {
public:
    PluginScreensStandin(CallLog& log, const gui::framework::HostDialogContext* owner) : log_(log), owner_(owner) {}
    PluginScreensStandin(const PluginScreensStandin&) = delete;
    PluginScreensStandin& operator=(const PluginScreensStandin&) = delete;

    gui::framework::HostBool beginPlugin(const wchar_t* pluginName) override;
    gui::framework::HostBool showPluginScreen(const wchar_t* pluginName, const wchar_t* screenName, HWND parent,
                                              gui::framework::HostDialogContext* uiHost,
                                              gui::framework::HostBool rightToLeft) override;
    gui::framework::HostBool endPlugin(const wchar_t* pluginName) override;

private:
    CallLog& log_;
    const gui::framework::HostDialogContext* owner_;
};

}  // namespace standin
