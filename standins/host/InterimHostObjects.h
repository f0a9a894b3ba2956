#pragma once
// Interim host callback block and host object for the command-line host, used
// until the shared stand-ins of these two objects are on the main line. The
// callback block answers getValue from a map; the host object answers
// resolveText with the id itself and gives fixed list names.

#include "plugin/HostInterface.h"

#include <map>
#include <string>

namespace standin {

class InterimCallbackBlock {
public:
    InterimCallbackBlock();
    ~InterimCallbackBlock();
    InterimCallbackBlock(const InterimCallbackBlock&) = delete;
    InterimCallbackBlock& operator=(const InterimCallbackBlock&) = delete;

    // A key that is not set answers null.
    void setValue(const std::wstring& key, const std::wstring& value) { values_[key] = value; }
    [[nodiscard]] plugin::HostCallbacks* block() { return &block_; }
    [[nodiscard]] int releases() const { return releases_; }

private:
    static const wchar_t* getValue(void* context, const wchar_t* key);
    static void releaseValue(const wchar_t* text);

    std::map<std::wstring, std::wstring> values_;
    plugin::HostCallbacks block_{};
    int releases_ = 0;
};

class InterimHostObject {
public:
    InterimHostObject();
    InterimHostObject(const InterimHostObject&) = delete;
    InterimHostObject& operator=(const InterimHostObject&) = delete;

    [[nodiscard]] plugin::HostObject* object() { return &object_.object; }

private:
    // Laid out as the host's object: its first word is the table.
    struct Layout {
        plugin::HostObject object;
        InterimHostObject* self;
    };

    plugin::HostObjectFunctions functions_{};
    Layout object_{};
};

}  // namespace standin
