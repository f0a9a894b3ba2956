// The stand-in host against the fake plug-in library: what arrives in the
// library for every export and event, how the host reads the status words,
// and that the hook is given back.

#include "host/FakePluginLog.h"
#include "host/HostCallbacks.h"
#include "host/HostObject.h"
#include "host/HostSession.h"
#include "support/TestPrinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace standin;
using fake_plugin::Call;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_support::kTestPrinterName;

namespace {

std::wstring besideTestProgram(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring text = path;
    return text.substr(0, text.find_last_of(L'\\') + 1) + name;
}

template <typename T>
std::uintptr_t word(T* pointer)
{
    // Turns an address into the integer form in which the fake records its arguments, so both can
    // be compared directly.
    return reinterpret_cast<std::uintptr_t>(pointer);
}

// Unlike the printer, the library and the session are made in the tests themselves, because
// several tests check how loading fails or what happens when a session ends.
class HostSessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        path_ = besideTestProgram(L"fake_plugin.dll");
        // Held for the test so that the log survives the library objects.
        module_ = LoadLibraryW(path_.c_str());
        ASSERT_NE(module_, nullptr);
        auto logFunction = reinterpret_cast<fake_plugin::LogFunction>(GetProcAddress(module_, "FakePluginLog"));
        ASSERT_NE(logFunction, nullptr);
        log_ = logFunction();
        // Clears earlier records and the steering fields before a test makes its first call.
        std::memset(log_, 0, sizeof(*log_));
    }
    void TearDown() override { FreeLibrary(module_); }

    // Gives pointers into the log's fixed array, in the order of the calls. Later calls are added
    // behind them and do not move them, but they are good only while the library stays loaded.
    std::vector<const Call*> calls(std::uint32_t id) const
    {
        std::vector<const Call*> found;
        for (std::uint32_t i = 0; i < log_->callCount; ++i) {
            if (log_->calls[i].id == id) {
                found.push_back(&log_->calls[i]);
            }
        }
        return found;
    }
    // For events that must have come exactly once. Another count marks the test failed; the last
    // match or an empty static record is still returned, so the caller can go on reading.
    const Call& only(std::uint32_t id) const
    {
        const auto found = calls(id);
        EXPECT_EQ(found.size(), 1u) << "calls of " << id;
        static const Call none{};
        return found.empty() ? none : *found.back();
    }

    std::wstring path_;
    HMODULE module_ = nullptr;
    fake_plugin::Log* log_ = nullptr;
    HostPrinter printer_{kTestPrinterName, 1};
};

}  // namespace

TEST_F(HostSessionTest, LoaderCopiesTheTableInItsOrder)
{
    PluginLibrary library(path_);
    std::vector<std::uint32_t> ids;
    for (const EventEntry& entry : library.events()) {
        ids.push_back(entry.id);
        EXPECT_NE(entry.handler, nullptr);
    }
    // The ids are not in rising order, so a loader that sorted the table would fail here. 106 is
    // not among them, which the next check relies on.
    const std::uint32_t expected[] = {200, 201, 202, 300, 301, 302, 100, 101, 102, 103, 104, 105, 107};
    EXPECT_THAT(ids, ElementsAreArray(expected));
    EXPECT_FALSE(library.handles(106));
    const Call& list = only(fake_plugin::kCallGetList);
    EXPECT_EQ(list.words[0], 0u);
    EXPECT_NE(list.words[1], 0u);
}

TEST_F(HostSessionTest, LoaderNamesWhatIsMissing)
{
    struct Case {
        std::wstring path;
        bool refuseList;
        const wchar_t* text;
    };
    // Each row stops loading at a later step: kernel32.dll loads but lacks the export, the second
    // path does not load at all, and the fake has the export but gives no table.
    const Case cases[] = {
        {L"kernel32.dll", false, L"the library exports no GetEventHookFuncList"},
        {besideTestProgram(L"no_such_plugin.dll"), false, L"cannot load "},
        {path_, true, L"GetEventHookFuncList refused to give its table"},
    };
    for (const Case& c : cases) {
        // Written in every pass, so the refusal of one row cannot reach another.
        log_->refuseList = c.refuseList;
        try {
            PluginLibrary library(c.path);
            // Reached only when the constructor did not throw, which is a failure in all rows.
            ADD_FAILURE() << "loaded " << std::string(c.path.begin(), c.path.end());
        } catch (const HostError& error) {
            // Looks for a part of the message, so the path or error text after cannot load does
            // not matter.
            EXPECT_NE(error.text().find(c.text), std::wstring::npos) << error.what();
        }
    }
}

