#pragma once
// TSet<E>: a small set of the members of an unscoped enumeration whose values
// run from 0 to 31, stored as a bit mask (member k is bit 1 shl k).
#include <cstdint>
#include <initializer_list>

namespace corvale {

template <typename E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E e : members)
            bits_ |= Bit(e);
    }
    static constexpr TSet FromMask(std::uint32_t mask)
    {
        TSet s;
        s.bits_ = mask;
        return s;
    }

    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint32_t Mask() const { return bits_; }
    constexpr TSet &Include(E e)
    {
        bits_ |= Bit(e);
        return *this;
    }
    constexpr TSet &Exclude(E e)
    {
        bits_ &= ~Bit(e);
        return *this;
    }

    friend constexpr TSet operator+(TSet a, TSet b) { return FromMask(a.bits_ | b.bits_); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromMask(a.bits_ & ~b.bits_); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromMask(a.bits_ & b.bits_); }
    friend constexpr bool operator==(TSet a, TSet b) { return a.bits_ == b.bits_; }

private:
    static constexpr std::uint32_t Bit(E e) { return 1u << static_cast<unsigned>(e); }
    std::uint32_t bits_ = 0;
};

} // namespace corvale
