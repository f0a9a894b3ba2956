/*
 * Loads JSON documents into JsonHelper objects, from a FileAccess or from bytes in memory. Both
 * creators make the helper first, cut the input at its first zero byte and let loadJsonFile parse
 * straight into the helper's value. When reading or parsing fails the helper is dropped, so a
 * partly filled document does not reach the caller.
 */
#include "storage/JsonHelper.h"

#include "storage/TextUtils.h"

#include <json/reader.h>
#include <windows.h>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace storage {

std::unique_ptr<JsonHelper> makeJsonHelper()
{
    // The nothrow form gives null when the object's memory cannot be had, which is then reported
    // as a runtime_error with a fixed text.
    std::unique_ptr<JsonHelper> helper(new (std::nothrow) JsonHelper);
    if (!helper) {
        throw std::runtime_error("Bad Allocation : JsonHelper.");
    }
    return helper;
}

bool loadJsonFile(Json::Value& value, const std::string& text, const std::wstring& name)
{
    if (text.empty()) {
        return true;
    }
    try {
        // The classic reader, with every feature it has (comments, any value
        // at the root): the documents in the field were written against what
        // it accepts.
        Json::Reader reader;
        // The last argument makes the reader keep the comments it finds with the values.
        if (reader.parse(text, value, true)) {
            return true;
        }
        const std::wstring message = L"Json File Parse error!\r\nFileName = " + name + L"\r\nMessage = " +
                                     utf8ToWide(reader.getFormattedErrorMessages()) + L"\r\n";
        OutputDebugStringW(message.c_str());
    } catch (...) {
    }
    return false;
}

bool readFileText(FileAccess& access, const std::wstring& name, std::string& out)
{
    out.clear();
    std::vector<std::uint8_t> bytes;
    if (!access.read(name, bytes)) {
        return false;
    }
    const auto* first = reinterpret_cast<const char*>(bytes.data());
    // find returns the end when there is no zero byte, and the whole content is then used. The
    // bytes 7B 7D 00 41 give "{}".
    out.assign(first, std::find(first, first + bytes.size(), '\0'));
    return true;
}

std::unique_ptr<JsonHelper> createJsonHelperFromFile(FileAccess* access, const std::wstring& name)
{
    if (access == nullptr || name.empty()) {
        return nullptr;
    }
    std::unique_ptr<JsonHelper> helper = makeJsonHelper();
    std::string text;
    if (!readFileText(*access, name, text) || !loadJsonFile(helper->value(), text, name)) {
        return nullptr;
    }
    return helper;
}

std::unique_ptr<JsonHelper> createJsonHelperFromBytes(const std::vector<std::uint8_t>& bytes, const std::wstring& name)
{
    // Only a buffer without bytes is refused here. One that starts with a zero byte gives empty
    // text, which counts as parsed, and so a helper with a null value.
    if (bytes.empty()) {
        return nullptr;
    }
    std::unique_ptr<JsonHelper> helper = makeJsonHelper();
    const auto* first = reinterpret_cast<const char*>(bytes.data());
    const std::string text(first, std::find(first, first + bytes.size(), '\0'));
    if (!loadJsonFile(helper->value(), text, name)) {
        return nullptr;
    }
    return helper;
}

}  // namespace storage
