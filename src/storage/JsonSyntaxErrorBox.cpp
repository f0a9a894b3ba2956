/*
 * Parses the bytes of a settings file as JSON and hands a failure to one process-wide reporting
 * function. parseSettingsDocument runs parseSettingsText and, when that fails, passes the file
 * text and the messages to the installed presenter. The presenter is held in an atomic pointer
 * that starts at the message box and can be exchanged while other threads report.
 */
#include "storage/JsonSyntaxErrorBox.h"

#include "platform/MessageBox.h"
#include "storage/TextUtils.h"

#include <json/reader.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <exception>

namespace storage {

namespace {

// Stays non-null: it starts at the default box and a null replacement becomes that box, so
// showJsonSyntaxError calls it without a check.
std::atomic<JsonSyntaxErrorPresenter> presenter{&showJsonSyntaxErrorBox};

}  // namespace

void showJsonSyntaxErrorBox(const std::wstring& file, const std::wstring& errors) noexcept
{
    try {
        const std::wstring text = file + L"\n\n" + errors;
        platform::showMessageBox(nullptr, text, L"JSON Syntax Error", MB_ICONEXCLAMATION | MB_TOPMOST);
    } catch (...) {
        // Without memory for the text there is no box; the file still counts
        // as absent for the caller.
    }
}

JsonSyntaxErrorPresenter setJsonSyntaxErrorPresenter(JsonSyntaxErrorPresenter replacement) noexcept
{
    return presenter.exchange(replacement != nullptr ? replacement : &showJsonSyntaxErrorBox);
}

void showJsonSyntaxError(const std::wstring& file, const std::wstring& errors) noexcept
{
    presenter.load()(file, errors);
}

bool parseSettingsText(const std::vector<std::uint8_t>& bytes, Json::Value& out, std::wstring& errors)
{
    errors.clear();
    const auto* first = reinterpret_cast<const char*>(bytes.data());
    // Without a zero byte, find gives the end and the whole buffer is parsed; the bytes 7B 7D 00
    // 41 are parsed as {}.
    const std::string text(first, std::find(first, first + bytes.size(), '\0'));
    try {
        Json::Reader reader;
        if (reader.parse(text, out, true)) {
            return true;
        }
        errors = utf8ToWide(reader.getFormattedErrorMessages());
    } catch (const std::exception& error) {
        // The reader throws for nesting beyond its limit.
        errors = utf8ToWide(error.what());
    }
    return false;
}

bool parseSettingsDocument(const std::vector<std::uint8_t>& bytes, Json::Value& out, const std::wstring& file)
{
    std::wstring errors;
    if (parseSettingsText(bytes, out, errors)) {
        return true;
    }
    showJsonSyntaxError(file, errors);
    return false;
}

}  // namespace storage
