#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/simservice/SimService.h"
#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace clientcore {

struct FeedbackAnswer {
    int score = 0;
    bool isTNPS = false;
    std::string comment;
    bool submitted = false;
    bool operator==(const FeedbackAnswer&) const = default;
};

class FeedbackManagerProtocol {
public:
    virtual ~FeedbackManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<FeedbackState>> state() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> askTNPS() const = 0;
    // The TNPS question by language code ("en" → text); absent when there is none.
    virtual std::shared_ptr<const talvo::Property<std::optional<std::map<std::string, std::string>>>>
    tnpsQuestion() const = 0;
    virtual void answer(int score, bool isTNPS, const std::string& comment, bool submitted) = 0;
    virtual void dismiss() = 0;
};

// The survey the service asks after a meeting. When a meeting the local participant was in ends, the
// manager looks up the survey that follows it: a meeting without one leaves the state `none`; otherwise
// the kind (stars or score) and the question are taken, the state becomes `pending` and, once the
// service has answered, `showing`. An answer goes to the service and ends the survey; so does a
// dismissal, without an answer.
//
// Main thread only.
class FeedbackManager final : public FeedbackManagerProtocol,
                              public std::enable_shared_from_this<FeedbackManager> {
public:
    explicit FeedbackManager(std::weak_ptr<simservice::SimService> service);

    std::shared_ptr<const talvo::Property<FeedbackState>> state() const override { return _state; }
    std::shared_ptr<const talvo::Property<bool>> askTNPS() const override { return _askTNPS; }
    std::shared_ptr<const talvo::Property<std::optional<std::map<std::string, std::string>>>>
    tnpsQuestion() const override
    {
        return _question;
    }
    void answer(int score, bool isTNPS, const std::string& comment, bool submitted) override;
    void dismiss() override;

    // Input of the meeting core: the meeting with this ID has ended for the local participant.
    void meetingEnded(const std::string& meetingID);
    const std::optional<FeedbackAnswer>& lastAnswer() const { return _lastAnswer; }

private:
    std::weak_ptr<simservice::SimService> _service;
    std::string _meetingID;
    int _generation = 0;
    std::shared_ptr<talvo::StoredProperty<FeedbackState>> _state =
        std::make_shared<talvo::StoredProperty<FeedbackState>>(FeedbackState::none);
    std::shared_ptr<talvo::StoredProperty<bool>> _askTNPS =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::map<std::string, std::string>>>> _question =
        std::make_shared<talvo::StoredProperty<std::optional<std::map<std::string, std::string>>>>(
            std::nullopt);
    std::optional<FeedbackAnswer> _lastAnswer;
};

} // namespace clientcore
