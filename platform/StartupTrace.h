#pragma once
// Phase marks of the program's start, for the start-up benchmark
// (bench/startup-compare.sh). Off unless the environment variable
// CORVALE_STARTUP_TRACE names a file: then the first mark of each name is
// stamped with the monotonic clock (the clock another process of the same
// build reads, so the benchmark puts the marks on its own time line), and
// WriteStartupTrace writes them to that file, one "<nanoseconds> <name>" line
// each, in the order they were made. Without the variable a mark costs one
// test of a flag.
#include <array>
#include <cstdint>
#include <string>

namespace corvale {

void StartupMark(const char *Phase);

// Writes the marks made so far (once, at the end of the run); nothing when
// tracing is off.
void WriteStartupTrace();

// The record behind them. Names are kept by pointer: pass literals.
class TStartupTrace {
public:
    // An empty file name: off.
    explicit TStartupTrace(std::string File) : FFile(std::move(File)) {}

    bool On() const { return !FFile.empty(); }
    // The first mark of a name counts; a full record drops the rest.
    void Mark(const char *Phase, std::int64_t Nanoseconds);
    // False when the file could not be written.
    bool Write() const;

    static constexpr std::size_t Capacity = 64;

private:
    struct TMark {
        const char *Phase;
        std::int64_t Nanoseconds;
    };
    std::string FFile;
    std::array<TMark, Capacity> FMarks{};
    std::size_t FCount = 0;
};

} // namespace corvale
