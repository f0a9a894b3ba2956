#pragma once
// The setting records of events 102 and 104 as lines a person can read. The
// host walks the trees by tag and pointer only; a record whose tag is not the
// one its place calls for is reported and not read further, so a damaged
// tree shows up in the text instead of crashing the host.

#include "plugin/HostSettingRecords.h"

#include <string>
#include <vector>

namespace standin {

// One line per INFO record of the list.
[[nodiscard]] std::vector<std::wstring> describeSettingInfoList(const plugin::InfoRecord* first);

// The ITEM record, then its choices or limits, then its constraint chain,
// indented by depth.
[[nodiscard]] std::vector<std::wstring> describeSettingItem(const plugin::ItemRecord* item);

// The names of the settings in an INFO list, in list order.
[[nodiscard]] std::vector<std::wstring> settingNames(const plugin::InfoRecord* first);

struct SettingDefault {
    std::wstring name;
    std::wstring defaultValue;
};
// The same with each setting's default value (a null text read as empty).
[[nodiscard]] std::vector<SettingDefault> settingDefaults(const plugin::InfoRecord* first);

}  // namespace standin
