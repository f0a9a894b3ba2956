#pragma once
// Free functions on wide (UTF-16) text used throughout the plug-in: numbers
// kept as scaled integers, base-36 text, lower-casing, splitting and cutting,
// UTF-8 and code-page conversions, the UI language's code page, fitting a
// text into a byte budget, file-name escaping, text measurement, random ids
// and date texts.
//
// None of them reports an error: a conversion that fails gives what it has
// produced so far, as a rule empty text. UTF-8 conversions are all or nothing.

#include "storage/FileDateTime.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace storage {

// --- numbers

// The first character of the user's decimal separator, '.' when there is none.
[[nodiscard]] wchar_t localeDecimalSeparator();

// value / 10^decimals as text with exactly `decimals` digits after the
// user's decimal separator ("123.45", "123,45").
[[nodiscard]] std::wstring formatScaledNumber(std::int32_t value, std::uint32_t decimals);

// The text read as a number (the user's separator or '.'), times 10^decimals,
// rounded half away from zero.
[[nodiscard]] std::int32_t parseScaledNumber(const std::wstring& text, std::uint32_t decimals);

// Lower-case base-36 digits without leading zeros; 0 gives empty text.
[[nodiscard]] std::wstring toBase36(std::uint32_t value);

// --- text

// Only characters below 256 change, through the C library's tolower.
[[nodiscard]] std::wstring toLowerText(const std::wstring& text);

// The pieces between the delimiters, empty ones included; an empty last piece
// is left out when skipTrailingEmpty is true.
[[nodiscard]] std::vector<std::wstring> splitText(const std::wstring& text, const std::wstring& delimiter,
                                                  bool skipTrailingEmpty);

// The text up to the first occurrence of any character of the set.
[[nodiscard]] std::wstring truncateAtAnyOf(const std::wstring& text, const wchar_t* characters);

[[nodiscard]] std::wstring replaceChar(const std::wstring& text, wchar_t from, wchar_t to);

// --- names of files, folders and registry values

// Equal as the file system and the registry compare names: ordinally, without
// regard to case, every letter folded ("Users" and "users", "Ü" and "ü").
[[nodiscard]] bool sameNameIgnoringCase(const std::wstring& a, const std::wstring& b) noexcept;
[[nodiscard]] bool startsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) noexcept;
// One spelling for all names that sameNameIgnoringCase takes as equal (the
// invariant upper case), for keys of maps and sets; same length as name.
[[nodiscard]] std::wstring foldNameCase(const std::wstring& name);

// --- conversions

[[nodiscard]] std::wstring utf8ToWide(const std::string& text);
[[nodiscard]] std::string wideToUtf8(const std::wstring& text);
[[nodiscard]] std::wstring multiByteToWide(const std::string& text, UINT codePage);
[[nodiscard]] std::string wideToMultiByte(const std::wstring& text, UINT codePage);

// The code page of a Windows UI language; 1252 for languages not in the table.
[[nodiscard]] int codePageOfLanguage(LANGID language);
// The code page of the user's UI language.
[[nodiscard]] int uiLanguageCodePage();

// Shortens what was typed in front of the tail that text shares with previous
// until text fits `limit` bytes in the UI code page; gives the number of
// characters removed. CR LF and surrogate pairs are removed whole; a text
// that is all tail stays too long.
std::size_t fitToByteLength(std::wstring& text, const std::wstring& previous, std::size_t limit);

// Tab, '"', '*', '/', ':', '<', '>', '?', '\' and '|' written as "_XX".
[[nodiscard]] std::wstring escapeFileName(const std::wstring& text);

// --- windows

// Width of the widest line and sum of the line heights, in pixels, in the
// window's font; 0 by 0 without a device context.
[[nodiscard]] SIZE measureText(const std::wstring& text, HWND window, bool splitIntoLines);

// --- random ids and dates

class RandomIdGenerator;  // storage/RandomIdGenerator.h
using RandomIdHolder = std::shared_ptr<RandomIdGenerator>;

// A random id of at most six base-36 characters; the holder keeps the
// generator, made on first use.
const std::wstring& makeRandomId(RandomIdHolder& holder, std::wstring& out);

// "YYYY-MM-DD hh:mm:ss" (year padded with spaces) and "YYYYMMDDhhmmss".
[[nodiscard]] std::wstring formatDateTime(const FileDateTime& time);
[[nodiscard]] std::wstring formatDateTimeCompact(const FileDateTime& time);

}  // namespace storage
