#pragma once
// A growable list that keeps its buffer when cleared, so a reader can refill it without
// allocating. Capacity starts at 32 on the first Add and doubles when full.
#include <utility>
#include <vector>

#include "platform/core/Log.h"

template <class T>
class GameBetterList {
public:
    int size = 0;

    // Reads and writes any slot of the buffer, also past `size` (stale items stay readable).
    // Outside the buffer there is nothing to read: an error is logged and a scratch value is given
    // instead of touching memory that is not ours.
    T& operator[](int i) {
        if (i < 0 || i >= capacity()) return OutOfBuffer(i);
        return buffer_[static_cast<size_t>(i)];
    }
    const T& operator[](int i) const { return const_cast<GameBetterList&>(*this)[i]; }

    void Clear() { size = 0; }
    void Add(T item) {
        if (buffer_.empty() || size == capacity()) AllocateMore();
        buffer_[static_cast<size_t>(size)] = std::move(item);
        ++size;
    }

    int capacity() const { return static_cast<int>(buffer_.size()); }
    bool hasBuffer() const { return !buffer_.empty(); }
    // The items in use, as a vector (for callers that want one).
    std::vector<T> ToVector() const { return std::vector<T>(buffer_.begin(), buffer_.begin() + size); }

private:
    void AllocateMore() {
        int cap = buffer_.empty() ? 32 : std::max(32, capacity() * 2);
        std::vector<T> bigger(static_cast<size_t>(cap));
        for (int i = 0; i < size; ++i)
            bigger[static_cast<size_t>(i)] = std::move(buffer_[static_cast<size_t>(i)]);
        buffer_ = std::move(bigger);
    }
    T& OutOfBuffer(int i) {
        eng::log::Error("GameBetterList -> index {} outside the buffer of {}", i, capacity());
        scratch_ = T{};
        return scratch_;
    }

    std::vector<T> buffer_;  // empty until the first Add
    T scratch_{};
};
