// The plug-in as the host sees it: loaded by path, reached only through its
// exports and the handlers of its event table. These tests feed it the
// arguments a careless host could pass; tests/host drives it as a real one.
#include "plugin/HostInterface.h"
#include "plugin/PluginLock.h"
#include "stampsheet/interface/EventTable.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <string>

namespace {

using stampsheet::interface::EventHookEntry;
using stampsheet::interface::EventHookList;

using GetListFn = std::uint32_t (*)(void*, EventHookList*);
using ActivateFn = void* (*)(HMODULE, void*, const void*, void*, const wchar_t*, const wchar_t*, std::uint32_t*);
using InActivateFn = void (*)(void*);

using StatusEventFn = void (*)(void*, std::uint32_t*);
using PlainEventFn = void (*)(void*);
using InitFn = void (*)(void*, const plugin::HostInitRecord*);
using InfoListFn = void* (*)(void*);
using SetValueFn = std::int32_t (*)(void*, const wchar_t*, const wchar_t*);
using GetItemFn = void* (*)(void*, const wchar_t*);
using QueryFn = void (*)(void*, const wchar_t*, std::uint32_t*);
using FreeFn = void (*)(void*, void*);
using HookPointFn = void (*)(void*, const wchar_t*, plugin::PageSource*, void*, const plugin::HostJobFunctions*, void*,
                             std::uint32_t*);
using OpenDialogFn = void (*)(void*, const wchar_t*, HWND, void*, std::uint32_t*, std::uint8_t);

// The library, its three exports and the handler table are static and shared by the tests of the
// suite. The lock record, mode block and printer word are ordinary members, so each test gets
// fresh ones with its own fixture object.
class PluginExports : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The full path makes Windows load the copy in the test program's folder and not one found
        // along the search path.
        module_ = LoadLibraryW((testing_support::programFolder() + L"stmpui.dll").c_str());
        ASSERT_NE(module_, nullptr);
        getList_ = reinterpret_cast<GetListFn>(GetProcAddress(module_, "GetEventHookFuncList"));
        activate_ = reinterpret_cast<ActivateFn>(GetProcAddress(module_, "ActivateHook"));
        inActivate_ = reinterpret_cast<InActivateFn>(GetProcAddress(module_, "InActivateHook"));
        ASSERT_TRUE(getList_ && activate_ && inActivate_);
        EventHookList list{};
        ASSERT_EQ(getList_(nullptr, &list), 1u);
        // Indexing the handlers by event id lets the tests name an event without knowing its place
        // in the table. The addresses stay good for as long as the library is loaded.
        for (std::uint32_t i = 0; i < list.count; ++i) {
            handlers_[list.entries[i].id] = list.entries[i].handler;
        }
    }
    static void TearDownTestSuite() { FreeLibrary(module_); }

    // The cast is unchecked: Fn has to match the real signature of the event's handler, or the
    // call passes its arguments wrongly. An id that the table did not list makes at() throw, which
    // fails the test before any call through a bad pointer.
    template <typename Fn>
    static Fn handler(std::uint32_t id)
    {
        return reinterpret_cast<Fn>(const_cast<void*>(handlers_.at(id)));
    }

    // A hook as a host would activate one; the printer word is never read
    // through before event 100.
    void* activate(const wchar_t* pdl, std::uint32_t* status)
    {
        // The hook is given the addresses of fixture members, so a test has to inactivate it
        // before the fixture object ends.
        return activate_(module_, &lock_, modeBlock_, &printerWord_, L"hook", pdl, status);
    }

    static inline HMODULE module_ = nullptr;
    static inline GetListFn getList_ = nullptr;
    static inline ActivateFn activate_ = nullptr;
    static inline InActivateFn inActivate_ = nullptr;
    static inline std::map<std::uint32_t, const void*> handlers_;

    plugin::LockRecord lock_{};
    std::uint8_t modeBlock_[16]{};
    void* printerWord_ = nullptr;
};

}  // namespace

TEST_F(PluginExports, TheEventTableListsThirteenEventsInOrder)
{
    // Without a list to fill, the export reports 0 in place of 1.
    EXPECT_EQ(getList_(nullptr, nullptr), 0u);
    EventHookList list{};
    // A marker in a field that the export must leave alone; it is read back below.
    list.untouched = 0xABCDu;
    ASSERT_EQ(getList_(nullptr, &list), 1u);
    ASSERT_EQ(list.count, 13u);
    EXPECT_EQ(list.untouched, 0xABCDu);
    // The expected order is the 200s, the 300s, then the 100s. There is no 106, which makes
    // thirteen.
    const std::uint32_t ids[] = {200, 201, 202, 300, 301, 302, 100, 101, 102, 103, 104, 105, 107};
    for (std::uint32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(list.entries[i].id, ids[i]) << "entry " << i;
        EXPECT_EQ(list.entries[i].reserved, 0u);
        EXPECT_NE(list.entries[i].handler, nullptr);
    }
}

