#pragma once

#include "frameworks/clientcore/Enumerations.h"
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

// The survey becomes due after a meeting (`meetingEnded`), shows when the app asks, and is gone once
// answered or dismissed.
class FeedbackManager final : public FeedbackManagerProtocol {
public:
    std::shared_ptr<const talvo::Property<FeedbackState>> state() const override { return _state; }
    std::shared_ptr<const talvo::Property<bool>> askTNPS() const override { return _askTNPS; }
    std::shared_ptr<const talvo::Property<std::optional<std::map<std::string, std::string>>>>
    tnpsQuestion() const override
    {
        return _question;
    }
    void answer(int score, bool isTNPS, const std::string& comment, bool submitted) override
    {
        if (_state->value() == FeedbackState::none)
            return;
        _lastAnswer = FeedbackAnswer{score, isTNPS, comment, submitted};
        _state->setValue(FeedbackState::answered);
        _state->setValue(FeedbackState::none);
    }
    void dismiss() override { _state->setValue(FeedbackState::none); }

    // Inputs of the meeting core.
    void meetingEnded() { _state->setValue(FeedbackState::pending); }
    void show()
    {
        if (_state->value() == FeedbackState::pending)
            _state->setValue(FeedbackState::showing);
    }
    const std::optional<FeedbackAnswer>& lastAnswer() const { return _lastAnswer; }

private:
    std::shared_ptr<talvo::StoredProperty<FeedbackState>> _state =
        std::make_shared<talvo::StoredProperty<FeedbackState>>(FeedbackState::none);
    std::shared_ptr<talvo::StoredProperty<bool>> _askTNPS =
        std::make_shared<talvo::StoredProperty<bool>>(true);
    std::shared_ptr<talvo::StoredProperty<std::optional<std::map<std::string, std::string>>>> _question =
        std::make_shared<talvo::StoredProperty<std::optional<std::map<std::string, std::string>>>>(
            std::map<std::string, std::string>{
                {"en", "How likely are you to recommend Corvana to a friend or colleague?"}});
    std::optional<FeedbackAnswer> _lastAnswer;
};

} // namespace clientcore
