// The document reader on any bytes: it must end, without a fault, either as
// damaged (an empty document) or as a document that saves to bytes which read
// back and save again to the very same bytes.
#include "model/Clock.h"
#include "model/FileSystem.h"
#include "model/FileUnit.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace corvale;

namespace {

std::vector<std::uint8_t> SaveAs(TCVStream &Doc, TMemoryFileSystem &Fs, const char *Name)
{
    Doc.FileName = Name;
    if (!Doc.SaveDocument())
        std::abort();
    return Fs.Get(Name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    static TFixedClock clock(EncodeDate(2026, 12, 12) + 0.5);
    static TScopedClock clockScope(clock);
    TMemoryFileSystem fs;
    TFileSystemScope fsScope(fs);
    fs.Put("in.cvl", std::vector<std::uint8_t>(Data, Data + Size));

    TCVStream doc;
    doc.FileName = "in.cvl";
    if (!doc.ReadDocument()) {
        if (doc.Events->Count() != 0 || doc.Groups->Count() != 0 || doc.UserAccnts->Count() != 0 ||
            doc.HasPassword)
            std::abort();
        return 0;
    }
    // What the windows and the main timer do with the events must not fault.
    for (TCustomEvent *e : *doc.Events) {
        e->GetFrequencyStr();
        e->GetDisplayName();
        e->GetNextDate(Date());
    }
    std::vector<std::uint8_t> once = SaveAs(doc, fs, "once.cvl");
    TCVStream again;
    again.FileName = "once.cvl";
    if (!again.ReadDocument())
        std::abort();
    if (SaveAs(again, fs, "twice.cvl") != once)
        std::abort();
    return 0;
}