// The comparison is exact. "KVTL-R" shows that a longer name with the same start is accepted,
// "kvtl" that case matters, and the empty string that an unnamed language is no reason to decline.
// Status 1 goes with a hook, 4 with a refusal.
TEST_F(PluginExports, ActivationDeclinesOnlyTheDriversOwnLanguage)
{
    struct Case {
        const wchar_t* pdl;
        bool accepted;
    };
    for (const Case& c :
         {Case{L"KVTL", false}, Case{L"KVTL-R", true}, Case{L"PCLXL", true}, Case{L"kvtl", true}, Case{L"", true}}) {
        std::uint32_t status = 0;
        void* hook = activate(c.pdl, &status);
        EXPECT_EQ(hook != nullptr, c.accepted) << c.pdl;
        EXPECT_EQ(status, c.accepted ? 1u : 4u);
        // For the declined language this passes null, which must be harmless, as the call after
        // the loop checks on its own.
        inActivate_(hook);
    }
    inActivate_(nullptr);
}

// Address 0x10 lies in the lowest part of the address space, which Windows keeps unmapped, so a
// read through it is sure to raise an access violation.
TEST_F(PluginExports, AnUnreadableTextEndsInTheFailureStatus)
{
    // A fault inside the handler becomes its failure result.
    const auto* unreadable = reinterpret_cast<const wchar_t*>(0x10);
    std::uint32_t status = 0;
    EXPECT_EQ(activate(unreadable, &status), nullptr);
    EXPECT_EQ(status, 4u);

    void* hook = activate(L"PCLXL", &status);
    ASSERT_NE(hook, nullptr);
    status = 0;
    // Event 202 also answers 4 when event 200 has not run. Running it first makes sure that the 4
    // below comes from the unreadable name.
    handler<StatusEventFn>(200)(hook, &status);
    status = 0;
    // The other pointers are null, which alone does no harm: EventsWithoutTheirPiecesFailQuietly
    // makes the same call with a null name and gets 1.
    handler<HookPointFn>(202)(hook, unreadable, nullptr, nullptr, nullptr, nullptr, &status);
    EXPECT_EQ(status, 4u);
    inActivate_(hook);
}

TEST_F(PluginExports, AModeBlockThatCannotBeReadFailsTheActivation)
{
    std::uint32_t status = 0;
    // Calls the export directly, because activate() passes the fixture's own readable mode block.
    EXPECT_EQ(
        activate_(module_, &lock_, reinterpret_cast<const void*>(0x10), &printerWord_, L"hook", L"PCLXL", &status),
        nullptr);
    EXPECT_EQ(status, 4u);

    // The failed attempt must leave nothing behind that spoils the next activation.
    status = 0;
    void* hook = activate(L"PCLXL", &status);
    EXPECT_NE(hook, nullptr);
    EXPECT_EQ(status, 1u);
    inActivate_(hook);
}

namespace {

// A host's job at a logical page, as far as event 202 reads it: the values
// of "stm_select" per-page selection at level "1", so that the page number is
// read, and a page source with one page.
struct FaultyJob {
    // Chooses between a working job and one whose callback faults. The struct is passed to event
    // 202 as the job and comes back to jobValue as its context.
    bool getJobValueFaults = false;
};

// Follows a two-call protocol. Without a buffer it stores the length in characters, so 17 for
// "selectforeachpage"; with one it copies the characters. It returns 1 for a key it knows and 0
// otherwise.
std::uint32_t jobValue(void* context, const wchar_t* key, wchar_t* buffer, std::uint64_t* size, std::uint32_t)
{
    // The read goes through a volatile pointer so that the compiler cannot drop it; the fault then
    // happens inside the callback, below the plug-in's own call.
    if (static_cast<FaultyJob*>(context)->getJobValueFaults) {
        // The host's own code faults (a broken job record, say).
        return *reinterpret_cast<const volatile std::uint32_t*>(0x10);
    }
    const std::wstring name = key;
    const wchar_t* value = name == L"stampsheet_supportlevel" ? L"1"
                           : name == L"stm_select"            ? L"selectforeachpage"
                                                              : nullptr;
    // An unknown key returns 0 and leaves size and buffer untouched.
    if (!value) {
        return 0;
    }
    // The length leaves out the closing zero, so none is copied either. When copying, the smaller
    // of this length and the room given counts, so a short buffer is not overrun.
    const std::size_t length = std::wcslen(value);
    if (!buffer) {
        *size = length;
    } else {
        std::wmemcpy(buffer, value, std::min<std::size_t>(length, *size));
    }
    return 1;
}

// Returning the address does no harm in itself; the fault comes when the plug-in reads the record
// behind it.
plugin::PageRecord* unreadablePage(plugin::PageSource*)
{
    return reinterpret_cast<plugin::PageRecord*>(0x10);
}

plugin::PageRecord* firstPage(plugin::PageSource*)
{
    // Static, because the pointer is used after this function has returned.
    static plugin::PageRecord page{{}, 1};
    return &page;
}

}  // namespace

