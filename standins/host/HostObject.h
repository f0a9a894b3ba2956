#pragma once
// The host object of event 100 as the plug-in meets it: its first word points
// to the function table, of which the plug-in calls the text lookup (entry 1)
// and the two factory list names (entries 3 and 4). The texts and names are
// the test's; an id or a list name the test did not give is answered with
// null, as the host answers what it does not have.

#include "plugin/HostInterface.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace standin {

class HostObject {
public:
    HostObject();
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    void setPrimaryListName(std::optional<std::wstring> name) { primaryListName_ = std::move(name); }
    void setFallbackListName(std::optional<std::wstring> name) { fallbackListName_ = std::move(name); }
    void setText(const std::wstring& id, const std::wstring& text) { texts_[id] = text; }

    // What the plug-in is handed; lives as long as this object.
    [[nodiscard]] plugin::HostObject* object() { return &layout_.object; }

    [[nodiscard]] std::size_t primaryListNameCalls() const { return primaryListNameCalls_; }
    [[nodiscard]] std::size_t fallbackListNameCalls() const { return fallbackListNameCalls_; }
    // Text lookups made with a third argument other than 0, or a null id.
    [[nodiscard]] std::size_t contractBreaches() const { return contractBreaches_; }

private:
    // Laid out as the host's object: its first word is the table.
    struct Layout {
        plugin::HostObject object;
        HostObject* self;
    };

    static HostObject& of(plugin::HostObject* object);
    static const wchar_t* resolveText(plugin::HostObject* object, const wchar_t* id, int reserved);
    static const wchar_t* primaryListName(plugin::HostObject* object);
    static const wchar_t* fallbackListName(plugin::HostObject* object);

    plugin::HostObjectFunctions functions_{};
    Layout layout_{};
    std::map<std::wstring, std::wstring> texts_;
    std::optional<std::wstring> primaryListName_;
    std::optional<std::wstring> fallbackListName_;
    std::size_t primaryListNameCalls_ = 0;
    std::size_t fallbackListNameCalls_ = 0;
    std::size_t contractBreaches_ = 0;
};

}  // namespace standin
