#pragma once
// The box that tells the user that a settings file of the stores does not
// parse. It goes through one replaceable function so that tests, and any
// caller that must not block on a modal box, can take the report instead.

#include <json/value.h>

#include <cstdint>
#include <string>
#include <vector>

namespace storage {

// Receives the file text (the file's path inside its store) and the parser's
// messages. Must not throw.
using JsonSyntaxErrorPresenter = void (*)(const std::wstring& file, const std::wstring& errors) noexcept;

// The default presenter: a modal, top-most box without owner, captioned "JSON
// Syntax Error", holding the file, an empty line and the messages. It blocks
// the calling thread until the user closes it.
void showJsonSyntaxErrorBox(const std::wstring& file, const std::wstring& errors) noexcept;

// Installs the presenter for the whole process and gives the one it replaces;
// null restores the default box.
JsonSyntaxErrorPresenter setJsonSyntaxErrorPresenter(JsonSyntaxErrorPresenter presenter) noexcept;

// Reports through the installed presenter.
void showJsonSyntaxError(const std::wstring& file, const std::wstring& errors) noexcept;

// --- settings files of the stores

// The bytes up to the first zero byte, parsed as UTF-8 JSON by the library's
// classic reader with comments kept. On failure out may hold part of the
// document and errors holds the parser's messages (or what stopped it, such
// as nesting too deep).
[[nodiscard]] bool parseSettingsText(const std::vector<std::uint8_t>& bytes, Json::Value& out, std::wstring& errors);

// The same, reporting a failure through showJsonSyntaxError with the file.
[[nodiscard]] bool parseSettingsDocument(const std::vector<std::uint8_t>& bytes, Json::Value& out,
                                         const std::wstring& file);

}  // namespace storage
