#include "desktop/relaunch.h"

#include <gtest/gtest.h>

#include <map>

// A pin starts the launcher beside the program, quoted as a command line, since an
// installation folder has blanks in its name; the Start-menu entries carry the same ID.
TEST(RelaunchProperties, StartTheLauncherBesideTheProgram)
{
    const auto properties = relaunchProperties(L"C:\\Program Files\\Zellora\\zellora.exe");
    const std::map<unsigned long, std::wstring> byNumber(properties.begin(), properties.end());
    EXPECT_EQ(byNumber.at(2), L"\"C:\\Program Files\\Zellora\\zellora-start.exe\"");
    EXPECT_EQ(byNumber.at(3), L"C:\\Program Files\\Zellora\\zellora.exe,-1");
    EXPECT_EQ(byNumber.at(4), L"Zellora");
    EXPECT_EQ(byNumber.at(5), L"de.zellora.Zellora");
    // The ID makes the relaunch properties count: it comes last.
    ASSERT_FALSE(properties.empty());
    EXPECT_EQ(properties.back().first, 5u);
}
