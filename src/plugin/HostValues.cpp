#include "plugin/HostValues.h"

#include "platform/HostText.h"
#include "plugin/StructuredException.h"

#include <algorithm>
#include <vector>

namespace plugin {

bool queryHostValue(const HostCallbacks* callbacks, const std::wstring& key, std::wstring& out)
{
    if (!callbacks || !callbacks->getValue || !callbacks->releaseValue) {
        return false;
    }
    const wchar_t* answer = callbacks->getValue(callbacks->context, key.c_str());
    if (!answer) {
        return false;
    }
    std::wstring text;
    // The host's text is handed back whatever becomes of the copy.
    try {
        text = platform::copyHostText(answer);
    } catch (const structured_exception&) {
        callbacks->releaseValue(answer);
        throw;
    } catch (...) {
        callbacks->releaseValue(answer);
        return false;
    }
    callbacks->releaseValue(answer);
    out.swap(text);
    return true;
}

bool readHostJobValue(void* jobContext, const HostJobFunctions* jobFunctions, const std::wstring& key,
                      std::wstring& out, std::uint32_t flag)
{
    try {
        if (!jobContext || !jobFunctions || !jobFunctions->getJobValue) {
            return false;
        }
        std::uint64_t length = 0;
        if (jobFunctions->getJobValue(jobContext, key.c_str(), nullptr, &length, flag) != 1) {
            return false;
        }
        if (length > kMaxJobValueLength) {
            return false;
        }
        std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
        std::uint64_t capacity = buffer.size();
        if (jobFunctions->getJobValue(jobContext, key.c_str(), buffer.data(), &capacity, flag) != 1) {
            return false;
        }
        // A host that fills the whole buffer leaves no NUL: the length it
        // gave in the first pass is the most we take.
        const auto end = std::find(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length), L'\0');
        std::wstring text(buffer.begin(), end);
        out.swap(text);
        return true;
    } catch (const structured_exception&) {
        throw;  // a host that faults is not a missing value
    } catch (...) {
        return false;  // no memory for the value
    }
}

}  // namespace plugin
