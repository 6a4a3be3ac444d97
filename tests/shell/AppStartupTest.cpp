#include <shell/AppStartup.h>

#include <gtest/gtest.h>

namespace {

TEST(Application, AboutTextStartsWithNameAndVersion)
{
    EXPECT_TRUE(aboutText().startsWith("<p><b>Kivora Plus ver. 1.3.0 build-071223</b></p>"));
}

} // namespace
