#pragma once
// TStrings: a list of texts, each with an object (an untyped pointer the list
// never owns), as list controls and their callers share them. TStringList
// holds its lines itself, optionally sorted, with a rule for duplicates and
// change notifications. A control's item list derives from TStrings and keeps
// the lines in its window.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace corvale {

// Compares without regard to case (ASCII letters), as the list controls do.
int CompareTextNoCase(const std::string &a, const std::string &b);
bool SameTextNoCase(const std::string &a, const std::string &b);
// Whether `text` begins with `prefix`, without regard to case.
bool StartsWithNoCase(const std::string &text, const std::string &prefix);

class EStringListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int Count() const = 0;
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string &text);
    virtual void *GetObject(int index) const = 0;
    virtual void PutObject(int index, void *object) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int index) = 0;
    // Inserts at an index (a sorted list refuses this).
    virtual void InsertObject(int index, const std::string &text, void *object) = 0;
    // Appends (a sorted list puts it in its place); the index where it went.
    virtual int AddObject(const std::string &text, void *object);
    // The first line equal to `text` (a list compares as it is set to; the
    // plain rule ignores case); -1 when absent.
    virtual int IndexOf(const std::string &text) const;

    int Add(const std::string &text) { return AddObject(text, nullptr); }
    void Insert(int index, const std::string &text) { InsertObject(index, text, nullptr); }
    int IndexOfObject(const void *object) const;
    std::string operator[](int index) const { return Get(index); }
    std::string Strings(int index) const { return Get(index); }
    void *Objects(int index) const { return GetObject(index); }
    // Virtual, so that a list that keeps more beside each line (a check
    // list's states) moves it along however it is reached.
    virtual void Move(int from, int to);
    virtual void Exchange(int a, int b);

    // Takes over another list's lines and objects.
    virtual void Assign(const TStrings &source);
    virtual void AddStrings(const TStrings &source);
    bool Equals(const TStrings &other) const;

    // The lines each followed by CR LF; set from lines ended by CR LF, LF or CR.
    std::string Text() const;
    void SetText(const std::string &text);
    std::vector<std::string> Lines() const;
    void SetLines(const std::vector<std::string> &lines);

    // "Name=Value" lines.
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;
    int IndexOfName(const std::string &name) const;
    std::string Values(const std::string &name) const;
    // Sets a name's value; an empty value removes the line.
    void SetValue(const std::string &name, const std::string &value);

    // Change notifications are held while updates nest, and given once after.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

protected:
    virtual void SetUpdateState(bool) {}
    void CheckIndex(int index, int limit) const;

private:
    int FUpdateCount = 0;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines);
    TStringList(const TStringList &other) : TStrings() { Assign(other); }
    TStringList &operator=(const TStringList &other)
    {
        if (this != &other)
            Assign(other);
        return *this;
    }

    int Count() const override { return static_cast<int>(FItems.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string &text) override;
    void *GetObject(int index) const override;
    void PutObject(int index, void *object) override;
    void Clear() override;
    void Delete(int index) override;
    void InsertObject(int index, const std::string &text, void *object) override;
    int AddObject(const std::string &text, void *object) override;
    int IndexOf(const std::string &text) const override;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates value) { FDuplicates = value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value);
    // Binary search of a sorted list: true when found, `index` where the
    // text is or would go.
    bool Find(const std::string &text, int &index) const;
    void Sort();

    // Before and after every change (once around a BeginUpdate/EndUpdate).
    std::function<void(TStringList &)> OnChanging;
    std::function<void(TStringList &)> OnChange;

protected:
    void SetUpdateState(bool updating) override;

private:
    int Compare(const std::string &a, const std::string &b) const;
    void Changing();
    void Changed();

    std::vector<std::pair<std::string, void *>> FItems;
    bool FSorted = false;
    bool FCaseSensitive = false;
    TDuplicates FDuplicates = dupIgnore;
};

} // namespace corvale
