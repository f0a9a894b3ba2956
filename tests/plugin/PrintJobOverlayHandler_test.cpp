#include "plugin/PrintJobOverlayHandler.h"

#include "host/FormFile.h"
#include "host/PrintJob.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <iterator>
#include <limits>
#include <ostream>
#include <vector>

using namespace plugin;
using standin::FormFileLayout;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::TempFolder;

namespace {

// Every hook point the host raises besides the two logical-page points.
const wchar_t* const kOtherHookPoints[] = {
    L"startjob",         L"endjob",          L"startphysicalpage", L"endphysicalpage",    L"queryaddgraphicssupport",
    L"grpre_startjob",   L"grpre_startpage", L"beginstream",       L"endstream",          L"transferimage",
    L"solution_command", L"setconfig",       L"last_writeprinter", L"solution_formatlog",
};

// A job with one usable overlay chosen and placed under the page; tests
// change what they are about.
class PrintJobTest : public testing::Test {
protected:
    // Runs after each test on this fixture, so a test that never mentions the host contract still
    // fails if the job noted a breach of it.
    void TearDown() override { EXPECT_THAT(job.contractBreaches(), IsEmpty()); }

    // The callable captures this and reads handler when it is invoked, so it must not outlive the
    // fixture.
    standin::HookPointCall call()
    {
        return
            [this](const std::wstring& hookPoint, PageSource* source, void* context,
                   const HostJobFunctions* functions) { return handler->run(hookPoint, source, context, functions); };
    }

    // Raises both logical-page points for the page, so an overlay shows up whether its front value
    // puts it at the start or at the end.
    bool print(std::uint32_t page) { return job.printLogicalPage(page, call()); }

    // The default layout is a usable form; a test passes its own layout to break one part. The
    // write is checked with EXPECT because the ASSERT macros cannot be used in a function that
    // returns a value.
    std::wstring writeForm(const std::wstring& file, const FormFileLayout& layout = {})
    {
        const std::wstring path = temp / file;
        EXPECT_TRUE(standin::writeFormFile(path, layout));
        return path;
    }

    // Overlay "A" with a usable form, placed under page 1 at the lower
    // support levels.
    void placeUnderPageOne()
    {
        // No support level is set here, and a job without one reads the same keys as level "0":
        // stm_namestring, stm_filepath and stm_bringtofront.
        job.setValue(L"stm_print", L"on");
        job.setValue(L"stm_namestring", L"A");
        job.setValue(L"stm_filepath", writeForm(L"a.ppo"));
        // "off" makes the form due at startlogicalpage, the point that the tests calling run
        // directly use.
        job.setValue(L"stm_bringtofront", L"off");
        // Needed by tests that call run or raise themselves, since only print passes a page number
        // along.
        job.setLogicalPage(1);
    }

    // Names in the order of placement, so ElementsAre checks count and order as well as the names.
    std::vector<std::wstring> placedNames() const
    {
        std::vector<std::wstring> names;
        for (const auto& placement : job.placements()) {
            names.push_back(placement.overlayName);
        }
        return names;
    }

    std::vector<std::uint32_t> placedPages() const
    {
        std::vector<std::uint32_t> pages;
        for (const auto& placement : job.placements()) {
            pages.push_back(placement.logicalPage);
        }
        return pages;
    }

    // Members are destroyed in reverse order: the handler goes first, then the job, and the folder
    // with the form files last. GoogleTest builds a new fixture for each test, so no remembered
    // name or form state carries over from one test to the next.
    TempFolder temp;
    standin::PrintJob job;
    std::shared_ptr<PrintJobOverlayHandler> handler = createPrintJobOverlayHandler(L"hook");
};

struct SupportLevel {
    const wchar_t* value;  // null: the job has no support level value
    const char* label;
};

// The same behaviour at full support ("1") and at the other levels, which
// read their overlay and front values from other keys.
class OverlayPlacement : public PrintJobTest, public testing::WithParamInterface<SupportLevel> {
protected:
    void SetUp() override
    {
        // A null level leaves the key out of the job altogether, which is a different case from a
        // level of "0".
        if (level()) {
            job.setValue(L"stampsheet_supportlevel", level());
        }
        job.setValue(L"stm_print", L"on");
        // Sets this level's own front key; the decoy below sets the other level's key to "on". A
        // handler reading the wrong key would therefore place at endlogicalpage instead of
        // startlogicalpage.
        setFront(L"off");
        // The keys of the other level name a usable decoy: reading them
        // instead of this level's keys places the wrong overlay.
        const std::wstring decoy = writeForm(L"decoy.ppo");
        if (fullSupport()) {
            job.setValue(L"stm_namestring", L"decoy");
            job.setValue(L"stm_filepath", decoy);
            job.setValue(L"stm_bringtofront", L"on");
        } else {
            job.setValue(L"stm_select", L"allpagessame");
            job.setValue(L"stm_namelist_refer_all", L"decoy");
            job.setValue(L"stm_filepath_refer_all", decoy);
            job.setValue(L"stm_bringtofront_on_all_pages", L"on");
        }
    }

