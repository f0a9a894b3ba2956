/*
 * Hands out setting values as separately allocated texts and tracks each by its address until it
 * comes back. A text is entered in two maps: the block's own, which owns it, and a process-wide
 * one, which leads a bare pointer back to its block. Release removes both entries.
 */
#include "host/HostCallbacks.h"

namespace standin {

std::size_t HostCallbacks::strayReleases_ = 0;

HostCallbacks::HostCallbacks()
{
    block_.context = this;
    block_.getValue = &HostCallbacks::getValue;
    block_.releaseValue = &HostCallbacks::releaseValue;
}

HostCallbacks::~HostCallbacks()
{
    // Without this, a text handed back late would lead to a destroyed block; this way it counts as
    // stray.
    for (const auto& text : given_) {
        owners().erase(text.first);
    }
}

std::map<const wchar_t*, HostCallbacks*>& HostCallbacks::owners()
{
    static std::map<const wchar_t*, HostCallbacks*> all;
    return all;
}

const wchar_t* HostCallbacks::getValue(void* context, const wchar_t* key)
{
    auto* host = static_cast<HostCallbacks*>(context);
    if (!host || !key) {
        return nullptr;
    }
    host->askedKeys_.push_back(key);
    const auto found = host->values_.find(key);
    if (found == host->values_.end()) {
        return nullptr;
    }
    auto text = std::make_unique<std::wstring>(found->second);
    const wchar_t* address = text->c_str();
    host->given_.emplace(address, std::move(text));
    owners()[address] = host;
    return address;
}

void HostCallbacks::releaseValue(const wchar_t* text)
{
    const auto owner = owners().find(text);
    if (owner == owners().end()) {
        ++strayReleases_;
        return;
    }
    HostCallbacks* host = owner->second;
    owners().erase(owner);
    host->given_.erase(text);
}

}  // namespace standin
