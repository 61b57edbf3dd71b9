#pragma once
// Caption text rules shared by menus, controls and dialogs: the "&" that marks
// an access key, and counting a character.
#include <string>

namespace corvale {

// The caption without its accelerator marks: "&x" gives "x", "&&" gives "&".
std::string StripAccelerators(const std::string &caption);
// The accelerator character of a caption (0 when it has none).
char AcceleratorChar(const std::string &caption);

int CountChar(char c, const std::string &text);

} // namespace corvale
