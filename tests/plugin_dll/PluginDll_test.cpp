// The built plug-in library driven only through its exports and event table,
// as the host drives it, on a printer of its own whose store folder the
// fixture recorded (tests/CMakeLists.txt).

#include "host/FormFile.h"
#include "host/HostCallbacks.h"
#include "host/HostObject.h"
#include "host/HostPrinter.h"
#include "host/HostSession.h"
#include "host/PluginLibrary.h"
#include "host/PrintJob.h"
#include "host/SampleConfiguration.h"
#include "host/SettingRecordText.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using standin::FormPlacement;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Names both the fixture's printer and the sample configuration of the two-thread test, so the two
// have to stay the same.
const wchar_t* const kPrinterName = L"StampSheet DLL Test Printer";

// Pointers below the first page are never readable, so reading through one
// raises an access violation inside the handler.
const auto* const kUnreadableText = reinterpret_cast<const wchar_t*>(0x10);

// The parts of a placement that the tests compare. A failed match is printed through PrintTo
// below, which the test library finds by the argument's type.
struct Placed {
    std::wstring overlayName;
    std::wstring hookPoint;
    std::uint32_t logicalPage;
    bool operator==(const Placed& other) const
    {
        return overlayName == other.overlayName && hookPoint == other.hookPoint && logicalPage == other.logicalPage;
    }
};

void PrintTo(const Placed& placed, std::ostream* out)
{
    *out << testing::PrintToString(placed.overlayName) << " at " << testing::PrintToString(placed.hookPoint)
         << " of page " << placed.logicalPage;
}

// Keeps the job's order, which matters because the tests compare with ElementsAre and so check the
// sequence of pages too.
std::vector<Placed> placedOf(const standin::PrintJob& job)
{
    std::vector<Placed> placed;
    for (const FormPlacement& placement : job.placements()) {
        placed.push_back({placement.overlayName, placement.hookPoint, placement.logicalPage});
    }
    return placed;
}

// A form placed at the start of a page lies under its content and one placed at the end lies over
// it. The bring-to-front settings choose between these two hook points.
const std::wstring kUnder = L"startlogicalpage";
const std::wstring kOver = L"endlogicalpage";

// Loads the library once for a whole suite but gives each test its own form folder, printer,
// session and host objects, so no host value or hook is carried from one test to the next.
class PluginDll : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Runs before the first fixture object is built, which the session member needs because it
        // dereferences library_. PluginDllLevels inherits this function and, being a suite of its
        // own, loads the library again.
        library_ = std::make_unique<standin::PluginLibrary>(testing_support::programFolder() + L"stmpui.dll");
    }
    static void TearDownTestSuite() { library_.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
        // both form files being there.
        ASSERT_TRUE(standin::writeFormFile(forms / L"Logo.ppo"));
        standin::FormFileLayout badHeader;
        badHeader.headerText = "Not A Form File";
        ASSERT_TRUE(standin::writeFormFile(forms / L"BadHeader.ppo", badHeader));
        // The default for all tests is that support is on. Tests of other cases overwrite or erase
        // the value before they initialise.
        callbacks.setValue(L"stampsheetsupport", L"on");
        callbacks.setValue(L"usersetting_repository", L"");
        hostObject.setPrimaryListName(L"factory_overlays");
        hostObject.setFallbackListName(L"default_overlays");
    }

    // A hook activated and initialised at the given support level.
    void start(const std::wstring& level)
    {
        // Set before event 100 so that the level is in place when the hook starts up. The
        // assertion below ends only this helper, not the calling test, so after a failed
        // activation the test goes on with an uninitialised hook.
        callbacks.setValue(L"stampsheet_supportlevel", level);
        ASSERT_EQ(session.activate({}), standin::kStatusSuccess);
        session.initialize(&callbacks.block(), hostObject.object(), &ruleWord);
    }

    // The names of event 102's INFO records; the list goes back through 107.
    std::vector<std::wstring> infoNames()
    {
        void* list = session.settingInfoList();
        // No list and an empty list both come out as an empty vector, which is how the tests
        // recognise a hook without settings.
        if (!list) {
            return {};
        }
        // The names are copied into strings of their own, so they stay valid after the records are
        // freed on the next line.
        std::vector<std::wstring> names = standin::settingNames(static_cast<const plugin::InfoRecord*>(list));
        session.freeSettingRecords(list);
        return names;
    }

    // A job of the given pages with the level and values given, printed
    // through a new job handler.
    std::vector<Placed> print(const std::wstring& level, const std::map<std::wstring, std::wstring>& values,
                              std::uint32_t pages)
    {
        // The level goes into the job here, while start gives it to the host callbacks. Callers
        // pass the same level to both.
        standin::PrintJob job;
        job.setValue(L"stampsheet_supportlevel", level);
        for (const auto& [key, value] : values) {
            job.setValue(key, value);
        }
        // Non-fatal checks are used throughout because the fatal ones need a function that returns
        // void.
        EXPECT_EQ(session.createJobHandler(), standin::kStatusSuccess);
        for (const standin::HookPointOutcome& outcome : session.printJob(job, pages)) {
            // Success is required even in tests that expect no placement, so a switched-off stamp
            // or an unusable form must not fail the print.
            EXPECT_EQ(outcome.status, standin::kStatusSuccess)
                << testing::PrintToString(outcome.hookPoint) << " of page " << outcome.logicalPage;
        }
        EXPECT_THAT(job.contractBreaches(), IsEmpty());
        return placedOf(job);
    }

    static inline std::unique_ptr<standin::PluginLibrary> library_;

    testing_support::TempFolder forms;
    standin::HostPrinter printer{kPrinterName, 1};
    // Takes the library and the printer by dereference and by name, so both must exist first: the
    // library from the suite's set-up, the printer from its earlier place among the members.
    standin::HostSession session{*library_, printer};
    standin::HostCallbacks callbacks;
    standin::HostObject hostObject;
    std::uint64_t ruleWord = 0;
};

