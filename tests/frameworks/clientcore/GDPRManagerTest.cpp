#include "frameworks/clientcore/GDPRManager.h"
#include "frameworks/api/GDPRService.h"

#include <gtest/gtest.h>

using namespace clientcore;

namespace {
class FakeGDPRService final : public api::GDPRServiceProtocol {
public:
    void logConsent(api::EmptySuccessHandler onSucceed, api::FailureHandler onFail) override
    {
        ++calls;
        if (fail)
            onFail(api::QACError{});
        else
            onSucceed();
    }
    void hasUserReviewedEmailMarketingPreferences(api::SuccessHandler<bool> onSucceed,
                                                  api::FailureHandler) override
    {
        onSucceed(true);
    }
    bool fail = false;
    int calls = 0;
};
} // namespace

TEST(GDPRManager, ConsentReachesTheServiceAndExactlyOneHandlerRuns)
{
    auto service = std::make_shared<FakeGDPRService>();
    GDPRManager manager(service);
    int succeeded = 0, failed = 0;
    manager.logConsent([&] { ++succeeded; }, [&] { ++failed; });
    service->fail = true;
    manager.logConsent([&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(service->calls, 2);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_NE(manager.termsOfServiceURL().absoluteString().find("/terms"), std::string::npos);
    EXPECT_NE(manager.privacyPolicyURL().absoluteString().find("/privacy"), std::string::npos);
    EXPECT_NE(manager.termsOfServiceURL(), manager.privacyPolicyURL());
}
