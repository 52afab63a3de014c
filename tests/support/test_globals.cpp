// The program-wide state's fixed texts.

#include <gtest/gtest.h>

#include "support/Globals.h"

using namespace quillon;

TEST(AppVersion, IsTheVersionTheBuildWasConfiguredWith) {
    // The project version with its suffix, as CMake set them for this build.
    EXPECT_EQ(AppVersionText(), QStringLiteral(QUILLON_CMAKE_VERSION_TEXT));
    EXPECT_EQ(Names().versionText, QStringLiteral(QUILLON_CMAKE_VERSION_TEXT));
    EXPECT_EQ(AppVersionText(), QStringLiteral("3.4b"));
}
