// The single-instance objects: the second start finds the mutex, reads the
// first instance's window back whole, and never overwrites it.
#include "app/InstanceControl.h"

#include <gtest/gtest.h>

#include <system_error>

using namespace corvale;

namespace {

class InstanceControl : public ::testing::Test {
protected:
    void TearDown() override { ReleaseInstanceObjects(); }
};

} // namespace

TEST_F(InstanceControl, SecondStartFindsTheFirstAndItsWindow)
{
    ASSERT_FALSE(IsAlreadyRunning());
    HWND Wnd = CreateWindowExA(0, "STATIC", "first", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(Wnd, nullptr);
    CreateInstanceMap(Wnd);
    EXPECT_EQ(ReadInstanceWindow(), Wnd);

    // A second start (the mutex opened again) sees it running.
    HANDLE Again = CreateMutexA(nullptr, TRUE, InstanceMutexName);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    CloseHandle(Again);

    // The map of a running instance is never overwritten.
    EXPECT_THROW(CreateInstanceMap(nullptr), std::system_error);
    EXPECT_EQ(ReadInstanceWindow(), Wnd);

    ShowWindow(Wnd, SW_MINIMIZE);
    EXPECT_TRUE(ActivatePrevInstance());
    EXPECT_FALSE(IsIconic(Wnd));
    DestroyWindow(Wnd);
}

TEST_F(InstanceControl, NothingToActivateWithoutAMap)
{
    EXPECT_EQ(ReadInstanceWindow(), nullptr);
    EXPECT_FALSE(ActivatePrevInstance());
}

TEST_F(InstanceControl, StoredHandleIsSignExtended)
{
    // A handle value with its 32nd bit set comes back as 64-bit Windows gives it.
    HWND Stored = reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80001234u)));
    CreateInstanceMap(Stored);
    EXPECT_EQ(ReadInstanceWindow(), Stored);
}
