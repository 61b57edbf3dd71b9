/*
 * Keeps one process-wide record of start-up phases and the time of each. StartupMark stamps a
 * phase and adds it, and WriteStartupTrace dumps the record to a file. Both reach it through
 * ProcessTrace, which reads the environment variable on its first call, so a later change to the
 * variable has no effect.
 */
#include "platform/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace corvale {

void TStartupTrace::Mark(const char *Phase, std::int64_t Nanoseconds)
{
    if (!On() || FCount == FMarks.size())
        return;
    // Compares the text, not the pointers, so equal literals from different units count as one
    // name.
    for (std::size_t i = 0; i < FCount; ++i)
        if (std::strcmp(FMarks[i].Phase, Phase) == 0)
            return;
    FMarks[FCount++] = {Phase, Nanoseconds};
}

bool TStartupTrace::Write() const
{
    if (!On())
        return true;
    std::FILE *file = std::fopen(FFile.c_str(), "w");
    if (!file)
        return false;
    for (std::size_t i = 0; i < FCount; ++i)
        std::fprintf(file, "%lld %s\n", static_cast<long long>(FMarks[i].Nanoseconds), FMarks[i].Phase);
    // The lines are buffered, so a failed write can surface as late as the close.
    return std::fclose(file) == 0;
}

namespace {

TStartupTrace &ProcessTrace()
{
    static TStartupTrace trace([] {
        const char *file = std::getenv("CORVALE_STARTUP_TRACE");
        return std::string(file ? file : "");
    }());
    return trace;
}

} // namespace

void StartupMark(const char *Phase)
{
    TStartupTrace &trace = ProcessTrace();
    if (!trace.On())
        return;
    trace.Mark(Phase, std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count());
}

void WriteStartupTrace() { ProcessTrace().Write(); }

} // namespace corvale