    const wchar_t* level() const { return GetParam().value; }
    // Only the exact text "1" is full support. The null test has to come first, because wcscmp may
    // not be given a null pointer.
    bool fullSupport() const { return level() && std::wcscmp(level(), L"1") == 0; }

    // Replaces name and path together under the keys this level reads. Full support also needs
    // stm_select, since without a known selection no overlay is named.
    void choose(const std::wstring& name, const std::wstring& path)
    {
        if (fullSupport()) {
            job.setValue(L"stm_select", L"allpagessame");
            job.setValue(L"stm_namelist_refer_all", name);
            job.setValue(L"stm_filepath_refer_all", path);
        } else {
            job.setValue(L"stm_namestring", name);
            job.setValue(L"stm_filepath", path);
        }
    }

    // null: no value in the job
    void setFront(const wchar_t* value)
    {
        // Erasing and setting an empty text are separate cases: a job may lack the value or hold
        // one without characters.
        const wchar_t* key = fullSupport() ? L"stm_bringtofront_on_all_pages" : L"stm_bringtofront";
        if (value) {
            job.setValue(key, value);
        } else {
            job.eraseValue(key);
        }
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SupportLevel. Without it a failing parameter is printed as raw bytes, pointers included.
void PrintTo(const SupportLevel& level, std::ostream* out)
{
    *out << level.label;
}

const SupportLevel kSupportLevels[] = {{L"1", "Level1"}, {L"0", "Level0"}, {nullptr, "NoLevel"}};

// The label becomes the last part of the test name, as in
// SupportLevels/OverlayPlacement.PrintSwitchMustBeOn/Level0, so labels must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(SupportLevels, OverlayPlacement, testing::ValuesIn(kSupportLevels),
                         [](const testing::TestParamInfo<SupportLevel>& info) { return info.param.label; });

// A getJobValue that gives a length no value can have.
std::uint32_t absurdJobValue(void*, const wchar_t*, wchar_t*, std::uint64_t* size, std::uint32_t)
{
    *size = std::numeric_limits<std::uint64_t>::max();
    return 1;
}

}  // namespace

// Unchecked is a state apart from unusable: it says that no form file has been looked at yet. The
// empty last name also means that an empty overlay name on the very first page is no change of
// name.
TEST(CreatePrintJobOverlayHandler, StartsWithNoFormChecked)
{
    const auto handler = createPrintJobOverlayHandler(L"hook");
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->name(), L"hook");
    EXPECT_EQ(handler->formState(), PrintJobOverlayHandler::kFormUnchecked);
    EXPECT_EQ(handler->lastName(), L"");
}

TEST_F(PrintJobTest, OtherHookPointsAskTheHostNothing)
{
    // A complete overlay is set up so that a hook point taken by mistake would leave a trace in
    // the counters or the placements.
    placeUnderPageOne();
    std::vector<const wchar_t*> names(std::begin(kOtherHookPoints), std::end(kOtherHookPoints));
    // Near misses of the two real names: empty, different case, a trailing blank and a cut-off
    // end. They must be ignored, so names have to match whole and exactly.
    names.insert(names.end(), {L"", L"StartLogicalPage", L"endlogicalpage ", L"startlogical"});
    for (const wchar_t* name : names) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        EXPECT_TRUE(job.raise(name, call()));
    }
    EXPECT_EQ(job.pageRequests(), 0u);
    EXPECT_EQ(job.jobValueCalls(), 0u);
    EXPECT_THAT(job.placements(), IsEmpty());
}

