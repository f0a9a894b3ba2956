#pragma once
// The host's callback block of event 100: getValue answers the setting
// values the test gives, each as a fresh text that the plug-in must hand back
// through releaseValue. The block keeps count of texts not handed back and of
// texts handed back that it never gave, so tests can insist on neither.

#include "plugin/HostInterface.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

class HostCallbacks {
public:
    HostCallbacks();
    ~HostCallbacks();
    HostCallbacks(const HostCallbacks&) = delete;
    HostCallbacks& operator=(const HostCallbacks&) = delete;

    void setValue(const std::wstring& key, const std::wstring& value) { values_[key] = value; }
    void eraseValue(const std::wstring& key) { values_.erase(key); }

    // The block as the host hands it over, and the plug-in's own copy of it.
    [[nodiscard]] const plugin::HostCallbacks& block() const { return block_; }
    [[nodiscard]] std::shared_ptr<const plugin::HostCallbacks> copy() const
    {
        return std::make_shared<const plugin::HostCallbacks>(block_);
    }

    // Every key asked for, in order.
    [[nodiscard]] const std::vector<std::wstring>& askedKeys() const { return askedKeys_; }
    [[nodiscard]] std::size_t outstandingTexts() const { return given_.size(); }
    // Texts handed back that no live block gave out (or that were handed
    // back already), over the whole process.
    [[nodiscard]] static std::size_t strayReleases() { return strayReleases_; }

private:
    static const wchar_t* getValue(void* context, const wchar_t* key);
    static void releaseValue(const wchar_t* text);
    // releaseValue carries no context: the texts given out are looked up here.
    static std::map<const wchar_t*, HostCallbacks*>& owners();

    plugin::HostCallbacks block_{};
    std::map<std::wstring, std::wstring> values_;
    std::map<const wchar_t*, std::unique_ptr<std::wstring>> given_;
    std::vector<std::wstring> askedKeys_;
    static std::size_t strayReleases_;
};

}  // namespace standin