TEST_F(HostSessionTest, ActivationHandsOverTheHostsWords)
{
    PluginLibrary library(path_);
    HostSession session(library, printer_);
    ActivationOptions options;
    options.hookName = L"overlay hook";
    options.pdlName = L"KVTL-R";
    // Comes back below as numbers[0], which shows that the library finds the mode where it looks
    // for it.
    options.mode = 0x09;
    EXPECT_EQ(session.activate(options), kStatusSuccess);
    ASSERT_NE(session.hook(), nullptr);

    const Call& call = only(fake_plugin::kCallActivate);
    EXPECT_EQ(call.words[0], word(library.module()));
    EXPECT_EQ(call.words[1], word(session.lockRecord()));
    EXPECT_NE(call.words[2], 0u);
    EXPECT_EQ(call.words[3], word(printer_.word()));
    // The host presets the status word, so a library that writes nothing can be told from one that
    // reports a result.
    EXPECT_EQ(call.statusOnEntry, kStatusUnwritten);
    EXPECT_STREQ(call.texts[0], L"overlay hook");
    EXPECT_STREQ(call.texts[1], L"KVTL-R");
    EXPECT_EQ(call.numbers[0], 0x09u);  // mode word at offset 8
    EXPECT_EQ(call.numbers[1], 1u);     // lock record ready
    EXPECT_EQ(call.numbers[2], 1u);     // and its section usable
    EXPECT_STREQ(call.readText, kTestPrinterName);
}

TEST_F(HostSessionTest, DeclinedActivationHoldsNoHook)
{
    PluginLibrary library(path_);
    {
        // The inner scope ends the session before the check below, so a wrong give-back in its
        // destructor would be seen as well.
        HostSession session(library, printer_);
        ActivationOptions options;
        // The fake accepts KVTL-R in the test above and declines this name.
        options.pdlName = L"KVTL";
        EXPECT_EQ(session.activate(options), kStatusFailure);
        EXPECT_EQ(session.hook(), nullptr);
    }
    EXPECT_TRUE(calls(fake_plugin::kCallInActivate).empty());
}

TEST_F(HostSessionTest, HookThatCameWithAFailureIsGivenBackAtOnce)
{
    PluginLibrary library(path_);
    HostSession session(library, printer_);
    // The library now returns a hook together with a failing status. The host must not keep that
    // hook, yet has to hand it back.
    log_->hookWithFailure = 1;
    EXPECT_EQ(session.activate({}), kStatusFailure);
    EXPECT_EQ(session.hook(), nullptr);
    // Checked while the session still lives, so the give-back must have happened inside
    // activate().
    const Call& given = only(fake_plugin::kCallInActivate);
    EXPECT_NE(given.hook, nullptr);
}

