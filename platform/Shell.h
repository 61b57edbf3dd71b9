#pragma once
#include "platform/Handles.h"

#include <cstdint>
#include <string>

namespace corvale {

// Show commands passed to the program the shell starts (the system's values).
inline constexpr std::int32_t swHide = 0;
inline constexpr std::int32_t swShowNormal = 1;
inline constexpr std::int32_t swShowMaximized = 3;
inline constexpr std::int32_t swShowDefault = 10;

class IShell {
public:
    virtual ~IShell() = default;
    // Opens File (a document, a program or a link) with Verb ("open"; empty
    // for the file's default action). Returns the system's code: greater than
    // 32 on success, else the error number, which callers show to the user.
    virtual std::intptr_t Execute(TWindowHandle Parent, const std::string &Verb, const std::string &File,
                                  const std::string &Parameters, const std::string &Directory,
                                  std::int32_t ShowCommand) = 0;
};

// The shell's codes of 32 and below are failures.
constexpr bool ShellSucceeded(std::intptr_t Code) { return Code > 32; }

} // namespace corvale