// One support level with the exact number of settings it offers, so adding or removing a setting
// in the plug-in means changing the number here.
struct LevelCase {
    const wchar_t* level;
    std::size_t infoRecords;
    const wchar_t* item;  // a choice setting of that level
};

class PluginDllLevels : public PluginDll, public testing::WithParamInterface<LevelCase> {};

TEST_P(PluginDllLevels, BuildsReadsFreesSetsAndAnswersSettings)
{
    const LevelCase& param = GetParam();
    start(param.level);
    const std::vector<std::wstring> names = infoNames();
    ASSERT_EQ(names.size(), param.infoRecords) << testing::PrintToString(names);
    ASSERT_THAT(names, testing::Contains(param.item));
    for (const std::wstring& name : names) {
        void* item = session.settingItem(name);
        ASSERT_NE(item, nullptr) << testing::PrintToString(name);
        EXPECT_THAT(standin::describeSettingItem(static_cast<const plugin::ItemRecord*>(item)), testing::Not(IsEmpty()))
            << testing::PrintToString(name);
        // Each item is a tree of records that the plug-in allocated, so it goes back to the
        // plug-in rather than being deleted here.
        session.freeSettingRecords(item);
    }
    // An unknown name is answered with null, which leaves nothing to free.
    EXPECT_EQ(session.settingItem(L"stm_not_a_setting"), nullptr);

    EXPECT_EQ(session.setValue(param.item, L"on"), 1);
    EXPECT_TRUE(session.query(param.item).has_value());
    EXPECT_EQ(callbacks.outstandingTexts(), 0u);
}

// The bring-to-front setting has a different name at each level, so finding it among the names
// also shows that the level was taken up.
INSTANTIATE_TEST_SUITE_P(SupportLevels, PluginDllLevels,
                         testing::Values(LevelCase{L"1", 18, L"stm_bringtofront_on_all_pages"},
                                         LevelCase{L"0", 7, L"stm_bringtofront"}));

TEST_F(PluginDll, NoSettingsUnlessTheHostSaysSupportIsOn)
{
    // Covers a missing value, the wrong case and a plain refusal. L"ON" is refused, so the value
    // is compared with regard to case.
    for (const wchar_t* support : {static_cast<const wchar_t*>(nullptr), L"ON", L"off"}) {
        // A new session for each value, because a hook that was initialised once may not start up
        // afresh, as the next test shows.
        standin::HostSession other(*library_, printer);
        if (support) {
            callbacks.setValue(L"stampsheetsupport", support);
        } else {
            callbacks.eraseValue(L"stampsheetsupport");
        }
        callbacks.setValue(L"stampsheet_supportlevel", L"1");
        ASSERT_EQ(other.activate({}), standin::kStatusSuccess);
        other.initialize(&callbacks.block(), hostObject.object(), &ruleWord);
        EXPECT_EQ(other.settingInfoList(), nullptr) << testing::PrintToString(support ? support : L"(missing)");
        EXPECT_EQ(other.setValue(L"stm_print", L"on"), 0);
    }
}

