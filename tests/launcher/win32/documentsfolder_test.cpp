#include "desktop/launcher/system.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The known folder Documents, not the profile, the desktop or the public documents: in a
// fresh profile it is the folder Documents in the user's profile.
TEST(DocumentsFolder, IsTheProfilesDocuments)
{
    const wchar_t* profile = _wgetenv(L"USERPROFILE");
    ASSERT_NE(profile, nullptr);
    const std::optional<std::filesystem::path> documents = documentsFolder();
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents->lexically_normal(), (std::filesystem::path(profile) / L"Documents").lexically_normal());
}
