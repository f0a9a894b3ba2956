#pragma once
// Growable arrays of bytes or 16-bit characters that carry the pair of
// functions their memory comes from and goes back to, so that code which does
// not share this module's heap can fill a buffer and this module can free it
// (and the other way round).
//
// The buffer owns its memory and is move-only; it releases the memory through
// its own release function. Growth keeps the elements in use and always leaves
// room for one element more than asked, for a terminator.

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

namespace storage {

// The standard allocation exception, with the text the callers report.
class BufferAllocationError : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad_alloc"; }
};

template <typename Element>
class ByteBuffer {
    static_assert(std::is_trivially_copyable_v<Element> && (sizeof(Element) == 1 || sizeof(Element) == 2),
                  "a buffer holds bytes or 16-bit characters");

public:
    // Memory for `count` elements, or null (always for a count of 0).
    using AllocateFn = Element* (*)(std::uint32_t count);
    // Frees what the matching AllocateFn gave; never given null. Without one
    // the buffer never frees its memory (someone else owns it).
    using ReleaseFn = void (*)(Element* data);

    // The pair used unless a caller brings its own: this module's heap.
    static Element* heapAllocate(std::uint32_t count) noexcept
    {
        if (count == 0 || count > std::numeric_limits<std::size_t>::max() / sizeof(Element)) {
            return nullptr;
        }
        return new (std::nothrow) Element[count];
    }
    static void heapRelease(Element* data) noexcept { delete[] data; }

    ByteBuffer() noexcept = default;
    ByteBuffer(AllocateFn allocate, ReleaseFn release) noexcept : allocate_(allocate), release_(release) {}

    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;

    // The source keeps its functions and is left empty.
    ByteBuffer(ByteBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)), allocate_(other.allocate_), release_(other.release_)
    {
    }
    ByteBuffer& operator=(ByteBuffer&& other) noexcept
    {
        if (this != &other) {
            clear();
            data_ = std::exchange(other.data_, nullptr);
            size_ = std::exchange(other.size_, 0);
            capacity_ = std::exchange(other.capacity_, 0);
            allocate_ = other.allocate_;
            release_ = other.release_;
        }
        return *this;
    }

    virtual ~ByteBuffer() { clear(); }

    [[nodiscard]] Element* data() noexcept { return data_; }
    [[nodiscard]] const Element* data() const noexcept { return data_; }
    [[nodiscard]] std::uint32_t size() const noexcept { return size_; }
    [[nodiscard]] std::uint32_t capacity() const noexcept { return capacity_; }
    [[nodiscard]] bool empty() const noexcept { return size_ == 0; }
    [[nodiscard]] AllocateFn allocateFunction() const noexcept { return allocate_; }
    [[nodiscard]] ReleaseFn releaseFunction() const noexcept { return release_; }

    // Room for n elements and one more; the size and the elements in use stay.
    // Throws BufferAllocationError when the memory cannot be had, the buffer
    // then unchanged.
    void reserve(std::uint32_t n)
    {
        if (n == std::numeric_limits<std::uint32_t>::max()) {
            throw BufferAllocationError();  // n + 1 elements cannot be counted
        }
        const std::uint32_t needed = n + 1;
        if (capacity_ >= needed) {
            return;
        }
        Element* memory = allocate_ ? allocate_(needed) : nullptr;
        if (!memory) {
            throw BufferAllocationError();
        }
        if (capacity_ > 0) {
            if (size_ > 0) {
                std::memcpy(memory, data_, std::size_t{size_} * sizeof(Element));
            }
            if (release_) {
                release_(data_);
            }
        }
        data_ = memory;
        capacity_ = needed;
    }

    // Makes n elements in use; elements added are not initialised.
    void resize(std::uint32_t n)
    {
        reserve(n);
        size_ = n;
    }

    // Takes the first n elements as in use, after they were written into
    // data() directly; never allocates, so n is cut to the capacity.
    void setSize(std::uint32_t n) noexcept { size_ = n < capacity_ ? n : capacity_; }

    // The buffer then holds a copy of the count elements at source, which
    // must not lie inside this buffer.
    void assign(const Element* source, std::uint32_t count)
    {
        reserve(count);
        if (count > 0) {
            std::memcpy(data_, source, std::size_t{count} * sizeof(Element));
        }
        size_ = count;
    }

    // Adds a copy of the count elements at source (not inside this buffer).
    void append(const Element* source, std::uint32_t count)
    {
        if (count > std::numeric_limits<std::uint32_t>::max() - size_) {
            throw BufferAllocationError();
        }
        reserve(size_ + count);
        if (count > 0) {
            std::memcpy(data_ + size_, source, std::size_t{count} * sizeof(Element));
        }
        size_ += count;
    }

    // Gives the memory back: no data, size and capacity 0. The functions stay.
    void clear() noexcept
    {
        if (data_ && release_) {
            release_(data_);
        }
        data_ = nullptr;
        size_ = 0;
        capacity_ = 0;
    }

