/*
 * Checks how a hook mode is read from a block of memory, what a hook needs to be created, and how
 * its name and active state behave afterwards.
 */
#include "plugin/StampSheetHook.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace plugin;

TEST(StampSheetHook, ModeComesFromTheWordAtOffsetEight)
{
    struct Case {
        std::uint32_t word;
        std::uint32_t mode;
    };
    // Bit 0 gives mode 2 and wins over bit 3, which gives mode 1: 0x09 has both and yields 2.
    // Other bits do not count, so 0xFFFFFFF6, where both are clear, yields 0.
    for (const Case& c : {Case{0x09, 2}, Case{0x08, 1}, Case{0x00, 0}, Case{0x01, 2}, Case{0x0100, 0},
                          Case{0xFFFFFFF6, 0}, Case{0xFFFFFFFE, 1}}) {
        std::uint8_t block[16]{};
        std::memcpy(block + 8, &c.word, sizeof c.word);
        EXPECT_EQ(hookModeOf(block), c.mode) << std::hex << c.word;
    }
}

TEST(StampSheetHook, NeedsEveryHostWordAndKeepsItsName)
{
    LockRecord lock{};
    int printerWord = 0;
    auto* printer = reinterpret_cast<storage::PrinterHandle*>(&printerWord);
    HMODULE module = GetModuleHandleW(nullptr);
    EXPECT_EQ(createStampSheetHook(nullptr, module, printer, L"h", 0), nullptr);
    EXPECT_EQ(createStampSheetHook(&lock, nullptr, printer, L"h", 0), nullptr);
    EXPECT_EQ(createStampSheetHook(&lock, module, nullptr, L"h", 0), nullptr);

    std::unique_ptr<StampSheetHook> hook(createStampSheetHook(&lock, module, printer, L"overlay", 1));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->getName(), L"overlay");
    // A null name is ignored and the old one stays.
    hook->setName(nullptr);
    EXPECT_EQ(hook->getName(), L"overlay");
    EXPECT_EQ(hook->mode(), 1u);
    EXPECT_FALSE(hook->isInitialized());
    EXPECT_FALSE(hook->isActive());
    hook->setActive();
    EXPECT_TRUE(hook->isActive());
    hook->clearActive();
    EXPECT_FALSE(hook->isActive());
    // Without stores no dialog can be made, whatever its name.
    EXPECT_EQ(hook->createDialog(GetDesktopWindow(), nullptr, L"dialog_stampsheet", false), nullptr);
}
