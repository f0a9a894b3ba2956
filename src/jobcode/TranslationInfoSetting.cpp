/*
 * Turns one ini value into two binary key parts: the text is read, its length checked, and each
 * stretch of digits decoded into its own caller buffer. A guard wipes both buffers on every exit
 * except success, exceptions included, so half-decoded parts never reach the caller.
 */
#include "jobcode/TranslationInfoSetting.h"

#include "platform/Unique.h"
#include "storage/ModuleIni.h"

#include <cstdint>
#include <string>

namespace jobcode {

namespace {

constexpr std::uint32_t kFirstPartSize = 8;
constexpr std::uint32_t kSecondPartSize = 7;

int hexDigitValue(wchar_t c) noexcept
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    // Lies outside 0 to 15, so a bad character can't pass for the digit zero.
    return -1;
}

// Bytes from `count` pairs of digits starting at text[offset]; false on a
// character that is not a hex digit.
bool decodeHex(const std::wstring& text, std::size_t offset, std::uint32_t count, storage::ByteBuffer8& out)
{
    out.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const int high = hexDigitValue(text[offset + 2 * i]);
        const int low = hexDigitValue(text[offset + 2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // The first digit is the high half: "4F" gives 4 << 4 | 15, which is 79.
        out.data()[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

// Wipes the text when the scope ends, whichever way it ends.
class WipedText {
public:
    explicit WipedText(std::wstring text) noexcept : text_(std::move(text)) {}
    WipedText(const WipedText&) = delete;
    WipedText& operator=(const WipedText&) = delete;
    ~WipedText()
    {
        if (!text_.empty()) {
            SecureZeroMemory(text_.data(), text_.size() * sizeof(wchar_t));
        }
    }
    [[nodiscard]] const std::wstring& text() const noexcept { return text_; }

private:
    std::wstring text_;
};

}  // namespace

bool readTranslationInfo(HMODULE module, storage::ByteBuffer8& firstPart, storage::ByteBuffer8& secondPart)
{
    platform::ScopeExit wipeParts([&] {
        wipeBuffer(firstPart);
        wipeBuffer(secondPart);
    });
    const WipedText value(storage::readIniString(module, kTranslationInfoKey, kTranslationInfoSection));
    const std::wstring& text = value.text();
    // The length test must come first, because decodeHex does not check its indexes. With 30
    // characters the second part starts at 16 and its last digit is at 16 + 2 * 6 + 1 = 29.
    if (text.size() != 2 * (kFirstPartSize + kSecondPartSize) || !decodeHex(text, 0, kFirstPartSize, firstPart) ||
        !decodeHex(text, 2 * kFirstPartSize, kSecondPartSize, secondPart)) {
        return false;
    }
    wipeParts.dismiss();
    return true;
}

void wipeBuffer(storage::ByteBuffer8& buffer) noexcept
{
    if (buffer.data() && buffer.capacity() > 0) {
        // Covers the capacity, not just the size, so bytes left from longer earlier contents go
        // too.
        SecureZeroMemory(buffer.data(), buffer.capacity());
    }
    buffer.clear();
}

}  // namespace jobcode
