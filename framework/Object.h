#pragma once
// The root of every class of the layer, and the event slots that controls and
// components carry. An event is a plain member assigned once; windows bind it
// to one of their own member functions with Method(this, &TfmX::Handler), so a
// misspelt handler name fails to compile.
#include <functional>
#include <utility>

namespace corvale {

class TObject {
public:
    TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;
    virtual ~TObject() = default;
};

template <class Signature> using TEvent = std::function<Signature>;

using TNotifyEvent = TEvent<void(TObject *Sender)>;

// Binds an event slot to a member function of an object.
template <class T, class Owner, class R, class... Args>
std::function<R(Args...)> Method(T *object, R (Owner::*method)(Args...))
{
    Owner *target = object;
    return [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
}

// Calls an event when it is assigned; the one route by which handlers run.
template <class Signature, class... Args> void Fire(const TEvent<Signature> &event, Args &&...args)
{
    if (event)
        event(std::forward<Args>(args)...);
}

} // namespace corvale
