// A plug-in library of the tests: the three exports and a full event table
// whose handlers record what the host passed (FakePluginLog.h) and answer by
// the status protocol. The table and list are written by byte offset here, not
// through the host's declarations, so that a host whose declarations drift
// reads garbage instead of agreeing with itself.

#include "host/FakePluginLog.h"

#include "plugin/HostInterface.h"
#include "plugin/PluginLock.h"
#include "storage/PrinterHandle.h"

#include <windows.h>
#include <prsht.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

using fake_plugin::Call;
using fake_plugin::Log;

namespace {

Log theLog;

struct FakeHook {
    std::uint32_t magic = 0x4B4F4F48;  // "HOOK"
};

void copyText(wchar_t (&target)[fake_plugin::kTextLength], const wchar_t* text)
{
    if (text) {
        std::wcsncpy(target, text, fake_plugin::kTextLength - 1);
        target[fake_plugin::kTextLength - 1] = L'\0';
    }
}

template <typename... Words>
Call& record(std::uint32_t id, void* hook, std::uint32_t* status, Words... words)
{
    static Call overflow;
    Call& call = theLog.callCount < fake_plugin::kMaxCalls ? theLog.calls[theLog.callCount++] : overflow;
    call = Call{};
    call.id = id;
    call.hook = hook;
    call.statusOnEntry = status ? *status : fake_plugin::kNoStatusWord;
    const std::uintptr_t values[] = {(std::uintptr_t)words..., 0};
    for (std::size_t i = 0; i + 1 < sizeof(values) / sizeof(values[0]) && i < 7; ++i) {
        call.words[i] = values[i];
    }
    return call;
}

// The status protocol: 4 first; 1 last unless the test wants this event to fail.
bool failing(std::uint32_t id, std::uint32_t* status)
{
    *status = 4;
    return theLog.failEvent == id;
}

void onCreateJobHandler(void* hook, std::uint32_t* status)
{
    record(200, hook, status, status);
    if (!failing(200, status)) {
        *status = 1;
    }
}

void noOperation(void* hook)
{
    record(201, hook, nullptr);
}

// Reads the page and a job value through the host's objects and places a form
// named after the hook point at the two logical-page points.
void onHookPoint(void* hook, const wchar_t* point, plugin::PageSource* source, void* job,
                 const plugin::HostJobFunctions* functions, void* unread, std::uint32_t* status)
{
    Call& call = record(202, hook, status, point, source, job, functions, unread, status);
    copyText(call.texts[0], point);
    if (failing(202, status)) {
        return;
    }
    const bool pagePoint = std::wcscmp(point, L"startlogicalpage") == 0 || std::wcscmp(point, L"endlogicalpage") == 0;
    if (pagePoint) {
        plugin::PageRecord* page = source->functions->currentPage(source);
        call.numbers[0] = page ? page->logicalPage : 0;
        std::uint64_t size = 0;
        call.numbers[1] = functions->getJobValue(job, L"stm_namestring", nullptr, &size, 1);
        wchar_t buffer[fake_plugin::kTextLength] = {};
        size = size + 1 <= fake_plugin::kTextLength ? size + 1 : 0;
        call.numbers[2] = functions->getJobValue(job, L"stm_namestring", buffer, &size, 1);
        copyText(call.readText, buffer);
        std::wstring name = std::wstring(buffer) + L"@" + point;
        call.numbers[3] = functions->placeForm(job, name.c_str());
    }
    *status = 1;
}

void onSetActive(void* hook, std::uint32_t* status)
{
    record(300, hook, status, status);
    if (!failing(300, status)) {
        *status = 1;
    }
}

void onClearActive(void* hook)
{
    record(301, hook, nullptr);
}

// The host's user-interface object, called by position in its tables as the
// plug-in calls it: the value table (getValue, releaseValue, setValue) and
// the wording table (lookup).
template <typename Result, typename... Arguments>
Result callSlot(void* object, std::size_t position, Arguments... arguments)
{
    auto table = *static_cast<void* const* const*>(object);
    return reinterpret_cast<Result (*)(void*, Arguments...)>(table[position])(object, arguments...);
}

struct FakeDialog {
    void* uiHost;
    HWND owner;
    const wchar_t* name;
    Call* call;
};

constexpr int kPathBox = 100;
const wchar_t kPathKey[] = L"saveoverlaydata_filepath";

// An in-memory dialog: a path box, OK and Cancel.
class DialogBytes {
public:
    explicit DialogBytes(bool rightToLeft)
    {
        put32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
        put32(rightToLeft ? WS_EX_LAYOUTRTL : 0);
        words_.push_back(3);
        putRect(0, 0, 200, 60);
        words_.push_back(0);  // menu
        words_.push_back(0);  // class
        putText(L"");         // title, set from the host's wording
        words_.push_back(8);
        putText(L"MS Shell Dlg");
        item(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 8, 8, 184, 14, kPathBox, 0x0081, L"");
        item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 88, 36, 50, 14, IDOK, 0x0080, L"OK");
        item(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 142, 36, 50, 14, IDCANCEL, 0x0080, L"Cancel");
    }
    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void put32(DWORD value)
    {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void putRect(short x, short y, short cx, short cy)
    {
        for (short v : {x, y, cx, cy}) {
            words_.push_back(static_cast<WORD>(v));
        }
    }
    void putText(const wchar_t* text)
    {
        for (; *text; ++text) {
            words_.push_back(static_cast<WORD>(*text));
        }
        words_.push_back(0);
    }
    void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text)
    {
        if (words_.size() % 2) {
            words_.push_back(0);  // items start on a DWORD boundary
        }
        put32(style);
        put32(0);
        putRect(x, y, cx, cy);
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(atom);
        putText(text);
        words_.push_back(0);  // no creation data
    }