TEST_F(HostSessionTest, EveryEventGetsItsArgumentsInOrder)
{
    PluginLibrary library(path_);
    HostSession session(library, printer_);
    ASSERT_EQ(session.activate({}), kStatusSuccess);
    // Kept for the comparison at the end, where the recorded events must all carry this hook.
    void* hook = session.hook();

    HostCallbacks callbacks;
    callbacks.setValue(L"stampsheetsupport", L"on");
    HostObject hostObject;
    hostObject.setPrimaryListName(L"factory");
    // Only its address matters here; it must arrive as the fourth argument.
    std::uint64_t ruleWord = 0;
    session.initialize(&callbacks.block(), hostObject.object(), &ruleWord);
    const Call& init = only(100);
    EXPECT_NE(init.words[0], 0u);
    EXPECT_EQ(init.words[1], word(&callbacks.block()));
    EXPECT_EQ(init.words[2], word(hostObject.object()));
    EXPECT_EQ(init.words[3], word(&ruleWord));
    EXPECT_EQ(init.words[4], word(callbacks.block().context));
    EXPECT_EQ(init.numbers[0], 1u);  // getValue answered "on"
    EXPECT_THAT(callbacks.askedKeys(), ElementsAre(L"stampsheetsupport"));
    // Each text the library got through getValue must have been released by the time initialize()
    // returns.
    EXPECT_EQ(callbacks.outstandingTexts(), 0u);
    EXPECT_EQ(init.numbers[2], 1u);  // host object entry 3 answered

    void* list = session.settingInfoList();
    ASSERT_NE(list, nullptr);
    // Records made by the library are also freed by it, through event 107, so the host passes the
    // pointer back instead of deleting it.
    session.freeSettingRecords(list);
    EXPECT_EQ(session.setValue(L"stm_print", L"on"), 1);
    void* item = session.settingItem(L"stm_print");
    ASSERT_NE(item, nullptr);
    session.freeSettingRecords(item);
    EXPECT_EQ(session.query(L"stm_print"), std::optional<std::uint32_t>(1));
    // An answer of 0 is still an answer; a failed query gives an empty optional instead, as the
    // status test shows.
    EXPECT_EQ(session.query(L"stm_other"), std::optional<std::uint32_t>(0));
    EXPECT_EQ(session.setActive(), kStatusSuccess);
    library.noOperation(hook);
    // No window of that handle: the fake shows no dialog and never calls
    // through the host object.
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    // A plain int will do, since only its address is passed on and compared.
    int uiHost = 0;
    EXPECT_EQ(session.openDialog(L"dialog_stampsheet", owner, &uiHost, true), kStatusFailure);
    session.clearActive();
    session.uninitialize();

    const Call& set = only(103);
    EXPECT_STREQ(set.texts[0], L"stm_print");
    EXPECT_STREQ(set.texts[1], L"on");
    EXPECT_STREQ(only(104).texts[0], L"stm_print");
    const auto frees = calls(107);
    ASSERT_EQ(frees.size(), 2u);
    // The frees must come in the order they were asked for, each with the pointer the library gave
    // out.
    EXPECT_EQ(frees[0]->words[0], word(list));
    EXPECT_EQ(frees[1]->words[0], word(item));
    const Call& dialog = only(302);
    EXPECT_STREQ(dialog.texts[0], L"dialog_stampsheet");
    EXPECT_EQ(dialog.words[1], word(owner));
    EXPECT_EQ(dialog.words[2], word(&uiHost));
    EXPECT_NE(dialog.words[3], 0u);
    EXPECT_EQ(dialog.words[4], 1u);  // right-to-left byte
    EXPECT_EQ(dialog.statusOnEntry, kStatusUnwritten);
    EXPECT_EQ(only(300).statusOnEntry, kStatusUnwritten);

    for (std::uint32_t id : {100u, 101u, 102u, 103u, 104u, 105u, 107u, 201u, 300u, 301u, 302u}) {
        for (const Call* call : calls(id)) {
            EXPECT_EQ(call->hook, hook) << "event " << id;
        }
    }
}

