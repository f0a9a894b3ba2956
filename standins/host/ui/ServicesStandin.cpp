/*
 * Two host services that write each call to the shared log before anything else and then answer
 * from preset data: the limits from a map filled beforehand, the plug-in screens with a constant
 * 1.
 */
#include "ServicesStandin.h"

namespace standin {

using gui::framework::HostBool;
using gui::framework::HostDialogContext;
using gui::framework::SizeLimits;

const wchar_t* LimitsStandin::limitKey()
{
    log_.add(L"limitKey");
    // The pointer leads into limitKey_ itself, so it holds only until setLimitKey replaces the
    // text.
    return limitKey_ ? limitKey_->c_str() : nullptr;
}

HostBool LimitsStandin::computeLimits(SizeLimits* out, const wchar_t* value, const wchar_t* featureName,
                                      std::uint32_t unit, std::uint16_t reserved1, std::uint16_t reserved2)
{
    log_.add(L"computeLimits", {argument(value), argument(featureName), argument(std::uint64_t{unit}),
                                argument(std::uint64_t{reserved1}), argument(std::uint64_t{reserved2})});
    // A null name is sent straight to end(), since a map key cannot be made from a null pointer.
    // The value, the unit and the reserved words affect only the log.
    auto found = featureName ? limits_.find(featureName) : limits_.end();
    if (!out || found == limits_.end()) {
        return 0;
    }
    *out = found->second;
    return 1;
}

HostBool PluginScreensStandin::beginPlugin(const wchar_t* pluginName)
{
    log_.add(L"beginPlugin", {argument(pluginName)});
    return 1;
}

HostBool PluginScreensStandin::showPluginScreen(const wchar_t* pluginName, const wchar_t* screenName, HWND parent,
                                                HostDialogContext* uiHost, HostBool rightToLeft)
{
    // The flag is cut to 32 bits before it is widened, so -1 is passed on as 4294967295 and not as
    // a 64-bit number.
    log_.add(L"showPluginScreen", {argument(pluginName), argument(screenName), pointerArgument(parent),
                                   uiHost == owner_ ? std::wstring(L"uiHost") : pointerArgument(uiHost),
                                   argument(static_cast<std::uint64_t>(static_cast<std::uint32_t>(rightToLeft)))});
    return 1;
}

HostBool PluginScreensStandin::endPlugin(const wchar_t* pluginName)
{
    log_.add(L"endPlugin", {argument(pluginName)});
    return 1;
}

}  // namespace standin