// Moves the fault one step deeper with each case: the page source, its function table, the page
// record it returns, and last the host's callback. Each must end in status 4 and leave the hook
// usable.
TEST_F(PluginExports, AHookPointThatCannotReadTheHostsObjectsFails)
{
    std::uint32_t status = 0;
    void* hook = activate(L"PCLXL", &status);
    ASSERT_NE(hook, nullptr);
    handler<StatusEventFn>(200)(hook, &status);
    ASSERT_EQ(status, 1u);

    // Zeroed first, so getJobValue is the one function this host offers; the page source tables
    // below likewise offer just currentPage.
    plugin::HostJobFunctions functions{};
    functions.getJobValue = &jobValue;
    plugin::PageSourceFunctions unreadablePageTable{};
    unreadablePageTable.currentPage = &unreadablePage;
    plugin::PageSourceFunctions pageTable{};
    pageTable.currentPage = &firstPage;
    plugin::PageSource withUnreadablePage{&unreadablePageTable};
    plugin::PageSource withPage{&pageTable};
    plugin::PageSource withUnreadableTable{reinterpret_cast<const plugin::PageSourceFunctions*>(0x10)};
    const struct {
        const char* what;
        plugin::PageSource* source;
        bool getJobValueFaults;
    } cases[] = {
        {"a page source that cannot be read", reinterpret_cast<plugin::PageSource*>(0x10), false},
        {"its function table cannot be read", &withUnreadableTable, false},
        {"its page record cannot be read", &withUnreadablePage, false},
        {"getJobValue faults", &withPage, true},
    };
    // One hook serves all the cases, so anything a caught fault left half done would show up in
    // the calls that follow.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FaultyJob job{c.getJobValueFaults};
        // Cleared before each call, so that the status read afterwards cannot be a leftover from
        // the call before.
        status = 0;
        handler<HookPointFn>(202)(hook, L"startlogicalpage", c.source, &job, &functions, nullptr, &status);
        EXPECT_EQ(status, 4u);

        // The hook carries on: a page whose job gives no overlay succeeds.
        FaultyJob sound;
        status = 0;
        handler<HookPointFn>(202)(hook, L"startlogicalpage", &withPage, &sound, &functions, nullptr, &status);
        EXPECT_EQ(status, 1u);
    }
    inActivate_(hook);
}

// Runs once per parameter, with that one null and the other six good.
TEST_F(PluginExports, ActivationWithAnyArgumentMissingLeavesTheStatusAlone)
{
    for (int missing = 0; missing < 7; ++missing) {
        // 77 is neither the success nor the failure status, so any write to the word would show.
        // In the last round the word is not passed at all, and the test is that the call returns
        // null without writing through the missing pointer.
        std::uint32_t status = 77;
        void* hook = activate_(missing == 0 ? nullptr : module_, missing == 1 ? nullptr : &lock_,
                               missing == 2 ? nullptr : modeBlock_, missing == 3 ? nullptr : &printerWord_,
                               missing == 4 ? nullptr : L"hook", missing == 5 ? nullptr : L"PCLXL",
                               missing == 6 ? nullptr : &status);
        EXPECT_EQ(hook, nullptr) << "argument " << missing;
        EXPECT_EQ(status, 77u) << "argument " << missing;
    }
}