    std::vector<WORD> words_;
};

INT_PTR CALLBACK fakeDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* dialog = reinterpret_cast<FakeDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<FakeDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        if (void* wordings = callSlot<void*>(dialog->uiHost, 2)) {
            const wchar_t* title = callSlot<const wchar_t*>(wordings, 1, dialog->name, std::uint32_t{0});
            copyText(dialog->call->readText, title);
            SetWindowTextW(window, title ? title : dialog->name);
        }
        if (void* values = callSlot<void*>(dialog->uiHost, 1)) {
            if (const wchar_t* path = callSlot<const wchar_t*>(values, 6, kPathKey)) {
                SetDlgItemTextW(window, kPathBox, path);
                callSlot<void>(values, 11, path);
            }
        }
        return TRUE;
    }
    if (message == WM_COMMAND && dialog && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) {
            wchar_t path[MAX_PATH] = {};
            GetDlgItemTextW(window, kPathBox, path, MAX_PATH);
            if (void* values = callSlot<void*>(dialog->uiHost, 1)) {
                dialog->call->numbers[2] = static_cast<std::uint32_t>(
                    callSlot<std::int32_t>(values, 15, kPathKey, static_cast<const wchar_t*>(path), std::uint32_t{0}));
            }
            // The host's property sheet marks itself changed.
            SendMessageW(GetParent(dialog->owner), PSM_CHANGED, reinterpret_cast<WPARAM>(dialog->owner), 0);
        }
        EndDialog(window, LOWORD(wParam) == IDOK ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

// Shows a small dialog owned by the given window, titled by the host's
// wording of the dialog name, with the host's "saveoverlaydata_filepath" in
// an edit box; OK writes the box back to the host and sends PSM_CHANGED to
// the owner's parent. Status 1 once the dialog has closed; 4 without an
// owner window or a host object, or when no dialog could be made.
void onOpenDialog(void* hook, const wchar_t* name, HWND owner, void* uiHost, std::uint32_t* status,
                  std::uint8_t rightToLeft)
{
    Call& call = record(302, hook, status, name, owner, uiHost, status, rightToLeft);
    copyText(call.texts[0], name);
    if (failing(302, status) || !name || !owner || !IsWindow(owner) || !uiHost) {
        return;
    }
    FakeDialog dialog{uiHost, owner, name, &call};
    const DialogBytes bytes(rightToLeft != 0);
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes.get(), owner, &fakeDialogProcedure,
                                                   reinterpret_cast<LPARAM>(&dialog));
    call.numbers[0] = 1;  // a dialog was run
    call.numbers[1] = static_cast<std::uint32_t>(result);
    if (result != -1) {
        *status = 1;
    }
}

