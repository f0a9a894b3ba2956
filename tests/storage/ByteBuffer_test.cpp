/*
 * Checks how ByteBuffer allocates, grows, moves and releases its block, and how TextBuffer keeps a
 * terminated wide text on top of it. The fixture tests hand their buffers the allocate and release
 * functions of CountingHeap, which log the requested counts and the released pointers. That log is
 * static, one per element type, so it outlives a single buffer and has to be reset between tests.
 * The rule behind the expected counts is that room for n elements is requested as n + 1.
 */
#include "storage/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace storage;

namespace {

// An allocation pair that records its calls and can be made to fail; it
// stands for a heap the buffer's user does not share.
template <typename Element>
struct CountingHeap {
    static inline std::vector<std::uint32_t> allocations;
    static inline std::vector<Element*> releases;
    static inline bool failing = false;

    static Element* allocate(std::uint32_t count)
    {
        // Logged before the failure check, so a refused request shows up in allocations too.
        allocations.push_back(count);
        return failing ? nullptr : ByteBuffer<Element>::heapAllocate(count);
    }
    static void release(Element* data)
    {
        releases.push_back(data);
        ByteBuffer<Element>::heapRelease(data);
    }
    static void reset()
    {
        allocations.clear();
        releases.clear();
        failing = false;
    }
};

using Heap8 = CountingHeap<std::uint8_t>;
using Heap16 = CountingHeap<wchar_t>;

// Resets both heaps before and after a test, including the failing flag. The buffers are locals of
// the test body, so their destructors have already logged their releases when TearDown clears the
// logs.
class ByteBufferWithHeap : public testing::Test {
protected:
    void SetUp() override
    {
        Heap8::reset();
        Heap16::reset();
    }
    void TearDown() override
    {
        Heap8::reset();
        Heap16::reset();
    }

    static ByteBuffer8 counted() { return ByteBuffer8(&Heap8::allocate, &Heap8::release); }
};

std::string contents(const ByteBuffer8& buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer.data()), buffer.size());
}

}  // namespace

TEST_F(ByteBufferWithHeap, ReserveLeavesRoomForOneMore)
{
    ByteBuffer8 buffer = counted();
    EXPECT_EQ(buffer.data(), nullptr);
    EXPECT_EQ(buffer.capacity(), 0u);

    buffer.reserve(4);  // first reserve: nothing to copy or release
    EXPECT_EQ(Heap8::allocations, std::vector<std::uint32_t>{5});
    EXPECT_TRUE(Heap8::releases.empty());
    EXPECT_EQ(buffer.capacity(), 5u);
    EXPECT_EQ(buffer.size(), 0u);

    buffer.reserve(4);  // room already there
    buffer.reserve(2);
    EXPECT_EQ(Heap8::allocations.size(), 1u);
    EXPECT_EQ(buffer.capacity(), 5u);
}

TEST_F(ByteBufferWithHeap, GrowthKeepsTheBytesInUseAndReleasesTheOldBlock)
{
    ByteBuffer8 buffer = counted();
    buffer.assign(reinterpret_cast<const std::uint8_t*>("abc"), 3);
    std::uint8_t* first = buffer.data();

    buffer.reserve(100);
    EXPECT_EQ(Heap8::allocations, (std::vector<std::uint32_t>{4, 101}));
    EXPECT_EQ(Heap8::releases, std::vector<std::uint8_t*>{first});
    EXPECT_EQ(buffer.capacity(), 101u);
    EXPECT_EQ(contents(buffer), "abc");

    // 3 + 4 bytes plus the spare one make 8, well within 101, so the append allocates nothing.
    buffer.append(reinterpret_cast<const std::uint8_t*>("defg"), 4);
    EXPECT_EQ(contents(buffer), "abcdefg");
    EXPECT_EQ(Heap8::allocations.size(), 2u);
}

TEST_F(ByteBufferWithHeap, FailedAllocationThrowsAndChangesNothing)
{
    ByteBuffer8 buffer = counted();
    buffer.assign(reinterpret_cast<const std::uint8_t*>("ab"), 2);
    std::uint8_t* before = buffer.data();

    // Set after assign, which needs a working heap: its block of 3 is what must survive the failed
    // reserve.
    Heap8::failing = true;
    try {
        buffer.reserve(10);
        FAIL() << "no exception";
    } catch (const std::bad_alloc& error) {
        EXPECT_STREQ(error.what(), "bad_alloc");
    }
    EXPECT_EQ(buffer.data(), before);
    EXPECT_EQ(buffer.capacity(), 3u);
    EXPECT_EQ(contents(buffer), "ab");
    EXPECT_TRUE(Heap8::releases.empty());

    // A null allocate function counts as a failed allocation.
    ByteBuffer8 noAllocator(nullptr, &Heap8::release);
    EXPECT_THROW(noAllocator.reserve(1), std::bad_alloc);
}