TEST_F(PrintJobTest, MissingJobObjectsAndPagesAreNothingToDo)
{
    placeUnderPageOne();

    // One of the three pointers is null in each call. That is not an error, so the answer stays
    // true, and the page source is not asked for a page.
    EXPECT_TRUE(handler->run(L"startlogicalpage", nullptr, job.context(), job.functions()));
    EXPECT_TRUE(handler->run(L"startlogicalpage", job.pageSource(), nullptr, job.functions()));
    EXPECT_TRUE(handler->run(L"startlogicalpage", job.pageSource(), job.context(), nullptr));
    EXPECT_EQ(job.pageRequests(), 0u);

    // Value-initialisation leaves the entries of this table null, so noPageEntry has a table
    // without a page function, while noTable lacks even the table.
    PageSourceFunctions emptyTable{};
    PageSource noPageEntry{&emptyTable};
    PageSource noTable{nullptr};
    EXPECT_TRUE(handler->run(L"startlogicalpage", &noPageEntry, job.context(), job.functions()));
    EXPECT_TRUE(handler->run(L"startlogicalpage", &noTable, job.context(), job.functions()));

    job.clearPage();
    EXPECT_TRUE(job.raise(L"startlogicalpage", call()));
    EXPECT_TRUE(job.raise(L"endlogicalpage", call()));
    // One request from each of the two raises above. No job value was read, so the page has to be
    // found before the job's settings are consulted.
    EXPECT_EQ(job.pageRequests(), 2u);
    EXPECT_EQ(job.jobValueCalls(), 0u);
    EXPECT_THAT(job.placements(), IsEmpty());

    // The same job with its page does place.
    job.setLogicalPage(1);
    // Shows that the job was ready to place all along, and that the missing parts alone caused the
    // empty results above.
    EXPECT_TRUE(job.raise(L"startlogicalpage", call()));
    EXPECT_THAT(placedNames(), ElementsAre(L"A"));
}

TEST_F(PrintJobTest, BrokenJobValuesPlaceNothing)
{
    placeUnderPageOne();
    // A copy of the function table, so that replacing one entry leaves the job's own table as it
    // was.
    HostJobFunctions broken = *job.functions();
    broken.getJobValue = &absurdJobValue;

    EXPECT_TRUE(handler->run(L"startlogicalpage", job.pageSource(), job.context(), &broken));
    EXPECT_THAT(job.placements(), IsEmpty());
    // Still unchecked: the handler gave up on the values before it looked at the form file, which
    // does exist and is usable.
    EXPECT_EQ(handler->formState(), PrintJobOverlayHandler::kFormUnchecked);
}

TEST_F(PrintJobTest, JobFunctionsWithoutPlaceFormFailWhereAFormIsDue)
{
    placeUnderPageOne();
    HostJobFunctions noPlaceForm = *job.functions();
    noPlaceForm.placeForm = nullptr;

    // Front is "off", so the form is due at the start and the missing entry is a failure. At the
    // end nothing is due, the entry is not needed, and the same table gives true.
    EXPECT_FALSE(handler->run(L"startlogicalpage", job.pageSource(), job.context(), &noPlaceForm));
    EXPECT_TRUE(handler->run(L"endlogicalpage", job.pageSource(), job.context(), &noPlaceForm));
}

TEST_P(OverlayPlacement, FrontValueChoosesTheHookPoint)
{
    choose(L"A", writeForm(L"a.ppo"));
    const struct {
        const wchar_t* front;
        std::vector<std::wstring> hookPoints;
    } cases[] = {
        {L"off", {L"startlogicalpage"}},
        {L"on", {L"endlogicalpage"}},
        {L"ON", {}},
        {L"", {}},
        {L"front", {}},
        {nullptr, {}},
    };
    // The name stays "A" throughout, so the form's state is carried from case to case and the
    // front value alone decides. Anything but the exact texts "off" and "on" places the overlay at
    // neither point.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.front ? c.front : L"(none)")));
        setFront(c.front);
        job.clearRecords();
        EXPECT_TRUE(print(1));
        std::vector<std::wstring> hookPoints;
        for (const auto& placement : job.placements()) {
            hookPoints.push_back(placement.hookPoint);
        }
        EXPECT_EQ(hookPoints, c.hookPoints);
        // Each also holds for an empty list, so this line suits the cases without a placement; in
        // the others it rules out the decoy.
        EXPECT_THAT(placedNames(), testing::Each(std::wstring(L"A")));
    }
}

