#include "app/maintenance/PrivilegedHelperInstaller.h"

#include <gtest/gtest.h>

namespace {

TEST(PrivilegedHelperInstallerTest, pkexecOutcomesBecomeTheAuthorisationCodes)
{
    struct Case {
        int status;
        const char* standardError;
        std::optional<int> code;
    };
    for (const auto& c : {
             Case{0, "", std::nullopt},
             Case{126, "", app::kAuthorizationCanceled},
             Case{127, "Error executing command as another user: Not authorized\n",
                  app::kAuthorizationDenied},
             Case{127, "Error executing command as another user: No authentication agent found.\n",
                  app::kAuthorizationInteractionNotAllowed},
             Case{4, "com.corvananet.PrivilegedHelper: the helper could not be copied\n", 4},
         }) {
        const auto outcome = app::PkexecAuthoriser::outcome(c.status, c.standardError);
        EXPECT_EQ(outcome ? std::optional<int>(outcome->code) : std::nullopt, c.code)
            << c.status << c.standardError;
    }
}

TEST(PrivilegedHelperInstallerTest, withoutPkexecNobodyCanBeAsked)
{
    app::PkexecAuthoriser authoriser("/nonexistent/pkexec");
    const auto outcome = authoriser.runAsAdministrator({"/bin/true"}, "To share audio from your computer");
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->code, app::kAuthorizationInteractionNotAllowed);
}

} // namespace
