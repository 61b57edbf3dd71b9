#pragma once
// TFcIntegerList: a list of 32-bit integers with an optional allowed range
// (only while Min <> Max), an optional ascending order and a rule for repeated
// values. TFcTabStopList is the list of a tabbed list box's stops: every
// change that moves a stop is passed on to its owner.
#include "base/ListError.h"
#include "controls/logic/FrameSettings.h"
#include "framework/logic/Strings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvale {

// A value outside a list's range.
class EOutOfRange : public EListError {
public:
    using EListError::EListError;
};

class TFcIntegerList {
public:
    TFcIntegerList() = default;
    TFcIntegerList(const TFcIntegerList &) = delete;
    TFcIntegerList &operator=(const TFcIntegerList &) = delete;
    virtual ~TFcIntegerList() = default;

    int Count() const { return static_cast<int>(FValues.size()); }
    std::int32_t Items(int index) const;
    const std::vector<std::int32_t> &Values() const { return FValues; }

    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    std::int32_t Min() const { return FMin; }
    // Refused when a value lies below; Max follows when it is smaller.
    void SetMin(std::int32_t value);
    std::int32_t Max() const { return FMax; }
    void SetMax(std::int32_t value);

    // Binary search of the ascending list: true when found; index is where
    // the value is, or where it would go.
    virtual bool Find(std::int32_t value, int &index) const;
    virtual void Put(int index, std::int32_t value);
    virtual void Sort();
    virtual int Add(std::int32_t value);
    virtual void AddIntegers(const TFcIntegerList &list);
    virtual void Clear();
    virtual void Delete(int index);
    virtual void Exchange(int index1, int index2);
    virtual int IndexOf(std::int32_t value) const;
    virtual void Insert(int index, std::int32_t value);
    virtual void InsertItem(int index, std::int32_t value);
    virtual void Move(int curIndex, int newIndex);

    void Assign(const TFcIntegerList &source);
    bool Equals(const TFcIntegerList &other) const { return FValues == other.FValues; }

    // Stored layouts: "Min", "Max" and "Integers".
    void DefineProperties(TFiler &filer);

protected:
    void CheckRange(std::int32_t value) const;
    void CheckIndex(int index) const;

private:
    std::vector<std::int32_t> FValues;
    TDuplicates FDuplicates = dupIgnore;
    std::int32_t FMin = 0;
    std::int32_t FMax = 0;
    bool FSorted = false;
};

class TFcTabStopList : public TFcIntegerList {
public:
    // Changed runs after every Put, Add, Delete and Insert (the owner's
    // ApplyTabStops); none when the list has no owner.
    explicit TFcTabStopList(std::function<void()> changed = {});

    void Put(int index, std::int32_t value) override;
    int Add(std::int32_t value) override;
    void Delete(int index) override;
    void Insert(int index, std::int32_t value) override;

private:
    void Changed();
    std::function<void()> FChanged;
};

} // namespace corvale
