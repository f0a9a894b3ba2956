#include "HostWordings.h"

namespace standin {

// Captions end in a colon where the text labels a field: balloon tips name
// a setting by its caption up to the first colon.
const std::vector<HostWording>& hostWordings()
{
    // Both columns have the same type, so a row with key and text swapped still compiles and would
    // load the text as a key. By the colon rule above, "Job type:" is named "Job type" in a tip; a
    // colon earlier in a caption would cut the name there. The markers $item, $sbj and $obj are
    // loaded as they stand and must keep their spelling when a text is edited. Limits quoted in a
    // text, such as 1 to 32 characters, are plain words and do not follow a limit set elsewhere.
    static const std::vector<HostWording> table = {
        // Dialog titles (the screen's name).
        {L"dialog_stampsheet", L"Overlays"},
        {L"dialog_stampsheet_v2", L"Overlays"},
        {L"dialog_saveoverlaydata", L"Save Overlay Data"},
        {L"dialog_sharedoverlaydata_setting", L"Shared Overlay Folder"},
        {L"dialog_balloon", L"Why This Setting Cannot Be Changed"},
        {L"dialog_warning", L"Overlay Warning"},

        // The plug-in's settings.
        {L"stm_editbtn", L"Edit Overlays..."},
        {L"stm_print", L"Print an overlay"},
        {L"stm_namelist", L"Overlay:"},
        {L"stm_namestring", L"Overlay name:"},
        {L"stm_filepath", L"Form file:"},
        {L"stm_select", L"Overlays on the pages:"},
        {L"stm_namelist_refer_all", L"Overlay on all pages:"},
        {L"stm_filepath_refer_all", L"Form file on all pages:"},
        {L"stm_enable_1st_page", L"First page"},
        {L"stm_namelist_refer_1st_page", L"Overlay on the first page:"},
        {L"stm_filepath_refer_1st_page", L"Form file on the first page:"},
        {L"stm_enable_2nd_page", L"Second page"},
        {L"stm_namelist_refer_2nd_page", L"Overlay on the second page:"},
        {L"stm_filepath_refer_2nd_page", L"Form file on the second page:"},
        {L"stm_enable_3rd_page", L"Third and later pages"},
        {L"stm_namelist_refer_3rd_page", L"Overlay on the third and later pages:"},
        {L"stm_filepath_refer_3rd_page", L"Form file on the third and later pages:"},
        {L"stm_bringtofront_on_all_pages", L"Print the overlay over the page's content"},
        {L"stm_firstpageonly", L"First page only"},
        {L"stm_bringtofront", L"Print the overlay over the page's content"},

        // The host's own settings of the dialogs.
        {L"enable_sharedoverlaydata", L"Use shared overlays"},
        {L"sharedoverlay_folderpath", L"Shared overlay folder:"},
        {L"selected_sharedoverlaydata", L"Shared overlay selected"},
        {L"saveoverlaydata_filepath", L"Save overlay data as:"},
        // The host's settings that can lock "stm_print", named in its balloon.
        {L"jobtype", L"Job type:"},
        {L"cc_print", L"Copy control print"},
        {L"poster", L"Poster:"},
        {L"pwmk_print", L"Watermark print"},
        {L"piw_print", L"Image watermark print"},

        // Buttons and groups of the overlay dialogs, by node name.
        {L"stm_add", L"Add"},
        {L"stm_addbtn", L"Add"},
        {L"stm_updatebtn", L"Update"},
        {L"stm_update", L"Update"},
        {L"stm_delete", L"Delete"},
        {L"stm_deletebtn", L"Delete"},
        {L"stm_reference", L"Browse..."},
        {L"stm_referencebtn", L"Browse..."},
        {L"group_stm_edit", L"Overlay to add or update"},
        {L"group_stm_list", L"Registered overlays"},
        {L"group_stm_pages", L"Overlays on the pages"},
        {L"group_sharedoverlay", L"Shared overlays"},
        {L"sharedoverlay_folderpath_title", L"Choose the shared overlay folder"},
        {L"sharedoverlay_folderpath_browse", L"Browse..."},
        {L"ok", L"OK"},
        {L"cancel", L"Cancel"},
        {L"help", L"Help"},
        {L"balloon_ok", L"OK"},

        // File dialogs.
        {L"stm_dialog_filetypename_ppo", L"Overlay form files (*.ppo)"},
        {L"saveoverlaydata_file_ppo", L"Overlay form files (*.ppo)"},

        // Questions and warnings of the overlay dialogs.
        {L"stm_closewarntitle", L"Unsaved Overlay"},
        {L"stm_closewarncommentupdate",
         L"The overlay's name or form file was changed but not updated.\nUpdate the selected overlay before closing?"},
        {L"stm_closewarncommentadd",
         L"An overlay name and form file were entered but not added.\nAdd them as a new overlay before closing?"},
        {L"stm_deleteconfirmtitle", L"Delete this overlay?"},
        {L"stm_deletewarncomment", L"Only overlays that you added yourself can be deleted."},
        {L"stm_updateconfirmtitle", L"Update this overlay?"},
        {L"stm_updatewarncommentpreset",
         L"A preset overlay cannot be changed. Add your changes as a new overlay instead."},
        {L"stm_updatewarncommentnameblank", L"Enter a name for the overlay."},
        {L"stm_updatewarncommentoverlap_preset", L"A preset overlay already has this name. Choose another name."},
        {L"stm_updatewarncommentoverlap", L"Another overlay already has this name, or nothing was changed."},
        {L"stm_updatewarncommenttextblank", L"Choose the overlay's form file."},
        {L"stm_updatewarncommentfilenotexist", L"The form file does not exist or is not a .ppo file."},
        {L"stm_addwarncommentnameblank", L"Enter a name for the new overlay."},
        {L"stm_addwarncommentoverlap_preset", L"A preset overlay already has this name. Choose another name."},
        {L"stm_addwarncommentoverlap", L"An overlay of this name already exists. Choose another name."},
        {L"stm_addwarncommenttextblank", L"Choose the new overlay's form file."},
        {L"stm_addwarncommentfilenotexist", L"The form file does not exist or is not a .ppo file."},
        {L"stm_storewarncomment",
         L"The overlays could not be saved. Check that your settings folder can be written to, then try again."},
        {L"warning_invalid_sharedoverlay_folderpath",
         L"The shared overlay folder must be a network folder (\\\\server\\share\\...) that exists and that you can "
         L"write to."},

        // Inputs the registration check on OK reports.
        {L"warning_invalid_stm_namestring", L"The overlay name must be 1 to 32 characters long."},
        {L"warning_different_stm_namestring", L"The overlay name does not match."},
        {L"warning_invalid_stm_filepath", L"The form file's path must be 1 to 260 characters long."},
        {L"warning_different_stm_filepath", L"The form file's path does not match."},
        {L"warning_different_sharedoverlay_folderpath", L"The shared overlay folder does not match."},
        {L"warning_invalid_saveoverlaydata_filepath", L"The path for saving overlay data is not valid."},
        {L"warning_different_saveoverlaydata_filepath", L"The path for saving overlay data does not match."},

        // Balloon tips of locked settings.
        {L"tip_balloon", L"cannot be changed now. Click to see why."},
        {L"balloon_reason", L"\"$item\" cannot be changed because of these settings:"},
        {L"balloon_condition_equal", L"[$sbj] is set to \"$obj\"."},
        {L"balloon_condition_notequal", L"[$sbj] is not set to \"$obj\"."},
        {L"balloon_locked_item", L"Your administrator has locked this setting."},
        {L"balloon_locked_element", L"Your administrator has locked this choice."},
    };
    // The table is built once, on the first call, even when two threads make that call together.
    // It lives until the program ends, so callers may keep the reference and the pointers in its
    // rows.
    return table;
}

// A choice is identified by setting and value together, because one value occurs under many
// settings: "off" has a row for each setting that can be switched off, and "normal" under
// "jobtype" reads "Print". The settings used here also have their captions in hostWordings under
// the same key, so renaming a setting means changing both tables.
const std::vector<HostChoiceWording>& hostChoiceWordings()
{
    // The columns are setting, value and text, all of one type, so the compiler does not notice a
    // wrong order. The first two are names to look up and only the third is meant for display.
    // There is no shared row for "on" and "off"; a new switch needs its own two rows.
    static const std::vector<HostChoiceWording> table = {
        {L"stm_select", L"allpagessame", L"The same overlay on all pages"},
        {L"stm_select", L"selectforeachpage", L"An overlay for each page"},
        {L"stm_editbtn", L"on", L"On"},
        {L"stm_editbtn", L"off", L"Off"},
        {L"stm_print", L"on", L"On"},
        {L"stm_print", L"off", L"Off"},
        {L"stm_enable_1st_page", L"on", L"On"},
        {L"stm_enable_1st_page", L"off", L"Off"},
        {L"stm_enable_2nd_page", L"on", L"On"},
        {L"stm_enable_2nd_page", L"off", L"Off"},
        {L"stm_enable_3rd_page", L"on", L"On"},
        {L"stm_enable_3rd_page", L"off", L"Off"},
        {L"stm_bringtofront_on_all_pages", L"on", L"On"},
        {L"stm_bringtofront_on_all_pages", L"off", L"Off"},
        {L"stm_firstpageonly", L"on", L"On"},
        {L"stm_firstpageonly", L"off", L"Off"},
        {L"stm_bringtofront", L"on", L"On"},
        {L"stm_bringtofront", L"off", L"Off"},
        {L"enable_sharedoverlaydata", L"on", L"On"},
        {L"enable_sharedoverlaydata", L"off", L"Off"},
        {L"selected_sharedoverlaydata", L"on", L"On"},
        {L"selected_sharedoverlaydata", L"off", L"Off"},
        {L"jobtype", L"saveoverlaydata", L"Save overlay data"},
        {L"jobtype", L"normal", L"Print"},
        {L"cc_print", L"on", L"On"},
        {L"cc_print", L"off", L"Off"},
        {L"poster", L"off", L"Off"},
        {L"pwmk_print", L"on", L"On"},
        {L"pwmk_print", L"off", L"Off"},
        {L"piw_print", L"on", L"On"},
        {L"piw_print", L"off", L"Off"},
    };
    // As with the other table, callers get the one shared table and not a copy, and cannot change
    // it.
    return table;
}

// Adds to whatever the table already holds, as nothing is cleared first. A key listed twice would
// reach the table twice, with the later row coming last.
void loadHostWordings(WordingTableStandin& table)
{
    for (const HostWording& wording : hostWordings()) {
        table.addText(wording.key, wording.text);
    }
    // Choices go in through a call of their own because their key has two parts: "stm_select"
    // alone gave the caption "Overlays on the pages:" above, while "stm_select" with
    // "allpagessame" gives "The same overlay on all pages".
    for (const HostChoiceWording& wording : hostChoiceWordings()) {
        table.addChoiceText(wording.setting, wording.value, wording.text);
    }
    // Both languages are "en" to match the texts just loaded; tables in another language would
    // need another code here.
    table.setLanguages(L"en", L"en");
}

}  // namespace standin
