#pragma once
// JsonHelper owns one parsed JSON document, read from a file or from bytes in
// memory. A document that does not parse is reported on the debugger output
// only ("Json File Parse error!", the name and the parser's messages); the
// creators then give no object. Nothing is shown to the user here.

#include "storage/FileAccess.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace storage {

class JsonHelper {
public:
    JsonHelper() = default;
    JsonHelper(const JsonHelper&) = delete;
    JsonHelper& operator=(const JsonHelper&) = delete;
    virtual ~JsonHelper() = default;

    // Null until a parse fills it, and after parsing empty text.
    [[nodiscard]] Json::Value& value() noexcept { return value_; }
    [[nodiscard]] const Json::Value& value() const noexcept { return value_; }

private:
    Json::Value value_;
};

// A new, empty JsonHelper; throws "Bad Allocation : JsonHelper." on failure.
[[nodiscard]] std::unique_ptr<JsonHelper> makeJsonHelper();

// Parses text into value. Empty text counts as parsed and leaves value null.
// A parse error sends the message to OutputDebugStringW and gives false; an
// exception while parsing (nesting too deep, no memory) gives false silently.
// After a failure value may hold part of the document.
[[nodiscard]] bool loadJsonFile(Json::Value& value, const std::string& text, const std::wstring& name);

// The bytes up to the first zero byte, parsed. An empty buffer, or bytes that
// do not parse, give none. Throws "Bad Allocation : JsonHelper." when the
// object cannot be made.
[[nodiscard]] std::unique_ptr<JsonHelper> createJsonHelperFromBytes(const std::vector<std::uint8_t>& bytes,
                                                                    const std::wstring& name);

// --- reading through a file access (disk or archive alike)

// The file's text up to its first zero byte; false when the read fails, out
// then empty.
[[nodiscard]] bool readFileText(FileAccess& access, const std::wstring& name, std::string& out);

// Gives none without an access or a name, when the file cannot be read, and
// when it does not parse; an existing empty file gives a null document. Throws
// "Bad Allocation : JsonHelper." when the object cannot be made.
[[nodiscard]] std::unique_ptr<JsonHelper> createJsonHelperFromFile(FileAccess* access, const std::wstring& name);

}  // namespace storage
