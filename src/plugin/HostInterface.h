#pragma once
// The records and function tables that the printer driver's plug-in host
// hands to the plug-in, declared as the host lays them out. The host is built
// with the platform's own compiler and reads and calls them by byte offset, so
// only plain types appear here and every fixed offset is checked. On x64 there
// is one calling convention, so the function pointers need no annotation.
//
// Only what the plug-in reads or calls is named; the rest of each record is
// the host's and is kept as opaque padding. The stand-in host of the tests
// fills the same declarations from the host side.

#include "plugin/PluginLock.h"

#include <cstddef>
#include <cstdint>

namespace plugin {

//--- event 100: callback block

// Gives a text the host owns, or null; the plug-in copies it and hands it
// straight back through releaseValue.
using HostGetValueFunction = const wchar_t* (*)(void* context, const wchar_t* key);
using HostReleaseValueFunction = void (*)(const wchar_t* text);

// Five 8-byte words; the plug-in keeps its own copy of the block.
struct HostCallbacks {
    void* context;
    HostGetValueFunction getValue;
    HostReleaseValueFunction releaseValue;
    void* reserved3;  // not read
    void* reserved4;  // not read
};
static_assert(sizeof(HostCallbacks) == 40, "host callback block: five words");
static_assert(offsetof(HostCallbacks, context) == 0, "host callback block: context in word 0");
static_assert(offsetof(HostCallbacks, getValue) == 8, "host callback block: getValue in word 1");
static_assert(offsetof(HostCallbacks, releaseValue) == 16, "host callback block: releaseValue in word 2");

//--- event 100: host object

struct HostObject;

// Answers are NUL-terminated wide texts that stay the host's; null counts as
// the empty text.
struct HostObjectFunctions {
    void* entry0;  // not called
    // The plug-in always passes 0 as the third argument.
    const wchar_t* (*resolveText)(HostObject* object, const wchar_t* id, int reserved);
    void* entry2;  // not called
    const wchar_t* (*getPrimaryListName)(HostObject* object);
    const wchar_t* (*getFallbackListName)(HostObject* object);
};
static_assert(offsetof(HostObjectFunctions, resolveText) == 1 * 8, "host object: resolveText is entry 1");
static_assert(offsetof(HostObjectFunctions, getPrimaryListName) == 3 * 8, "host object: entry 3");
static_assert(offsetof(HostObjectFunctions, getFallbackListName) == 4 * 8, "host object: entry 4");

struct HostObject {
    const HostObjectFunctions* functions;
};
static_assert(offsetof(HostObject, functions) == 0, "host object: first word points to its table");

// The record that event 100 points to.
struct HostInitRecord {
    HostCallbacks* callbacks;  // may be null
    HostObject* hostObject;    // init word 1
    void* ruleWord;            // init word 2: handed on to the setting rules, never read through
};
static_assert(sizeof(HostInitRecord) == 24, "event-100 record: three words");
static_assert(offsetof(HostInitRecord, hostObject) == 8, "event-100 record: host object in word 1");
static_assert(offsetof(HostInitRecord, ruleWord) == 16, "event-100 record: rule word in word 2");

// The host context word of ActivateHook points to a LockRecord
// (plugin/PluginLock.h) where printer-data writes use it.

//--- event 202: page source and page record

struct PageRecord {
    std::uint8_t reserved[12];  // the host's
    std::uint32_t logicalPage;  // 1 for the first logical page
};
static_assert(offsetof(PageRecord, logicalPage) == 12, "page record: logical page number at offset 12");

struct PageSource;

struct PageSourceFunctions {
    void* entries[12];  // not called
    // Called with the object alone; null when the host has no page at hand.
    PageRecord* (*currentPage)(PageSource* source);
};
static_assert(offsetof(PageSourceFunctions, currentPage) == 12 * 8, "page source: page record is entry 12");

struct PageSource {
    const PageSourceFunctions* functions;
};
static_assert(offsetof(PageSource, functions) == 0, "page source: first word points to its table");

//--- event 202: job functions

// Two passes (plugin/HostValues.h): with a null buffer and *size 0 the host
// answers 1 and puts the value's length in characters into *size; with a
// buffer, *size is its capacity in characters and 1 means it was filled.
// flag is 1 for the plug-in's own keys, 0 for "stampsheet_supportlevel".
using GetJobValueFunction = std::uint32_t (*)(void* jobContext, const wchar_t* key, wchar_t* buffer,
                                              std::uint64_t* size, std::uint32_t flag);
// 1 means placed.
using PlaceFormFunction = std::uint32_t (*)(void* jobContext, const wchar_t* overlayName);

struct HostJobFunctions {
    void* reserved[16];  // the host's
    GetJobValueFunction getJobValue;
    void* reserved17;  // the host's
    PlaceFormFunction placeForm;
};
static_assert(offsetof(HostJobFunctions, getJobValue) == 128, "job functions: getJobValue at offset 128");
static_assert(offsetof(HostJobFunctions, placeForm) == 144, "job functions: placeForm at offset 144");

}  // namespace plugin
