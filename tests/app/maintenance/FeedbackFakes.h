/*
 * Stands in for the feedback manager so that survey tests can drive it by hand. A test writes to
 * the stored properties, the code under test sees the same objects as read-only properties through
 * the protocol, and its answers and dismissals are recorded for the test to compare.
 */
#pragma once

#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/FeedbackManager.h"

#include <memory>
#include <vector>

namespace maintenancetest {

// A feedback manager whose state a test sets, keeping every answer and dismissal; an answer ends the
// survey as the meeting core's does.
class FakeFeedbackManager final : public clientcore::FeedbackManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<clientcore::FeedbackState>> state() const override
    {
        return stateValue;
    }
    std::shared_ptr<const talvo::Property<bool>> askTNPS() const override { return askTNPSValue; }
    std::shared_ptr<const talvo::Property<std::optional<std::map<std::string, std::string>>>>
    tnpsQuestion() const override
    {
        return question;
    }
    // The answer is recorded before the state changes, so an observer of the state already finds
    // it. The state passes through answered on its way to none, and observers can react to both
    // steps.
    void answer(int score, bool isTNPS, const std::string& comment, bool submitted) override
    {
        answers.push_back({score, isTNPS, comment, submitted});
        stateValue->setValue(clientcore::FeedbackState::answered);
        stateValue->setValue(clientcore::FeedbackState::none);
    }
    // Goes straight to none without passing through answered, which lets a withdrawn survey be
    // told from an answered one.
    void dismiss() override
    {
        ++dismissals;
        stateValue->setValue(clientcore::FeedbackState::none);
    }

    std::shared_ptr<talvo::StoredProperty<clientcore::FeedbackState>> stateValue =
        std::make_shared<talvo::StoredProperty<clientcore::FeedbackState>>(clientcore::FeedbackState::none);
    std::shared_ptr<talvo::StoredProperty<bool>> askTNPSValue =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::map<std::string, std::string>>>> question =
        std::make_shared<talvo::StoredProperty<std::optional<std::map<std::string, std::string>>>>(
            std::nullopt);
    std::vector<clientcore::FeedbackAnswer> answers;
    int dismissals = 0;
};

// The factory captures the shared pointer, so it hands out the test's own fake each time and keeps
// it alive as long as the container holds the factory.
inline std::shared_ptr<basecore::Container> containerWith(const std::shared_ptr<FakeFeedbackManager>& manager)
{
    auto container = basecore::Container::create();
    container->registerService<clientcore::FeedbackManagerProtocol>([manager](auto&) { return manager; });
    return container;
}

} // namespace maintenancetest