void onInitialize(void* hook, plugin::HostInitRecord* init)
{
    Call& call = record(100, hook, nullptr, init);
    if (!init) {
        return;
    }
    call.words[1] = reinterpret_cast<std::uintptr_t>(init->callbacks);
    call.words[2] = reinterpret_cast<std::uintptr_t>(init->hostObject);
    call.words[3] = reinterpret_cast<std::uintptr_t>(init->ruleWord);
    if (plugin::HostCallbacks* callbacks = init->callbacks) {
        call.words[4] = reinterpret_cast<std::uintptr_t>(callbacks->context);
        if (const wchar_t* text = callbacks->getValue(callbacks->context, L"stampsheetsupport")) {
            call.numbers[0] = std::wcscmp(text, L"on") == 0 ? 1 : 0;
            callbacks->releaseValue(text);
            call.numbers[1] = 1;
        }
    }
    if (plugin::HostObject* object = init->hostObject) {
        call.numbers[2] = object->functions->getPrimaryListName(object) ? 1 : 0;
    }
}

void onUninitialize(void* hook)
{
    record(101, hook, nullptr);
}

// The trees handed out, written by byte offset: one INFO record, and one
// ITEM of kind "pickone" with a choice and its value record, followed by a
// second choice while the test names one (shown as its name without the
// first seven characters). Event 107 must get one of them back.
const wchar_t settingName[] = L"stm_print";
const wchar_t settingValue[] = L"on";
const wchar_t settingKind[] = L"pickone";
const wchar_t emptyText[] = L"";

struct alignas(8) RawRecord {
    unsigned char bytes[64];

    void put32(int offset, std::uint32_t value) { std::memcpy(bytes + offset, &value, 4); }
    void putPointer(int offset, const void* value) { std::memcpy(bytes + offset, &value, 8); }
};

RawRecord infoTree, itemTree, pickRecord, dvalRecord, extraPick, extraDval;

void writeTrees()
{
    infoTree.put32(0, 0x4F464E49);
    infoTree.putPointer(16, settingName);
    infoTree.putPointer(24, emptyText);
    infoTree.putPointer(32, settingValue);
    infoTree.put32(40, 1);
    infoTree.putPointer(48, settingKind);
    dvalRecord.put32(0, 0x4C415644);
    dvalRecord.putPointer(16, settingValue);
    pickRecord.put32(0, 0x4B434950);
    pickRecord.putPointer(16, settingValue);
    pickRecord.putPointer(24, emptyText);
    pickRecord.putPointer(40, &dvalRecord);
    const bool extra = theLog.extraChoice[0] != L'\0';
    pickRecord.putPointer(8, extra ? &extraPick : nullptr);
    extraDval.put32(0, 0x4C415644);
    extraDval.putPointer(16, theLog.extraChoice);
    extraPick.put32(0, 0x4B434950);
    extraPick.putPointer(16, theLog.extraChoice);
    extraPick.putPointer(24, std::wcslen(theLog.extraChoice) > 7 ? theLog.extraChoice + 7 : theLog.extraChoice);
    extraPick.putPointer(40, &extraDval);
    itemTree.put32(0, 0x4D455449);
    itemTree.putPointer(8, settingName);
    itemTree.putPointer(16, settingValue);
    itemTree.putPointer(32, settingKind);
    itemTree.putPointer(40, &pickRecord);
    itemTree.put32(48, extra ? 2 : 1);
}

void* onGetSettingInfoList(void* hook)
{
    record(102, hook, nullptr);
    writeTrees();
    return &infoTree;
}

std::int32_t onSetSettingValue(void* hook, const wchar_t* name, const wchar_t* value)
{
    Call& call = record(103, hook, nullptr, name, value);
    copyText(call.texts[0], name);
    copyText(call.texts[1], value);
    return theLog.failEvent == 103 ? 0 : 1;
}