TEST_F(PluginDll, InitialiseUninitialiseInitialiseLeavesNoSettings)
{
    start(L"1");
    // Without this check the last expectation would also hold for a hook that never had any
    // settings.
    ASSERT_THAT(infoNames(), testing::Not(IsEmpty()));
    session.uninitialize();
    // The same hook is initialised again with the same host values, yet it stays without settings.
    // ATreeBuiltBeforeTheSettingsWentIsFreedToo uses this sequence to get such a hook.
    session.initialize(&callbacks.block(), hostObject.object(), &ruleWord);
    EXPECT_THAT(infoNames(), IsEmpty());
}

TEST_F(PluginDll, LevelZeroPlacesTheFormUnderOrOverAsTheJobSays)
{
    start(L"0");
    const std::map<std::wstring, std::wstring> base{
        {L"stm_print", L"on"}, {L"stm_namestring", L"Logo"}, {L"stm_filepath", forms / L"Logo.ppo"}};
    auto with = [&base](std::map<std::wstring, std::wstring> extra) {
        // insert leaves existing keys alone, so the case's values win over the base. In the last
        // case below, stm_print stays off although the base says on, and nothing is placed.
        extra.insert(base.begin(), base.end());
        return extra;
    };

    EXPECT_THAT(print(L"0", with({{L"stm_bringtofront", L"off"}, {L"stm_firstpageonly", L"off"}}), 3),
                ElementsAre(Placed{L"Logo", kUnder, 1}, Placed{L"Logo", kUnder, 2}, Placed{L"Logo", kUnder, 3}));
    EXPECT_THAT(print(L"0", with({{L"stm_bringtofront", L"on"}, {L"stm_firstpageonly", L"off"}}), 2),
                ElementsAre(Placed{L"Logo", kOver, 1}, Placed{L"Logo", kOver, 2}));
    // Three pages are printed but only page 1 gets the form, since stm_firstpageonly is on.
    EXPECT_THAT(print(L"0", with({{L"stm_bringtofront", L"on"}, {L"stm_firstpageonly", L"on"}}), 3),
                ElementsAre(Placed{L"Logo", kOver, 1}));
    EXPECT_THAT(print(L"0", with({{L"stm_bringtofront", L"off"}, {L"stm_print", L"off"}}), 2), IsEmpty());
}

TEST_F(PluginDll, LevelOnePlacesTheFormOfEachPageSlot)
{
    ASSERT_TRUE(standin::writeFormFile(forms / L"Draft.ppo"));
    start(L"1");
    // Slot 2 is switched off, so page 2 gets nothing although its name and path are filled in.
    // Page 4 has no slot of its own and takes the third one's form, Draft.
    EXPECT_THAT(print(L"1",
                      {{L"stm_print", L"on"},
                       {L"stm_select", L"selectforeachpage"},
                       {L"stm_bringtofront_on_all_pages", L"on"},
                       {L"stm_enable_1st_page", L"on"},
                       {L"stm_namelist_refer_1st_page", L"Logo"},
                       {L"stm_filepath_refer_1st_page", forms / L"Logo.ppo"},
                       {L"stm_enable_2nd_page", L"off"},
                       {L"stm_namelist_refer_2nd_page", L"Logo"},
                       {L"stm_filepath_refer_2nd_page", forms / L"Logo.ppo"},
                       {L"stm_enable_3rd_page", L"on"},
                       {L"stm_namelist_refer_3rd_page", L"Draft"},
                       {L"stm_filepath_refer_3rd_page", forms / L"Draft.ppo"}},
                      4),
                ElementsAre(Placed{L"Logo", kOver, 1}, Placed{L"Draft", kOver, 3}, Placed{L"Draft", kOver, 4}));
    // With one form for all pages, the same session prints a second job from the single name and
    // path of the "all" slot.
    EXPECT_THAT(print(L"1",
                      {{L"stm_print", L"on"},
                       {L"stm_select", L"allpagessame"},
                       {L"stm_bringtofront_on_all_pages", L"off"},
                       {L"stm_namelist_refer_all", L"Draft"},
                       {L"stm_filepath_refer_all", forms / L"Draft.ppo"}},
                      2),
                ElementsAre(Placed{L"Draft", kUnder, 1}, Placed{L"Draft", kUnder, 2}));
}

TEST_F(PluginDll, AMissingOrUnusableFormFilePlacesNothing)
{
    start(L"0");
    // One path without a file, one file with a wrong header and one empty path. print still
    // expects success at each hook point, so a bad form is left out without failing the job.
    for (const std::wstring& path : {forms / L"Missing.ppo", forms / L"BadHeader.ppo", std::wstring()}) {
        // A new name each time, so the form is checked again.
        EXPECT_THAT(print(L"0",
                          {{L"stm_print", L"on"},
                           {L"stm_namestring", L"Form " + path},
                           {L"stm_filepath", path},
                           {L"stm_bringtofront", L"on"}},
                          2),
                    IsEmpty())
            << testing::PrintToString(path);
    }
}