TEST_F(HostSessionTest, PrintJobRaisesEveryHookPointWithTheJobsObjects)
{
    PluginLibrary library(path_);
    HostSession session(library, printer_);
    ASSERT_EQ(session.activate({}), kStatusSuccess);
    // Raises event 200 before the job; the printing below uses event 202.
    ASSERT_EQ(session.createJobHandler(), kStatusSuccess);
    EXPECT_EQ(only(200).statusOnEntry, kStatusUnwritten);

    PrintJob job;
    job.setValue(L"stm_namestring", L"Logo");
    const auto outcomes = session.printJob(job, 2);

    // The expected order is built from the host's own lists: job start, then start and end points
    // for each of the two pages, then job end.
    std::vector<std::wstring> expected = jobStartPoints();
    for (int page = 0; page < 2; ++page) {
        expected.insert(expected.end(), pageStartPoints().begin(), pageStartPoints().end());
        expected.insert(expected.end(), pageEndPoints().begin(), pageEndPoints().end());
    }
    expected.insert(expected.end(), jobEndPoints().begin(), jobEndPoints().end());
    std::vector<std::wstring> raised;
    for (const Call* call : calls(202)) {
        raised.push_back(call->texts[0]);
        EXPECT_EQ(call->hook, session.hook());
        EXPECT_EQ(call->words[1], word(job.pageSource()));
        EXPECT_EQ(call->words[2], word(job.context()));
        EXPECT_EQ(call->words[3], word(job.functions()));
        EXPECT_EQ(call->words[4], 0u);
        EXPECT_NE(call->words[5], 0u);
        EXPECT_EQ(call->statusOnEntry, kStatusUnwritten);
        // Only at these two points is a page and the job value demanded; the other points are
        // checked for their arguments alone.
        if (raised.back() == L"startlogicalpage" || raised.back() == L"endlogicalpage") {
            EXPECT_NE(call->numbers[0], 0u);  // a page at hand
            EXPECT_EQ(call->numbers[1], 1u);
            EXPECT_EQ(call->numbers[2], 1u);
            EXPECT_STREQ(call->readText, L"Logo");
        }
    }
    EXPECT_EQ(raised, expected);
    ASSERT_EQ(outcomes.size(), expected.size());
    for (const HookPointOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.status, kStatusSuccess) << std::string(outcome.hookPoint.begin(), outcome.hookPoint.end());
    }

    const auto& placed = job.placements();
    // Two pages with a start and an end placement each make four.
    ASSERT_EQ(placed.size(), 4u);
    const std::uint32_t pages[] = {1, 1, 2, 2};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // Even entries are page starts and odd ones page ends. Entry 2, for example, is
        // startlogicalpage on page 2 with the overlay name Logo@startlogicalpage.
        const std::wstring point = i % 2 == 0 ? L"startlogicalpage" : L"endlogicalpage";
        EXPECT_EQ(placed[i].hookPoint, point);
        EXPECT_EQ(placed[i].overlayName, L"Logo@" + point);
        EXPECT_EQ(placed[i].logicalPage, pages[i]);
    }
    EXPECT_TRUE(job.contractBreaches().empty());
}

TEST_F(HostSessionTest, StatusWordsAreReadAsTheLibraryLeftThem)
{
    PluginLibrary library(path_);
    HostSession session(library, printer_);
    ASSERT_EQ(session.activate({}), kStatusSuccess);
    PrintJob job;

    // failEvent holds a single id, so each assignment lets the event before it work again and no
    // reset is needed between the checks.
    log_->failEvent = 200;
    EXPECT_EQ(session.createJobHandler(), kStatusFailure);
    log_->failEvent = 300;
    EXPECT_EQ(session.setActive(), kStatusFailure);
    log_->failEvent = 302;
    EXPECT_EQ(session.openDialog(L"dialog_stampsheet", nullptr, nullptr, false), kStatusFailure);
    log_->failEvent = 103;
    // The same failure reaches the caller in the form of each method's result: a failure status
    // above, 0 here, then a null item and an empty optional.
    EXPECT_EQ(session.setValue(L"stm_print", L"on"), 0);
    log_->failEvent = 104;
    EXPECT_EQ(session.settingItem(L"stm_print"), nullptr);
    log_->failEvent = 105;
    EXPECT_EQ(session.query(L"stm_print"), std::nullopt);

    log_->failEvent = 202;
    for (const HookPointOutcome& outcome : session.printJob(job, 1)) {
        EXPECT_EQ(outcome.status, kStatusFailure);
    }
    // Failing handlers stop before they place a form, so the job must be left without placements.
    EXPECT_TRUE(job.placements().empty());
}

TEST_F(HostSessionTest, HookIsGivenBackOnce)
{
    PluginLibrary library(path_);
    void* hook = nullptr;
    {
        HostSession session(library, printer_);
        ASSERT_EQ(session.activate({}), kStatusSuccess);
        // Saved now because hook() is null after deactivate().
        hook = session.hook();
        // Gives the hook back early; the destructor at the end of this scope must not do so again.
        session.deactivate();
        EXPECT_EQ(session.hook(), nullptr);
    }
    {
        HostSession session(library, printer_);
        // This session is left to its destructor, the other way a hook has to be given back.
        ASSERT_EQ(session.activate({}), kStatusSuccess);
    }
    const auto given = calls(fake_plugin::kCallInActivate);
    // One give-back for each session; a second one from the first session's destructor would make
    // three.
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[0]->hook, hook);
    EXPECT_NE(given[1]->hook, nullptr);
}
