#pragma once
// The system's open-file and save-file dialogs, shown modally.
#include "platform/Handles.h"

#include <cstdint>
#include <optional>
#include <string>

namespace corvale {

enum class TFileDialogKind : std::uint8_t { fdOpen, fdSave };

// Options (the system's OFN_ values).
inline constexpr std::uint32_t ofOverwritePrompt = 0x00000002;
inline constexpr std::uint32_t ofNoReadOnlyReturn = 0x00008000;
inline constexpr std::uint32_t ofPathMustExist = 0x00000800;
inline constexpr std::uint32_t ofFileMustExist = 0x00001000;

struct TFileDialogRequest {
    TFileDialogKind Kind = TFileDialogKind::fdOpen;
    TWindowHandle Owner = NoWindow;
    std::string Title; // empty: the system's title
    // Pairs of a description and its patterns, separated by "|":
    // "Corvale files (*.cvl)|*.cvl|All files (*.*)|*.*".
    std::string Filter;
    std::string DefaultExt; // without the dot
    std::string InitialDir;
    std::string FileName; // proposed name
    std::uint32_t Options = 0;
};

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // The chosen file's full name, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> ExecuteFileDialog(const TFileDialogRequest &Request) = 0;
};

} // namespace corvale