TEST_F(PluginDll, AFaultInsideAHandlerEndsAsThatHandlersFailure)
{
    start(L"1");
    ASSERT_THAT(infoNames(), testing::Not(IsEmpty()));
    // Goes to the library with raw pointers, because a std::wstring made from the unreadable
    // address would fault here in the test instead of inside the handler.
    EXPECT_EQ(library_->setSettingValue(session.hook(), kUnreadableText, L"on"), 0);
    EXPECT_EQ(library_->setSettingValue(session.hook(), L"stm_print", kUnreadableText), 0);
    EXPECT_EQ(library_->querySetting(session.hook(), kUnreadableText), std::nullopt);
    EXPECT_EQ(library_->getSettingItem(session.hook(), kUnreadableText), nullptr);

    // The hook carries on as before.
    EXPECT_EQ(session.setValue(L"stm_print", L"on"), 1);
    EXPECT_TRUE(session.query(L"stm_print").has_value());
    EXPECT_THAT(infoNames(), testing::Not(IsEmpty()));
}

// Whether a block of the process heap, where the plug-in allocates its
// setting records, is still allocated.
bool heapBlockInUse(const void* block)
{
    // HeapSize gives the largest SIZE_T value when it fails, which is taken as freed. Ask right
    // after the free, because a later allocation may be given the same address.
    return HeapSize(GetProcessHeap(), 0, block) != static_cast<SIZE_T>(-1);
}

TEST_F(PluginDll, ATreeBuiltBeforeTheSettingsWentIsFreedToo)
{
    start(L"1");
    auto* item = static_cast<plugin::ItemRecord*>(session.settingItem(L"stm_print"));
    ASSERT_NE(item, nullptr);
    // Saved now because item->name cannot be read once the item is freed. Checking it as well
    // shows that the texts go with the record.
    const void* name = item->name;
    // 101 and a new 100 leave the hook without settings.
    session.uninitialize();
    session.initialize(&callbacks.block(), hostObject.object(), &ruleWord);
    ASSERT_THAT(infoNames(), IsEmpty());

    ASSERT_TRUE(heapBlockInUse(item));
    // The hook has no settings left at this point, so the free must find its way through the
    // records alone.
    session.freeSettingRecords(item);
    EXPECT_FALSE(heapBlockInUse(item));
    EXPECT_FALSE(heapBlockInUse(name));
}

TEST_F(PluginDll, ARecordThatCannotBeReadEndsTheFreeQuietly)
{
    start(L"1");
    // The cast only satisfies the parameter type. The plug-in faults on its first read of the
    // record, and the next line shows that the hook still answers.
    session.freeSettingRecords(const_cast<wchar_t*>(kUnreadableText));
    EXPECT_THAT(infoNames(), testing::Not(IsEmpty()));
}

TEST_F(PluginDll, SettingEventsOnTwoThreadsTakeTurns)
{
    // Named overlays, so that the choice lists that 104 replaces are real
    // allocations.
    const standin::SampleConfigurationResult sample = standin::writeSampleConfiguration(kPrinterName, forms.path());
    // The configuration is written before start so that the named overlays exist when the hook
    // initialises.
    ASSERT_TRUE(sample.ok) << testing::PrintToString(sample.error);
    start(L"1");
    // 104 replaces the choice list of "stm_namelist" and 103 the values of it
    // and of "stm_namestring", by texts of changing length, while 105 on
    // another thread reads both and puts them back by their rules.
    const std::wstring shortName(40, L'a');
    // Rounds alternate between 40 and 400 characters, so the stored texts keep changing size and a
    // reader that did not take its turn could meet a text being replaced.
    const std::wstring longName(400, L'b');
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread querier([&] {
        started = true;
        while (!done) {
            (void)session.query(L"stm_namelist");
            (void)session.query(L"stm_namestring");
        }
    });
    // Waits until the other thread runs, since otherwise many of the 10000 rounds could pass
    // before there is anything to compete with.
    while (!started) {
        std::this_thread::yield();
    }
    for (int i = 0; i < 10000; ++i) {
        if (void* item = session.settingItem(L"stm_namelist")) {
            session.freeSettingRecords(item);
        }
        const std::wstring& text = i % 2 == 0 ? shortName : longName;
        (void)session.setValue(L"stm_namelist", text);
        (void)session.setValue(L"stm_namestring", text);
    }
    // Must come before the join, because the querier loops until it sees this flag.
    done = true;
    querier.join();
    EXPECT_TRUE(session.query(L"stm_namelist").has_value());
}