private:
    Element* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
    AllocateFn allocate_ = &heapAllocate;
    ReleaseFn release_ = &heapRelease;
};

using ByteBuffer8 = ByteBuffer<std::uint8_t>;
using ByteBuffer16 = ByteBuffer<wchar_t>;

static_assert(sizeof(wchar_t) == 2, "wide text is UTF-16");

// A zero-terminated wide text in a 16-bit buffer, the terminator counted in
// the buffer's size: the empty text has size 1. Only a buffer moved from has
// no memory; it reads as the empty text until something is assigned.
class TextBuffer {
public:
    TextBuffer() : TextBuffer(&ByteBuffer16::heapAllocate, &ByteBuffer16::heapRelease) {}
    // Starts with room for one element, holding the terminator.
    TextBuffer(ByteBuffer16::AllocateFn allocate, ByteBuffer16::ReleaseFn release) : buffer_(allocate, release)
    {
        buffer_.reserve(0);
        buffer_.data()[0] = L'\0';
        buffer_.setSize(1);
    }

    // Null counts as the empty text.
    void assign(const wchar_t* text)
    {
        const std::size_t length = text ? std::wcslen(text) : 0;
        if (length >= std::numeric_limits<std::uint32_t>::max()) {
            throw BufferAllocationError();
        }
        const auto count = static_cast<std::uint32_t>(length);
        buffer_.reserve(count);
        if (count > 0) {  // the text may be a part of the one held
            std::memmove(buffer_.data(), text, std::size_t{count} * sizeof(wchar_t));
        }
        buffer_.data()[count] = L'\0';
        buffer_.setSize(count + 1);
    }
    void clear() { assign(nullptr); }

    // Room for a text of n characters and its terminator, for functions that
    // write into data(); the text held is kept.
    void reserve(std::uint32_t n) { buffer_.reserve(n); }
    [[nodiscard]] wchar_t* data() noexcept { return buffer_.data(); }

    // Takes the first `length` characters written into data() as the text
    // and terminates it; a length beyond the room reserved is cut to it.
    void setLength(std::uint32_t length) noexcept
    {
        if (buffer_.capacity() == 0) {
            return;
        }
        if (length >= buffer_.capacity()) {
            length = buffer_.capacity() - 1;
        }
        buffer_.data()[length] = L'\0';
        buffer_.setSize(length + 1);
    }

    [[nodiscard]] const wchar_t* c_str() const noexcept { return buffer_.data() ? buffer_.data() : L""; }
    [[nodiscard]] std::uint32_t length() const noexcept { return buffer_.size() > 0 ? buffer_.size() - 1 : 0; }
    [[nodiscard]] bool empty() const noexcept { return buffer_.size() <= 1; }
    [[nodiscard]] const ByteBuffer16& buffer() const noexcept { return buffer_; }

private:
    ByteBuffer16 buffer_;
};

}  // namespace storage
