#pragma once
// What a long-running process holds of the system: its GDI objects, its USER
// objects (windows, menus, icons and cursors) and its private memory.
//
// Wine answers 0 to GetGuiResources and to the private usage of
// GetProcessMemoryInfo, so the objects are found by walking the handle
// tables: both Wine and Windows accept a handle whose high word is 0 for the
// table entry its low word names, so asking every low word once finds every
// live object of its kind. The private memory is the committed private pages
// of the address space, which is what the private usage counts.
#include <cstddef>
#include <string>

namespace corvale::test {

struct TResourceCounts {
    int Gdi = 0;     // every GDI object of the process, stock objects included
    int Dcs = 0;     // of which device contexts (memory ones included)
    int Bitmaps = 0;
    int Fonts = 0;
    int Brushes = 0;
    int Pens = 0;
    int Regions = 0;
    int Windows = 0; // this thread's windows, children included
    int Menus = 0;
    int Icons = 0;   // icons and cursors
    std::size_t PrivateBytes = 0;

    int User() const { return Windows + Menus + Icons; }
    // "GDI 180 (dc 12 ...), USER 96 (windows 80 ...), private 14.2 MB"
    std::string Text() const;
};

TResourceCounts CountResources();

} // namespace corvale::test
