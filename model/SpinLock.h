#pragma once

#include <atomic>

namespace corvale {

// Holds a flag for the life of a scope. The memory pools of events and their
// texts take it for a few instructions at a time, far less than a thread
// switch would cost.
class TSpinLock {
public:
    explicit TSpinLock(std::atomic_flag &Flag) : FFlag(Flag)
    {
        while (FFlag.test_and_set(std::memory_order_acquire))
            ;
    }
    ~TSpinLock() { FFlag.clear(std::memory_order_release); }
    TSpinLock(const TSpinLock &) = delete;
    TSpinLock &operator=(const TSpinLock &) = delete;

private:
    std::atomic_flag &FFlag;
};

} // namespace corvale
