#pragma once
// The stores that the image tests read their bitmaps from: a real local
// store of a driver name of the test's own, whose user folder holds some
// images under "gui/img", and whose read-only part is an archive written for
// the test holding others.

#include "gui/controls/ImageBoxComponent.h"
#include "gui/controls/SharedCreation.h"
#include "gui/framework/Coordinator.h"
#include "storage/LocalStorage.h"
#include "storage/LocalStoreTestSupport.h"
#include "support/BmpFixtures.h"
#include "support/TempFolder.h"
#include "support/ZipWriting.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

using ImageFiles = std::map<std::wstring, std::vector<std::uint8_t>>;

class ImageStore {
public:
    // File names (with their extension) under "gui/img".
    ImageStore(const std::wstring& label, const ImageFiles& userFiles, const ImageFiles& archiveFiles) : root_(label)
    {
        std::vector<ZipEntry> entries;
        for (const auto& [name, bytes] : archiveFiles) {
            entries.push_back({"gui/img/" + std::string(name.begin(), name.end()), bytes});
        }
        EXPECT_TRUE(writeZipArchive(archive_, entries));
        store_ = storage::createLocalStorage(root_.driver(), L"ImageTest", archive_, {}, L"imgtest");
        for (const auto& [name, bytes] : userFiles) {
            EXPECT_TRUE(storage::localStoreWrite(*store_, bytes, L"gui/img", name))
                << std::string(name.begin(), name.end());
        }
    }

    [[nodiscard]] const std::shared_ptr<storage::LocalStorage>& store() const noexcept { return store_; }
    [[nodiscard]] std::wstring userFolder() const { return root_.userFolder(L"ImageTest"); }

private:
    storetest::StoreRoot root_;
    TempFolder folder_;
    std::wstring archive_ = folder_ / L"images.zip";
    std::shared_ptr<storage::LocalStorage> store_;
};

// The image coordinator's part: while its box paints, its action draws the
// images the function names (name, suffix, place), and keeps what
// showImage answered.
class DrawingCoordinator final : public gui::framework::Coordinator {
public:
    struct Draw {
        std::wstring name;
        std::wstring suffix;
        int x = 0;
        int y = 0;
    };
    explicit DrawingCoordinator(std::function<std::vector<Draw>()> draws)
        : Coordinator(L"image", nullptr, nullptr, nullptr), draws_(std::move(draws))
    {
    }
    void onValueChanged() override {}
    void onAction() override
    {
        if (auto drawn = box.lock()) {
            for (const Draw& draw : draws_()) {
                shown.push_back(drawn->showImage(draw.name, draw.suffix, draw.x, draw.y));
            }
        }
    }
    void update() override {}
    std::wstring className() const override { return L"DrawingCoordinator"; }

    std::weak_ptr<gui::controls::ImageBoxComponent> box;
    std::vector<bool> shown;

private:
    std::function<std::vector<Draw>()> draws_;
};

inline std::shared_ptr<DrawingCoordinator> makeDrawingCoordinator(std::vector<DrawingCoordinator::Draw> draws)
{
    return gui::controls::makeSharedOrThrow(new DrawingCoordinator([draws] { return draws; }));
}

}  // namespace testing_support
