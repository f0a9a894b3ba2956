/*
 * Picks the messages for a refused add or update: one routine holds the order of precedence, and
 * the two key tables supply each flow's own texts.
 */
#include "stampsheet/gui/EntryWarning.h"

namespace stampsheet::gui {

const EntryWarningKeys kUpdateWarningKeys{
    L"stm_updatewarncommentpreset",  L"stm_updatewarncommentnameblank", L"stm_updatewarncommentoverlap_preset",
    L"stm_updatewarncommentoverlap", L"stm_updatewarncommenttextblank", L"stm_updatewarncommentfilenotexist",
};

const EntryWarningKeys kAddWarningKeys{
    nullptr,
    L"stm_addwarncommentnameblank",
    L"stm_addwarncommentoverlap_preset",
    L"stm_addwarncommentoverlap",
    L"stm_addwarncommenttextblank",
    L"stm_addwarncommentfilenotexist",
};

std::wstring composeEntryWarning(const plugin::EntryValidation& flags, const EntryWarningKeys& keys,
                                 const std::function<std::wstring(const wchar_t* key)>& wording)
{
    // The key is tested as well as the flag because the add table has null here, which must not
    // reach wording.
    if (keys.presetEntry && flags.presetEntry) {
        return wording(keys.presetEntry);
    }
    std::wstring text;
    if (flags.nameBlank) {
        text += wording(keys.nameBlank);
    } else if (flags.nameUsedByPreset) {
        text += wording(keys.nameUsedByPreset);
    } else if (flags.nameUsed) {
        text += wording(keys.nameUsed);
    }
    // A blank path outranks a missing file. With only fileMissing set, text is still empty, so the
    // message starts without a line break.
    const wchar_t* fileKey = flags.fileBlank ? keys.fileBlank : flags.fileMissing ? keys.fileMissing : nullptr;
    if (fileKey) {
        if (!text.empty()) {
            text += L"\n";
        }
        text += wording(fileKey);
    }
    return text;
}

}  // namespace stampsheet::gui
