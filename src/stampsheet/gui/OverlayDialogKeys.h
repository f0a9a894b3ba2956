#pragma once
// Setting keys of the overlay dialog that its coordinators read and write
// beside the keys of an overlay entry (plugin/OverlayEntryFormat.h).

namespace stampsheet::gui::overlay_key {

// "on" while the selected entry is a form of the shared overlay folder.
inline constexpr const wchar_t* selectedShared = L"selected_sharedoverlaydata";
// The entries the pages print: all pages, or the first, second and later
// pages apart.
inline constexpr const wchar_t* referAll = L"stm_namelist_refer_all";
inline constexpr const wchar_t* referFirstPage = L"stm_namelist_refer_1st_page";
inline constexpr const wchar_t* referSecondPage = L"stm_namelist_refer_2nd_page";
inline constexpr const wchar_t* referLaterPages = L"stm_namelist_refer_3rd_page";
inline constexpr const wchar_t* pageReferences[] = {referAll, referFirstPage, referSecondPage, referLaterPages};

}  // namespace stampsheet::gui::overlay_key
