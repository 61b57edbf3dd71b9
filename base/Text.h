#pragma once
// Caption text rules shared by menus, controls and dialogs: the "&" that marks
// an access key, and counting a character.
#include <string>

namespace corvale {

// A caption in three pieces around its accelerator: "&&" yields one "&" in
// whichever piece it falls, only the first single "&" marks a letter, and any
// other single "&" is dropped.
struct TAcceleratorPieces {
    std::string Before;
    std::string Accel; // empty when the caption has no accelerator
    std::string After;
};
TAcceleratorPieces SplitAccelerator(const std::string &caption);

// The caption without its accelerator marks: "&x" gives "x", "&&" gives "&".
std::string StripAccelerators(const std::string &caption);
// The accelerator character of a caption (0 when it has none).
char AcceleratorChar(const std::string &caption);

int CountChar(char c, const std::string &text);

} // namespace corvale