TEST_P(OverlayPlacement, PrintSwitchMustBeOn)
{
    choose(L"A", writeForm(L"a.ppo"));
    // Records are not cleared between the values, so a placement under any of them would still be
    // there at the IsEmpty check below.
    for (const wchar_t* value : {L"off", L"On", L""}) {
        job.setValue(L"stm_print", value);
        EXPECT_TRUE(print(1));
    }
    job.eraseValue(L"stm_print");
    EXPECT_TRUE(print(1));
    EXPECT_THAT(job.placements(), IsEmpty());

    job.setValue(L"stm_print", L"on");
    EXPECT_TRUE(print(1));
    EXPECT_THAT(placedNames(), ElementsAre(L"A"));
}

// Follows both ways to a form's state, through a printed page and through the direct check, and
// expects them to agree.
TEST_P(OverlayPlacement, FormFileMustBeAUsablePcl6Form)
{
    using State = PrintJobOverlayHandler::FormState;
    const State usable = PrintJobOverlayHandler::kFormUsable;
    const State unusable = PrintJobOverlayHandler::kFormUnusable;
    // The header text is 21 characters long. Eleven more fill bytes 21 to 31 and spoil it, while
    // ten zero bytes end the text at byte 21 and an X at byte 31 goes unnoticed: the text is taken
    // from bytes 0 to 30.
    const std::string header = "PCL6 Form File Header";
    // The number starts at byte 32 and is read up to byte 46. Fifteen characters ending in 1 give
    // 1, but with sixteen the final 1 falls on byte 47 and only zeros are read. The accepted
    // numbers are those that round to 1: 0.5 and 1.0 pass, 0.4 and 1.5 do not. A file also has to
    // be longer than 64 bytes, so 65 is the smallest usable size.
    const struct {
        const char* label;
        FormFileLayout layout;
        State state;
    } cases[] = {
        {"valid", {}, usable},
        {"65 bytes", {header, "1", 65}, usable},
        {"64 bytes", {header, "1", 64}, unusable},
        {"empty", {header, "1", 0}, unusable},
        {"header then a blank", {header + " ", "1"}, unusable},
        {"header in lower case", {"pcl6 form file header", "1"}, unusable},
        {"header cut short", {"PCL6 Form File", "1"}, unusable},
        {"header runs into byte 31", {header + std::string(11, 'X'), "1"}, unusable},
        {"byte 31 alone is not read", {header + std::string(10, '\0') + "X", "1"}, usable},
        {"number 2", {header, "2"}, unusable},
        {"number 1.0", {header, "1.0"}, usable},
        {"number 0.5", {header, "0.5"}, usable},
        {"number 01", {header, "01"}, usable},
        {"number 1.5", {header, "1.5"}, unusable},
        {"number 0.4", {header, "0.4"}, unusable},
        {"no number", {header, ""}, unusable},
        {"not a number", {header, "one"}, unusable},
        {"byte 47 is not read", {header, "000000000000001X"}, usable},
        {"number runs into byte 47", {header, "0000000000000001"}, unusable},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new name for each file, so that each one is checked.
        const std::wstring name = L"form" + std::to_wstring(index++);
        choose(name, writeForm(name + L".ppo", c.layout));
        job.clearRecords();
        EXPECT_TRUE(print(1));
        EXPECT_EQ(handler->formState(), c.state);
        EXPECT_EQ(job.placements().size(), c.state == usable ? 1u : 0u);
        EXPECT_EQ(PrintJobOverlayHandler::checkOverlayFormFile(temp / (name + L".ppo")), c.state);
    }

    // An empty path, a missing file, a folder and a wildcard. The wildcard would match the forms
    // written above in a file search, but it is not the name of a file that can be opened.
    const std::wstring unreadable[] = {L"", temp / L"missing.ppo", temp.path(), temp / L"*.ppo"};
    for (const std::wstring& path : unreadable) {
        SCOPED_TRACE(testing::PrintToString(path));
        // The index runs on from the cases above, so these names are new too and the paths really
        // are checked rather than answered from memory.
        choose(L"form" + std::to_wstring(index++), path);
        job.clearRecords();
        EXPECT_TRUE(print(1));
        EXPECT_EQ(handler->formState(), unusable);
        EXPECT_THAT(job.placements(), IsEmpty());
    }
}

