#pragma once
// A bounded queue between exactly one producer thread and one consumer
// thread, without locks: the audio callback may use it. Storage is sized
// before the two threads start using it and never afterwards.
//
// Memory order: the producer writes the slot, then publishes it with a
// release store of tail_; the consumer's acquire load of tail_ makes the
// slot's contents visible before it reads them. Symmetrically the consumer
// releases the slot with a release store of head_, and the producer's
// acquire load of head_ guarantees the consumer has finished reading a slot
// before it is overwritten. Each index is written by one side only, so the
// side that owns it reads it relaxed.

#include <atomic>
#include <cstddef>
#include <vector>

namespace ms {

template <typename T>
class SpscQueue {
public:
    // Not thread-safe: only while neither side uses the queue.
    void Reserve(size_t capacity)
    {
        if (slots_.size() < capacity + 1) slots_.resize(capacity + 1);
        Clear();
    }
    void Clear()
    {
        head_.store(0, std::memory_order_relaxed);
        tail_.store(0, std::memory_order_relaxed);
    }

    // Producer side. False when the queue is full.
    bool Push(const T& value)
    {
        const size_t tail = tail_.load(std::memory_order_relaxed);
        const size_t next = Next(tail);
        if (next == head_.load(std::memory_order_acquire)) return false;
        slots_[tail] = value;
        tail_.store(next, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the queue is empty.
    bool Pop(T& value)
    {
        const size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        value = slots_[head];
        head_.store(Next(head), std::memory_order_release);
        return true;
    }

private:
    size_t Next(size_t index) const { return index + 1 == slots_.size() ? 0 : index + 1; }

    std::vector<T> slots_;
    std::atomic<size_t> head_{0};
    std::atomic<size_t> tail_{0};
};

}  // namespace ms