TEST_F(ByteBufferWithHeap, CountsThatWouldWrapAreRefused)
{
    ByteBuffer8 buffer = counted();
    // n + 1 would be 0 and look like room already there.
    EXPECT_THROW(buffer.reserve(0xFFFFFFFFu), std::bad_alloc);
    EXPECT_THROW(buffer.resize(0xFFFFFFFFu), std::bad_alloc);
    EXPECT_TRUE(Heap8::allocations.empty());
    EXPECT_EQ(buffer.capacity(), 0u);

    buffer.assign(reinterpret_cast<const std::uint8_t*>("ab"), 2);
    // One byte is all there is to read, so both appends have to be refused before copying. With 2
    // bytes in use, 2 + 0xFFFFFFFE is 0 in 32 bits, while 2 + 0xFFFFFFFD is 0xFFFFFFFF and wraps
    // only with the extra element.
    const std::uint8_t byte = 0;
    EXPECT_THROW(buffer.append(&byte, 0xFFFFFFFEu), std::bad_alloc);  // size + count wraps
    EXPECT_THROW(buffer.append(&byte, 0xFFFFFFFDu), std::bad_alloc);  // size + count + 1 wraps
    EXPECT_EQ(contents(buffer), "ab");
    EXPECT_EQ(Heap8::allocations.size(), 1u);
}

TEST_F(ByteBufferWithHeap, ReleasesThroughItsOwnFunctionOnce)
{
    std::uint8_t* data = nullptr;
    {
        ByteBuffer8 buffer = counted();
        buffer.reserve(8);
        data = buffer.data();

        ByteBuffer8 moved(std::move(buffer));
        EXPECT_EQ(moved.data(), data);
        EXPECT_EQ(moved.capacity(), 9u);
        EXPECT_EQ(buffer.data(), nullptr);
        EXPECT_EQ(buffer.capacity(), 0u);

        ByteBuffer8 target = counted();
        target.reserve(1);
        std::uint8_t* replaced = target.data();
        // Move assignment releases the block target already owns and takes over the other pointer
        // unchanged.
        target = std::move(moved);
        EXPECT_EQ(Heap8::releases, std::vector<std::uint8_t*>{replaced});
        EXPECT_EQ(target.data(), data);
    }
    // Only the moved block is left, released by its last owner; the emptied
    // buffers release nothing.
    EXPECT_EQ(Heap8::releases.size(), 2u);
    EXPECT_EQ(Heap8::releases.back(), data);

    Heap8::reset();
    {
        ByteBuffer8 buffer = counted();
        buffer.reserve(3);
        // clear gives the block back at once instead of keeping it for reuse; the destructor then
        // finds nothing to release, so the count stays at 1.
        buffer.clear();
        EXPECT_EQ(buffer.data(), nullptr);
        EXPECT_EQ(buffer.capacity(), 0u);
        EXPECT_EQ(Heap8::releases.size(), 1u);
    }
    EXPECT_EQ(Heap8::releases.size(), 1u);
}

TEST(ByteBufferHeap, StandardPair)
{
    EXPECT_EQ(ByteBuffer8::heapAllocate(0), nullptr);
    ByteBuffer8 buffer;
    EXPECT_EQ(buffer.allocateFunction(), &ByteBuffer8::heapAllocate);
    buffer.assign(reinterpret_cast<const std::uint8_t*>("xyz"), 3);
    EXPECT_EQ(std::memcmp(buffer.data(), "xyz", 3), 0);
    EXPECT_EQ(buffer.capacity(), 4u);
}

TEST_F(ByteBufferWithHeap, SixteenBitBuffersCountElements)
{
    ByteBuffer16 buffer(&Heap16::allocate, &Heap16::release);
    // Counts are elements, not bytes: 3 + 1 and then 10 + 1.
    buffer.assign(L"abc", 3);
    buffer.reserve(10);
    EXPECT_EQ(Heap16::allocations, (std::vector<std::uint32_t>{4, 11}));
    EXPECT_EQ(std::wstring(buffer.data(), buffer.size()), L"abc");
}

TEST_F(ByteBufferWithHeap, TextBufferAlwaysHoldsATerminatedText)
{
    // Even the empty text owns one element for its terminator, allocated by the constructor, so
    // size() is length() + 1.
    TextBuffer text(&Heap16::allocate, &Heap16::release);
    EXPECT_EQ(Heap16::allocations, std::vector<std::uint32_t>{1});
    EXPECT_EQ(text.buffer().size(), 1u);
    EXPECT_EQ(text.buffer().capacity(), 1u);
    EXPECT_STREQ(text.c_str(), L"");
    EXPECT_TRUE(text.empty());

    text.assign(L"printer");
    EXPECT_STREQ(text.c_str(), L"printer");
    EXPECT_EQ(text.length(), 7u);
    EXPECT_EQ(text.buffer().size(), 8u);
    EXPECT_EQ(text.buffer().capacity(), 8u);  // reserve(7): the text and its terminator

    // The source starts inside the buffer being overwritten, at index 3 of "printer", so the copy
    // has to cope with overlap.
    text.assign(text.c_str() + 3);  // a part of itself
    EXPECT_STREQ(text.c_str(), L"nter");
    text.assign(nullptr);
    EXPECT_STREQ(text.c_str(), L"");
    EXPECT_EQ(text.buffer().size(), 1u);

    // Filled in place, as a system call would.
    text.reserve(5);
    std::wcscpy(text.data(), L"abcde");
    // Writing through data() does not change the recorded size, so the length has to be told
    // afterwards.
    text.setLength(5);
    EXPECT_STREQ(text.c_str(), L"abcde");
    text.setLength(100);  // cut to the room there is
    EXPECT_EQ(text.length(), text.buffer().capacity() - 1);
    EXPECT_EQ(text.c_str()[text.length()], L'\0');

    // The source of a move must remain a usable empty text: c_str() still gives a terminated
    // string and assign can fill it again.
    TextBuffer moved(std::move(text));
    EXPECT_STREQ(text.c_str(), L"");
    EXPECT_EQ(text.length(), 0u);
    text.assign(L"again");
    EXPECT_STREQ(text.c_str(), L"again");
}
