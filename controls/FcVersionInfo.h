#pragma once
// The version resource of a file, read into the ten strings the program shows
// and compares (company, description, file version, ... comments).
#include "framework/Component.h"

#include <optional>
#include <string>
#include <vector>

namespace corvale {

struct TVersionInfoData {
    bool HasVersionInfo = false;
    // Ten values in the order of VersionKeys: "Value Not Available" each when
    // the file has no version resource; empty for a value that is missing.
    std::vector<std::string> Values;
};

// The file of the running program.
std::string ProgramFileName();
// Reads the version resource of a file; an empty path reads the program's own.
TVersionInfoData ReadFileVersionInfo(const std::string &path);

// A component that holds the version strings of a file (by default the program).
class TFcVersionInfo : public TComponent {
public:
    explicit TFcVersionInfo(TComponent *AOwner);

    const std::string &FilePath() const { return FFilePath; }
    void SetFilePath(const std::string &value);
    bool HasVersionInfo() const { return FData.HasVersionInfo; }
    const std::vector<std::string> &Values() const { return FData.Values; }
    // One of the ten values; an index outside them gives an empty text.
    std::string GetVersionString(int index) const;
    void ReadVersionInfo();

protected:
    void Loaded() override;

private:
    std::string FFilePath;
    TVersionInfoData FData;
    // The path FData was read from; none before the first reading.
    std::optional<std::string> FDataPath;
};

} // namespace corvale