// A host whose getValue faults when it is asked one key and answers the
// others as the stand-in does.
struct FaultingHost {
    const plugin::HostCallbacks* inner;
    std::wstring faultingKey;
    int faults = 0;

    // Static because the callback table holds plain function pointers. The object comes back
    // through the context argument, so it must outlive every event that uses the block.
    static const wchar_t* getValue(void* context, const wchar_t* key)
    {
        auto* host = static_cast<FaultingHost*>(context);
        if (host->faultingKey == key) {
            // Counted before the read, since nothing after the fault runs in this function.
            ++host->faults;
            // Through a volatile pointer, so that the read really happens.
            const wchar_t* const* volatile unreadable = reinterpret_cast<const wchar_t* const*>(kUnreadableText);
            return *unreadable;
        }
        // The inner host gets its own context, not this object, because its function expects the
        // one it was set up with.
        return host->inner->getValue(host->inner->context, key);
    }
    [[nodiscard]] plugin::HostCallbacks block() { return {this, &getValue, inner->releaseValue, nullptr, nullptr}; }
};

// A query on a thread of its own; false when it did not come back in time.
bool queryOnAnotherThread(const standin::HostSession& session, const std::wstring& name)
{
    // Lives on this function's stack and is shared with the thread, so the function must not
    // return while the thread can still write to it.
    struct Call {
        const standin::HostSession* session;
        const std::wstring* name;
        std::optional<std::uint32_t> answer;
    } call{&session, &name, std::nullopt};
    const auto run = [](void* argument) -> DWORD {
        auto* c = static_cast<Call*>(argument);
        c->answer = c->session->query(*c->name);
        return 0;
    };
    // A system thread is used because std::thread offers neither a wait with a time limit nor a
    // way to end a thread that hangs.
    HANDLE thread = CreateThread(nullptr, 0, run, &call, 0, nullptr);
    if (!thread) {
        return false;
    }
    // Waits at most 30 seconds, so a lock that was never left shows up as a failed check and not
    // as a test that hangs.
    const bool finished = WaitForSingleObject(thread, 30000) == WAIT_OBJECT_0;
    if (!finished) {
        TerminateThread(thread, 1);  // it waits for a lock that nobody will leave
    }
    CloseHandle(thread);
    // The answer is read only when the thread has finished, which the order of the two conditions
    // ensures.
    return finished && call.answer.has_value();
}

TEST_F(PluginDll, AHostFunctionThatFaultsEndsTheEventAndLeavesTheLock)
{
    // Does by hand what start does, because the hook must get the faulting host's block in place
    // of the fixture's own.
    callbacks.setValue(L"stampsheet_supportlevel", L"1");
    ASSERT_EQ(session.activate({}), standin::kStatusSuccess);
    FaultingHost host{&callbacks.block(), L"stampsheetsupport"};
    // A named local, since initialize takes its address and the hook goes on calling the host
    // through it in later events.
    const plugin::HostCallbacks block = host.block();

    // Event 100 ends where the start-up throws: no settings, and the hook is
    // left uninitialised, so the next event 100 runs the start-up again.
    session.initialize(&block, hostObject.object(), &ruleWord);
    // Exactly one fault: the start-up ended at the first one and did not ask again.
    EXPECT_EQ(host.faults, 1);
    EXPECT_THAT(infoNames(), IsEmpty());
    host.faultingKey = L"jobtype";  // a host value that the query of "stm_print" asks for
    session.initialize(&block, hostObject.object(), &ruleWord);
    ASSERT_THAT(infoNames(), testing::Not(IsEmpty()));

    // Event 105 faults while it holds the plug-in lock: no answer, the lock
    // is left, and the hook answers on any thread afterwards.
    EXPECT_EQ(session.query(L"stm_print"), std::nullopt);
    // The count rises from 1 to 2, so the query did reach the host and its missing answer comes
    // from the fault.
    EXPECT_EQ(host.faults, 2);
    // From here on the keys that the plug-in asks for no longer match, so each request goes to the
    // inner host.
    host.faultingKey.clear();
    // Asked from another thread first, because a lock that lets its owner enter again would let
    // this thread through even if it had never been left.
    EXPECT_TRUE(queryOnAnotherThread(session, L"stm_print"));
    EXPECT_TRUE(session.query(L"stm_print").has_value());
    EXPECT_EQ(session.setValue(L"stm_print", L"on"), 1);
    // Covers the events that faulted as well: texts taken from the host before a fault must be
    // given back while the handler unwinds.
    EXPECT_EQ(callbacks.outstandingTexts(), 0u);
}

}  // namespace
