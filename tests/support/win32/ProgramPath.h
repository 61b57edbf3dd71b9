#pragma once
// The program under test, as Windows sees the path the build passes.
#include <string>

namespace corvale::test {

inline std::string WindowsPath(std::string p)
{
    // The build passes a host path; Wine maps the host's root to drive Z:.
    if (!p.empty() && p[0] == '/')
        p = "Z:" + p;
    for (char &c : p)
        if (c == '/')
            c = '\\';
    return p;
}

inline std::string ProgramPath() { return WindowsPath(CORVALE_EXE_PATH); }

} // namespace corvale::test
