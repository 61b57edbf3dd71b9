// The start-up benchmark's phase record: what it keeps and what it writes
// for the probe to read.
#include "platform/StartupTrace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace corvale;

namespace {

// Feeds marks to a TStartupTrace, writes it out and reads the file back to check the lines, their
// order and the result of Write. The path is built from a function's address, so it stays the same
// within one run of the program; the tests that create the file therefore remove it at the end.
std::string TraceFile()
{
    return (std::filesystem::temp_directory_path() /
            ("corvale-trace-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(&TraceFile)) + ".txt"))
        .string();
}

// A file that cannot be opened reads as an empty string, so a missing trace shows up as a failed
// comparison.
std::string ReadAll(const std::string &File)
{
    std::ifstream in(File);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(StartupTrace, WritesTheFirstMarkOfEachNameInOrder)
{
    const std::string file = TraceFile();
    {
        TStartupTrace trace(file);
        trace.Mark("entry", 100);
        trace.Mark("window", 250);
        // A phase passed again (a second paint) keeps its first time.
        trace.Mark("entry", 900);
        trace.Mark("painted", 1000);
        ASSERT_TRUE(trace.Write());
    }
    EXPECT_EQ(ReadAll(file), "100 entry\n250 window\n1000 painted\n");
    std::filesystem::remove(file);
}

TEST(StartupTrace, AFullRecordDropsLaterMarks)
{
    // The record keeps the names by pointer: they outlive it here.
    std::vector<std::string> names;
    // Five names more than the record can hold, all different so that none is dropped as a repeat.
    for (std::size_t i = 0; i < TStartupTrace::Capacity + 5; ++i)
        names.push_back("phase" + std::to_string(i));
    const std::string file = TraceFile();
    TStartupTrace trace(file);
    for (std::size_t i = 0; i < names.size(); ++i)
        trace.Mark(names[i].c_str(), static_cast<std::int64_t>(i));
    ASSERT_TRUE(trace.Write());
    std::istringstream lines(ReadAll(file));
    std::vector<std::string> written;
    for (std::string line; std::getline(lines, line);)
        written.push_back(line);
    ASSERT_EQ(written.size(), TStartupTrace::Capacity);
    // Marks count from 0, so the last one kept is Capacity - 1; this shows that the late marks are
    // lost, not the early ones.
    const std::size_t last = TStartupTrace::Capacity - 1;
    EXPECT_EQ(written.back(), std::to_string(last) + " phase" + std::to_string(last));
    std::filesystem::remove(file);
}

TEST(StartupTrace, WithoutAFileNothingIsKeptOrWritten)
{
    TStartupTrace trace("");
    EXPECT_FALSE(trace.On());
    trace.Mark("entry", 1);
    // With tracing off there is nothing to do, and that counts as success.
    EXPECT_TRUE(trace.Write());
}

TEST(StartupTrace, AnUnwritableFileIsReported)
{
    // The folder does not exist and Write does not create it.
    TStartupTrace trace((std::filesystem::temp_directory_path() / "no-such-folder" / "trace.txt").string());
    trace.Mark("entry", 1);
    EXPECT_FALSE(trace.Write());
}
