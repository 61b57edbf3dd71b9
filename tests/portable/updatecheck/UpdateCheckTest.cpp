// The update check's comparison of version texts.
#include "app/logic/UpdateCheck.h"

#include <gtest/gtest.h>

using namespace corvale;

TEST(UpdateCheck, VersionsCompareAsPlainBytes)
{
    const struct {
        const char *Latest;
        bool Newer;
    } Cases[] = {
        {"2.3.3.0", true}, {"2.3.2.0", false}, {"2.3.1.9", false},
        {"10.0", false}, // "1" sorts before "2"
        {"", false},     // the fetch failed
        {"2.3.2.0a", true}, {"3", true},
    };
    for (const auto &C : Cases)
        EXPECT_EQ(IsNewerVersion(C.Latest, "2.3.2.0"), C.Newer) << C.Latest;
}