TEST_P(OverlayPlacement, FirstPageOnlyCountsBelowFullSupport)
{
    const std::wstring form = writeForm(L"a.ppo");
    // Pages expected below full support. Only the exact text "on" limits the overlay to page 1;
    // "ON" counts as no limit, just like "off" or a missing value.
    const struct {
        const wchar_t* firstPageOnly;  // null: no value
        std::vector<std::uint32_t> pages;
    } cases[] = {
        {L"on", {1}},
        {L"off", {1, 2, 3, 4}},
        {L"ON", {1, 2, 3, 4}},
        {nullptr, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.firstPageOnly ? c.firstPageOnly : L"(none)")));
        choose(L"A", form);
        if (c.firstPageOnly) {
            job.setValue(L"stm_firstpageonly", c.firstPageOnly);
        } else {
            job.eraseValue(L"stm_firstpageonly");
        }
        // Drops the previous case's pages, so placedPages below lists this case alone.
        job.clearRecords();
        for (std::uint32_t page = 1; page <= 4; ++page) {
            EXPECT_TRUE(print(page));
        }
        // Full support chooses per page instead and ignores the value.
        const std::vector<std::uint32_t> everyPage{1, 2, 3, 4};
        EXPECT_EQ(placedPages(), fullSupport() ? everyPage : c.pages);
    }
}

TEST_P(OverlayPlacement, FormIsReadOncePerOverlayName)
{
    const std::wstring form = writeForm(L"a.ppo");
    choose(L"A", form);
    EXPECT_TRUE(print(1));
    // Gone after the first page, yet the name is unchanged: not read again.
    ASSERT_TRUE(DeleteFileW(form.c_str()));
    for (std::uint32_t page = 2; page <= 20; ++page) {
        EXPECT_TRUE(print(page));
    }
    // Page 1 plus pages 2 to 20. The count stays at 20 after page 21, whose new name leads to a
    // failed check.
    EXPECT_EQ(job.placements().size(), 20u);

    // A new name is checked, and finds the file gone.
    choose(L"B", form);
    EXPECT_TRUE(print(21));
    EXPECT_EQ(handler->formState(), PrintJobOverlayHandler::kFormUnusable);
    EXPECT_EQ(job.placements().size(), 20u);
}

// The remembered state belongs to the name alone, in both directions: "A" stays usable after its
// path turns bad, and "B" stays unusable after its path turns good. A changed path takes effect
// only together with a changed name.
TEST_P(OverlayPlacement, SameNameKeepsItsStateWhateverThePath)
{
    const std::wstring good = writeForm(L"good.ppo");
    const std::wstring bad = writeForm(L"bad.ppo", {"PCL6 Form File Header", "2"});

    choose(L"A", good);
    EXPECT_TRUE(print(1));
    choose(L"A", bad);
    EXPECT_TRUE(print(2));
    EXPECT_EQ(handler->formState(), PrintJobOverlayHandler::kFormUsable);
    EXPECT_THAT(placedNames(), ElementsAre(L"A", L"A"));

    choose(L"B", bad);
    EXPECT_TRUE(print(3));
    choose(L"B", good);
    EXPECT_TRUE(print(4));
    EXPECT_EQ(handler->formState(), PrintJobOverlayHandler::kFormUnusable);
    EXPECT_THAT(placedNames(), ElementsAre(L"A", L"A"));
}

// Page 1 prints "A" first because the handler starts with an empty last name; without it the empty
// name would not be a change and its path would not be checked.
TEST_P(OverlayPlacement, EmptyNameWithAUsableFormIsPlacedOnlyBelowFullSupport)
{
    const std::wstring form = writeForm(L"a.ppo");
    choose(L"A", form);
    EXPECT_TRUE(print(1));
    // The name changes to empty: the path is checked and found usable.
    choose(L"", form);
    EXPECT_TRUE(print(2));
    EXPECT_EQ(handler->formState(), PrintJobOverlayHandler::kFormUsable);
    EXPECT_EQ(handler->lastName(), L"");
    // The form is usable at all levels, so what differs is the name: full support needs one that
    // is not empty, the other levels pass the empty name on.
    if (fullSupport()) {
        EXPECT_THAT(placedNames(), ElementsAre(L"A"));
    } else {
        EXPECT_THAT(placedNames(), ElementsAre(L"A", L""));
    }
}

TEST_P(OverlayPlacement, RefusedPlacementFailsTheHookPoint)
{
    choose(L"A", writeForm(L"a.ppo"));
    // Only an answer of 1 counts as accepted; 2 is refused just like 0. The end point still
    // succeeds, since with front "off" it asks for no placement.
    for (std::uint32_t answer : {0u, 2u}) {
        job.setPlaceFormAnswer(answer);
        job.setLogicalPage(1);
        EXPECT_FALSE(job.raise(L"startlogicalpage", call()));
        EXPECT_TRUE(job.raise(L"endlogicalpage", call()));
    }
    job.setPlaceFormAnswer(1);
    EXPECT_TRUE(job.raise(L"startlogicalpage", call()));
    // The job records attempts, not successes: two refused ones and the accepted one.
    EXPECT_EQ(job.placements().size(), 3u);
}

