// The picture an icon shows for its setting's value and state, and what a
// value that is no plain name can make the image loader open.

#include "gui/layout/ImageCoordinator.h"

#include "BuilderTestSupport.h"
#include "gui/controls/ImageBoxComponent.h"
#include "gui/layout/IconBuilding.h"
#include "gui/layout/ImageFeature.h"
#include "support/BmpFixtures.h"
#include "support/TempFolder.h"
#include "support/WindowDriving.h"
#include "../controls/ComponentHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace gui::layout;
using namespace buildertest;
using Names = std::vector<std::wstring>;

namespace {

// Records the names it is asked to show and finds only those it is told of;
// counts its repaint requests.
class RecordingImageBox final : public gui::controls::ImageBoxComponent {
public:
    // The names in found are whole image names such as "size_a4" or "size_disabled", since they
    // are compared after the suffix is joined on.
    RecordingImageBox(const std::shared_ptr<gui::framework::Coordinator>& coordinator, std::set<std::wstring> found)
        : ImageBoxComponent(L"box", {}, nullptr, coordinator, nullptr, nullptr, 0xFFFF, nullptr, false, L"", true,
                            false),
          found_(std::move(found))
    {
    }
    // Stands in for the real loading: the name is recorded and the answer comes from the set, so
    // no image file is needed. The two size arguments have no effect here.
    bool showImage(const std::wstring& name, const std::wstring& suffix, int, int) override
    {
        // Name and suffix are joined into one string, so "size" with the suffix "a4" is recorded
        // as "size_a4" and the expected lists can hold plain names.
        const std::wstring image = suffix.empty() ? name : name + L"_" + suffix;
        asked.push_back(image);
        // A false answer sends the coordinator on to its next candidate. With an empty set it runs
        // through its whole list, which is how the cases see every name it would try.
        return found_.count(image) != 0;
    }
    // The request is counted and not passed on to the base class, so the count can be read without
    // a window.
    void registerRect(bool) override { ++repaints; }

    Names asked;
    int repaints = 0;

private:
    std::set<std::wstring> found_;
};

}  // namespace

// For the value a4 the search goes from the special to the general: "size_a4", then "size". While
// disabled, "size_a4_disabled" and "size_disabled" come before both. A value holding a path part
// or a drive drops out, which leaves "size" alone or, when disabled, "size_disabled" and "size".
TEST(ImageCoordinator, TriesTheValuesImageThenTheDisabledVariantsFirstWhileDisabled)
{
    ScreenWorld world(L"image_choice");
    const struct {
        const char* what;
        standin::ItemDescription item;
        std::set<std::wstring> found;
        // The order counts as well as the names, and the list ends at the first name that is
        // found.
        Names asked;
    } cases[] = {
        {"enabled, the value's image", standin::pickOneItem(L"a4", {L"a4"}), {L"size_a4", L"size"}, {L"size_a4"}},
        {"enabled, the base image", standin::pickOneItem(L"a4", {L"a4"}), {L"size"}, {L"size_a4", L"size"}},
        {"disabled by constraints", standin::pickOneItem(L"a4", {L"a4"}).grayedBy(1), {},
         {L"size_a4_disabled", L"size_disabled", L"size_a4", L"size"}},
        {"disabled by a lock, its base variant found", standin::pickOneItem(L"a4", {L"a4"}).readOnlyBy(1),
         {L"size_disabled", L"size"}, {L"size_a4_disabled", L"size_disabled"}},
        // Path parts and drives never become part of an image name.
        {"a value going up", standin::stringItem(L"x\\..\\..\\evil"), {}, {L"size"}},
        {"a value with a slash", standin::stringItem(L"a/b"), {}, {L"size"}},
        {"a drive", standin::stringItem(L"C:evil").grayedBy(1), {}, {L"size_disabled", L"size"}},
        {"two dots alone", standin::stringItem(L".."), {}, {L"size"}},
    };
    for (const auto& entry : cases) {
        // The cases share the name size, so the context is reset after the item is put in and
        // before a new coordinator reads it.
        world.host.valueTable().addItem(L"size", entry.item);
        world.context->reset();
        const auto coordinator = createImageCoordinator(L"size", world.context, nullptr);
        const auto box = std::make_shared<RecordingImageBox>(coordinator, entry.found);
        coordinator->setComponent(box);
        coordinator->update();
        // The list is compared after both update and onAction, so a name asked for twice across
        // the two calls would fail the case.
        coordinator->onAction();
        EXPECT_EQ(box->asked, entry.asked) << entry.what;
    }
}