// Walks one hook through its life and calls each event before what it depends on exists. The order
// of the calls matters: event 202 has to fail before event 200 and succeed after it.
TEST_F(PluginExports, EventsWithoutTheirPiecesFailQuietly)
{
    std::uint32_t status = 0;
    void* hook = activate(L"PCLXL", &status);
    ASSERT_NE(hook, nullptr);

    // Before event 100 there are no settings; before event 200 no job handler.
    EXPECT_EQ(handler<InfoListFn>(102)(hook), nullptr);
    EXPECT_EQ(handler<SetValueFn>(103)(hook, L"stm_print", L"on"), 0);
    EXPECT_EQ(handler<GetItemFn>(104)(hook, L"stm_print"), nullptr);
    // A marker value: with no settings to ask, the query must leave the answer as it was.
    std::uint32_t answer = 55;
    handler<QueryFn>(105)(hook, L"stm_print", &answer);
    EXPECT_EQ(answer, 55u);
    // The address is that of a local variable, not something the plug-in handed out. With no
    // settings there is nothing to free, and it must be left alone.
    handler<FreeFn>(107)(hook, &answer);

    status = 0;
    handler<HookPointFn>(202)(hook, L"startlogicalpage", nullptr, nullptr, nullptr, nullptr, &status);
    EXPECT_EQ(status, 4u) << "event 202 before event 200";

    status = 0;
    handler<StatusEventFn>(200)(hook, &status);
    EXPECT_EQ(status, 1u);
    status = 0;
    // The null page source and job do no harm here, because this hook point does not look at them.
    handler<HookPointFn>(202)(hook, L"startphysicalpage", nullptr, nullptr, nullptr, nullptr, &status);
    EXPECT_EQ(status, 1u) << "a hook point without work succeeds";
    status = 0;
    handler<HookPointFn>(202)(hook, nullptr, nullptr, nullptr, nullptr, nullptr, &status);
    EXPECT_EQ(status, 1u) << "a null hook-point name counts as empty";

    status = 0;
    handler<StatusEventFn>(300)(hook, &status);
    EXPECT_EQ(status, 1u);
    // Events 301 and 201 have no status word, so returning normally is the whole check.
    handler<PlainEventFn>(301)(hook);
    handler<PlainEventFn>(201)(hook);

    // No stores are open, and the name is not one of the plug-in's dialogs.
    status = 0;
    // The desktop window is a real window handle that needs no set-up, so the refusal cannot come
    // from a missing parent.
    handler<OpenDialogFn>(302)(hook, L"dialog_unknown", GetDesktopWindow(), &answer, &status, 0);
    EXPECT_EQ(status, 4u);

    inActivate_(hook);
}

// First gives each handler a null hook, then gives a live hook null arguments. Handlers that
// return nothing are tested by coming back at all.
TEST_F(PluginExports, NullHooksAndStatusWordsNeverCrash)
{
    std::uint32_t status = 0;
    // These two events share a signature. Each is called with a status word, which must receive 4,
    // and then without one.
    for (std::uint32_t id : {200u, 300u}) {
        status = 0;
        handler<StatusEventFn>(id)(nullptr, &status);
        EXPECT_EQ(status, 4u) << id;
        handler<StatusEventFn>(id)(nullptr, nullptr);
    }
    status = 0;
    handler<HookPointFn>(202)(nullptr, L"startlogicalpage", nullptr, nullptr, nullptr, nullptr, &status);
    EXPECT_EQ(status, 4u);
    status = 0;
    handler<OpenDialogFn>(302)(nullptr, L"dialog_stampsheet", nullptr, nullptr, &status, 0);
    EXPECT_EQ(status, 4u);
    handler<InitFn>(100)(nullptr, nullptr);
    handler<PlainEventFn>(101)(nullptr);
    EXPECT_EQ(handler<InfoListFn>(102)(nullptr), nullptr);
    EXPECT_EQ(handler<SetValueFn>(103)(nullptr, L"a", L"b"), 0);
    EXPECT_EQ(handler<GetItemFn>(104)(nullptr, L"a"), nullptr);
    handler<QueryFn>(105)(nullptr, L"a", &status);
    handler<FreeFn>(107)(nullptr, &status);
    handler<PlainEventFn>(301)(nullptr);

    std::uint32_t hookStatus = 0;
    void* hook = activate(L"PCLXL", &hookStatus);
    // A null init record, so the calls that follow meet a live hook with null names, a null answer
    // and a null item to free.
    handler<InitFn>(100)(hook, nullptr);
    EXPECT_EQ(handler<SetValueFn>(103)(hook, nullptr, L"b"), 0);
    EXPECT_EQ(handler<SetValueFn>(103)(hook, L"a", nullptr), 0);
    EXPECT_EQ(handler<GetItemFn>(104)(hook, nullptr), nullptr);
    handler<QueryFn>(105)(hook, L"a", nullptr);
    handler<FreeFn>(107)(hook, nullptr);
    inActivate_(hook);
}