// Per-page selection exists at full support only.
class PageSelectionTest : public PrintJobTest {
protected:
    void SetUp() override
    {
        job.setValue(L"stampsheet_supportlevel", L"1");
        job.setValue(L"stm_print", L"on");
        // Front is "on", so placements in this suite happen at endlogicalpage.
        job.setValue(L"stm_bringtofront_on_all_pages", L"on");
        job.setValue(L"stm_select", L"selectforeachpage");
        for (const wchar_t* slot : {L"1st", L"2nd", L"3rd"}) {
            // For "1st" the suffix is "1st_page", which gives stm_enable_1st_page,
            // stm_namelist_refer_1st_page, stm_filepath_refer_1st_page and a form file of its own.
            const std::wstring suffix = std::wstring(slot) + L"_page";
            job.setValue(L"stm_enable_" + suffix, L"on");
            job.setValue(L"stm_namelist_refer_" + suffix, L"name " + std::wstring(slot));
            job.setValue(L"stm_filepath_refer_" + suffix, writeForm(suffix + L".ppo"));
        }
        // A usable overlay for the other selection: if a page took it by mistake, "name all" would
        // show up among the placed names.
        job.setValue(L"stm_namelist_refer_all", L"name all");
        job.setValue(L"stm_filepath_refer_all", writeForm(L"all.ppo"));
    }
};

// Pages 1 and 2 have their own slots and any other number takes the third, including 0 and the
// largest 32-bit value, which would be -1 if read as signed.
TEST_F(PageSelectionTest, PageNumberChoosesTheSlot)
{
    const struct {
        std::uint32_t page;
        const wchar_t* name;
    } cases[] = {{1, L"name 1st"}, {2, L"name 2nd"}, {3, L"name 3rd"},
                 {5, L"name 3rd"}, {0, L"name 3rd"}, {0xFFFFFFFFu, L"name 3rd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        job.clearRecords();
        EXPECT_TRUE(print(c.page));
        EXPECT_THAT(placedNames(), ElementsAre(c.name));
    }

    // Same job, other selection: the page number stops mattering, although the three slots are
    // still enabled.
    job.setValue(L"stm_select", L"allpagessame");
    for (std::uint32_t page : {1u, 2u, 7u}) {
        job.clearRecords();
        EXPECT_TRUE(print(page));
        EXPECT_THAT(placedNames(), ElementsAre(L"name all"));
    }
}

TEST_F(PageSelectionTest, DisabledSlotNamesNothing)
{
    // Leaves "name 1st" as the last name, so that the empty name of the disabled slot is a change
    // and gets checked.
    EXPECT_TRUE(print(1));
    for (const wchar_t* enabled : {L"off", L"ON", L""}) {
        job.setValue(L"stm_enable_3rd_page", enabled);
        EXPECT_TRUE(print(5));
        // The slot's name and form are still in the job, yet neither is used. Only the exact text
        // "on" enables a slot.
        EXPECT_EQ(handler->lastName(), L"");
        EXPECT_EQ(handler->formState(), PrintJobOverlayHandler::kFormUnusable);
    }
    job.eraseValue(L"stm_enable_3rd_page");
    EXPECT_TRUE(print(5));
    EXPECT_TRUE(print(2));
    // The records cover the whole test: no page 5 left a placement, and the disabled third slot
    // did not keep page 2 from its own.
    EXPECT_THAT(placedNames(), ElementsAre(L"name 1st", L"name 2nd"));
}

TEST_F(PageSelectionTest, UnknownSelectionNamesNothing)
{
    EXPECT_TRUE(print(1));
    // Different case, empty and cut short: an unknown selection falls back neither to the page's
    // slot nor to the overlay for all pages, though both are usable.
    for (const wchar_t* select : {L"SelectForEachPage", L"", L"allpages"}) {
        job.setValue(L"stm_select", select);
        EXPECT_TRUE(print(2));
        EXPECT_EQ(handler->lastName(), L"");
    }
    job.eraseValue(L"stm_select");
    EXPECT_TRUE(print(2));
    EXPECT_THAT(placedNames(), ElementsAre(L"name 1st"));
}
