#pragma once
// The program under test, as Windows sees its path: the one this build made
// (the path the build passes as CORVALE_EXE_PATH), or another build of it
// named by the environment variable CORVALE_PROGRAM (the 32-bit release,
// say), so that the tests that start or read the program check that one.
#include <windows.h>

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

inline std::string ProgramPath()
{
    char named[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("CORVALE_PROGRAM", named, MAX_PATH);
    std::string path = WindowsPath(length > 0 && length < MAX_PATH ? named : CORVALE_EXE_PATH);
    // A relative path is relative to the test's working folder.
    if (path.size() > 1 && path[1] != ':') {
        char cwd[MAX_PATH] = {};
        GetCurrentDirectoryA(MAX_PATH, cwd);
        path = std::string(cwd) + "\\" + path;
    }
    return path;
}

} // namespace corvale::test