// Walks one coordinator through five refreshes and checks the running total of repaints after
// each.
TEST(ImageCoordinator, RepaintsOnlyWhenTheValueOrTheDisabledStateChanged)
{
    ScreenWorld world(L"image_repaint");
    world.host.valueTable().addItem(L"size", standin::pickOneItem(L"a4", {L"a4", L"a3"}));
    const auto coordinator = createImageCoordinator(L"size", world.context, nullptr);
    const auto box = std::make_shared<RecordingImageBox>(coordinator, std::set<std::wstring>{});
    coordinator->setComponent(box);
    // Returns the total since the box was made, not the repaints of this call: an unchanged number
    // means that the refresh asked for none. The reset comes first so that the changed table is
    // read again.
    const auto refresh = [&] {
        world.context->reset();
        world.context->attachCoordinator(coordinator);
        world.context->refreshAttached();
        return box->repaints;
    };
    EXPECT_EQ(refresh(), 1) << "first value";
    EXPECT_EQ(refresh(), 1) << "the same value again";
    world.host.valueTable().item(L"size").grayedBy(1);
    EXPECT_EQ(refresh(), 2) << "only the disabled state changed";
    world.host.valueTable().item(L"size").value = L"a3";
    EXPECT_EQ(refresh(), 3);
    world.host.valueTable().addValue(L"size", L"a4");  // no record: what was shown stays
    EXPECT_EQ(refresh(), 3);
    // The a4 written without a record has not replaced a3, and the disabled state set earlier
    // still holds because nothing lifted it.
    EXPECT_EQ(coordinator->shownValue(), L"a3");
    EXPECT_TRUE(coordinator->shownDisabled());
}

// A real icon box painting in a dialog, with a bitmap in the working folder
// that a value walking out of the image name would reach.
TEST(ImageCoordinator, AValueWithPathPartsOpensNoFileOutsideTheStores)
{
    ScreenWorld world(L"image_outside");
    wchar_t folder[MAX_PATH] = {};
    ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, folder), 0u);
    // A relative image name would be resolved from the working folder, so the bitmap has to lie
    // there for the test to mean anything.
    const std::wstring outside = std::wstring(folder) + L"\\outside_store.bmp";
    {
        testing_support::BmpImage image;  // 2 by 2, 24 bits
        // A row of 2 pixels takes 6 bytes and is padded to 8, so two rows make 16.
        image.pixels.assign(16, 0x80);
        const std::vector<std::uint8_t> bytes = image.bytes();
        testing_support::writeFileRaw(outside, std::string(bytes.begin(), bytes.end()));
    }
    // "unsafe_x\..\outside_store.bmp" is the file above; no image of the
    // base name exists.
    world.host.valueTable().addItem(L"unsafe", standin::stringItem(L"x\\..\\outside_store.bmp"));

    testing_support::ComponentHost host(L"outside");
    // The window and the pool are linked before the icon is built, because the builder takes them
    // from the links.
    world.links->window = host.window();
    world.links->idPoolLink = host.pool();
    layouttest::TestNode feature;
    const auto params = world.params(
        {{L"icon",
          hashOf({{L"x", integer(10)}, {L"y", integer(10)}, {L"width", integer(16)}, {L"height", integer(16)}})}});
    const auto box =
        std::dynamic_pointer_cast<gui::controls::ImageBoxComponent>(buildIcon(feature, params, L"unsafe", nullptr));
    ASSERT_NE(box, nullptr);
    host.setRoot(box);
    box->realize();
    world.context->refreshAttached();
    // Marks the whole box for painting; UpdateWindow then has it painted at once, so any loading
    // done while painting is over before the cache is counted.
    InvalidateRect(box->getHwnd(), nullptr, TRUE);
    UpdateWindow(box->getHwnd());
    testing_support::pumpMessages(50);
    EXPECT_EQ(box->cachedBitmaps(), 0u) << "a file outside the stores was loaded";
    host.setRoot(nullptr);
    DeleteFileW(outside.c_str());
}
