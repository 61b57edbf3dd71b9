#pragma once
// The root of every class of the layer, and the event slots that controls and
// components carry. An event is a plain member assigned once; windows bind it
// to one of their own member functions with Method(this, &TfmX::Handler), so a
// misspelt handler name fails to compile.
//
// One lifetime rule holds for the whole layer: a handler may free the object
// that raised it, any number of frames deep. Whoever raises a handler and has
// more to do with the object afterwards holds a TLifeGuard across the call and
// touches the object again only while the guard says it is alive.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace corvale {

class TObject {
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject()
    {
        if (FLife)
            *FLife = false;
    }

private:
    friend class TLifeGuard;
    // Shared with the guards that watch this object; made on first watch.
    mutable std::shared_ptr<bool> FLife;
};

// Says whether an object still exists. Cheap to copy; an object is watched
// only once somebody takes a guard on it.
class TLifeGuard {
public:
    TLifeGuard() = default;
    explicit TLifeGuard(const TObject *object)
    {
        if (!object)
            return;
        if (!object->FLife)
            object->FLife = std::make_shared<bool>(true);
        FLife = object->FLife;
    }
    bool Alive() const { return FLife && *FLife; }
    explicit operator bool() const { return Alive(); }

private:
    std::shared_ptr<const bool> FLife;
};

// Runs a call that may free `object`; returns whether the object lived through it.
template <class Call> bool Survives(const TObject *object, Call &&call)
{
    TLifeGuard alive(object);
    std::forward<Call>(call)();
    return alive.Alive();
}

// Holds a field of `object` at a value for the length of a call that may free
// the object (also when the call throws), and puts it back if the object
// lived; returns whether it did.
template <class T, class Call> bool SurvivesHolding(const TObject *object, T &field, T during, Call &&call)
{
    TLifeGuard alive(object);
    const T before = field;
    field = during;
    try {
        std::forward<Call>(call)();
    } catch (...) {
        if (alive)
            field = before;
        throw;
    }
    if (alive)
        field = before;
    return alive.Alive();
}

template <class Signature> using TEvent = std::function<Signature>;

using TNotifyEvent = TEvent<void(TObject *Sender)>;

// Binds an event slot to a member function of an object.
template <class T, class Owner, class R, class... Args>
std::function<R(Args...)> Method(T *object, R (Owner::*method)(Args...))
{
    Owner *target = object;
    return [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
}

namespace detail {

template <class... Args> struct TFirstIsObject : std::false_type {
};
template <class First, class... Rest>
struct TFirstIsObject<First, Rest...> : std::is_convertible<std::decay_t<First>, const TObject *> {
};

template <class First, class... Rest> const TObject *FirstObject(const First &first, const Rest &...)
{
    return first;
}

} // namespace detail

// Calls an event when it is assigned; the one route by which handlers run.
// Returns whether the sender (the first argument, when it is an object) lived
// through the handler: false means the handler freed it, and neither the
// sender nor the slot (which went with it) may be touched again.
template <class Signature, class... Args> bool Fire(const TEvent<Signature> &event, Args &&...args)
{
    if (!event)
        return true;
    if constexpr (detail::TFirstIsObject<Args...>::value) {
        const TObject *sender = detail::FirstObject(args...);
        TLifeGuard alive(sender);
        event(std::forward<Args>(args)...);
        return !sender || alive.Alive();
    } else {
        event(std::forward<Args>(args)...);
        return true;
    }
}

} // namespace corvale