void* onGetSettingItem(void* hook, const wchar_t* name)
{
    Call& call = record(104, hook, nullptr, name);
    copyText(call.texts[0], name);
    writeTrees();
    return theLog.failEvent == 104 ? nullptr : &itemTree;
}

// Answers 1 for "stm_print", 0 for other names and nothing at all when the
// test wants this event to fail.
void onQuerySetting(void* hook, const wchar_t* name, std::uint32_t* answer)
{
    Call& call = record(105, hook, nullptr, name, answer);
    copyText(call.texts[0], name);
    if (theLog.failEvent != 105) {
        *answer = std::wcscmp(name, L"stm_print") == 0 ? 1 : 0;
    }
}

void onFreeSettingRecords(void* hook, void* tree)
{
    record(107, hook, nullptr, tree);
}

struct Entry {
    std::uint32_t id;
    std::uint32_t zero;
    const void* handler;
};

const Entry table[13] = {
    {200, 0, reinterpret_cast<const void*>(&onCreateJobHandler)},
    {201, 0, reinterpret_cast<const void*>(&noOperation)},
    {202, 0, reinterpret_cast<const void*>(&onHookPoint)},
    {300, 0, reinterpret_cast<const void*>(&onSetActive)},
    {301, 0, reinterpret_cast<const void*>(&onClearActive)},
    {302, 0, reinterpret_cast<const void*>(&onOpenDialog)},
    {100, 0, reinterpret_cast<const void*>(&onInitialize)},
    {101, 0, reinterpret_cast<const void*>(&onUninitialize)},
    {102, 0, reinterpret_cast<const void*>(&onGetSettingInfoList)},
    {103, 0, reinterpret_cast<const void*>(&onSetSettingValue)},
    {104, 0, reinterpret_cast<const void*>(&onGetSettingItem)},
    {105, 0, reinterpret_cast<const void*>(&onQuerySetting)},
    {107, 0, reinterpret_cast<const void*>(&onFreeSettingRecords)},
};

}  // namespace

extern "C" {

int GetEventHookFuncList(void* context, void* list)
{
    Call& call = record(fake_plugin::kCallGetList, nullptr, nullptr, context, list);
    if (!list) {
        return 0;
    }
    auto* bytes = static_cast<unsigned char*>(list);
    call.numbers[0] = *reinterpret_cast<std::uint32_t*>(bytes + 4);
    if (theLog.refuseList) {
        return 0;
    }
    const std::uint32_t count = 13;
    const Entry* first = table;
    std::memcpy(bytes, &count, 4);
    std::memcpy(bytes + 8, &first, 8);
    return 1;
}

void* ActivateHook(void* module, void* context, void* modeBlock, void* printer, const wchar_t* hookName,
                   const wchar_t* pdlName, std::uint32_t* status)
{
    Call& call = record(fake_plugin::kCallActivate, nullptr, status, module, context, modeBlock, printer, hookName,
                        pdlName, status);
    if (!module || !context || !modeBlock || !printer || !hookName || !pdlName || !status) {
        return nullptr;
    }
    copyText(call.texts[0], hookName);
    copyText(call.texts[1], pdlName);
    call.numbers[0] = *reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(modeBlock) + 8);
    auto* lock = static_cast<plugin::LockRecord*>(context);
    call.numbers[1] = lock->made;
    if (lock->made && TryEnterCriticalSection(&lock->section)) {
        LeaveCriticalSection(&lock->section);
        call.numbers[2] = 1;
    }
    copyText(call.readText, static_cast<storage::PrinterHandle*>(printer)->getGivenName());
    *status = 4;
    if (std::wcscmp(pdlName, L"KVTL") == 0) {
        return nullptr;
    }
    void* hook = new FakeHook;
    if (!theLog.hookWithFailure) {
        *status = 1;
    }
    return hook;
}

void InActivateHook(void* hook)
{
    record(fake_plugin::kCallInActivate, hook, nullptr);
    delete static_cast<FakeHook*>(hook);
}

Log* FakePluginLog()
{
    return &theLog;
}

}  // extern "C"
