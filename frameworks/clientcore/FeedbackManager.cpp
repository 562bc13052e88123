/*
 * Runs the after-meeting survey from lookup to answer or dismissal. `_generation` ties the delayed
 * step to showing to the survey that scheduled it: each meeting end, answer and dismissal raises
 * it, which voids a step still waiting.
 */
#include "frameworks/clientcore/FeedbackManager.h"

#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Log.h"

namespace clientcore {

FeedbackManager::FeedbackManager(std::weak_ptr<simservice::SimService> service)
    : _service(std::move(service))
{
    // A function-local static, so the class is registered once however many managers are made.
    static const bool reflected =
        foundation::reflectClass("FeedbackManager", foundation::StoredProperties<FeedbackManager>()
                                                        .add("meetingID", &FeedbackManager::_meetingID)
                                                        .add("generation", &FeedbackManager::_generation)
                                                        .add("state", &FeedbackManager::_state)
                                                        .add("askTNPS", &FeedbackManager::_askTNPS)
                                                        .add("question", &FeedbackManager::_question));
    (void)reflected;
}

void FeedbackManager::meetingEnded(const std::string& meetingID)
{
    auto service = _service.lock();
    // A service that is already gone is treated like a meeting without a survey.
    auto survey = service ? service->surveyAfter(meetingID) : std::nullopt;
    // Raised before the early return, so even a meeting without a survey voids the previous one's
    // waiting step.
    ++_generation;
    if (!survey) {
        LOG_INFO("Feedback: meeting {} asks no survey", meetingID);
        _state->setValue(FeedbackState::none);
        return;
    }
    _meetingID = meetingID;
    _askTNPS->setValue(survey->score);
    _question->setValue(survey->question);
    // Set after the kind and the question, so an observer that reacts to `pending` reads the new
    // survey's values.
    _state->setValue(FeedbackState::pending);
    LOG_INFO("Feedback: the {} survey of meeting {} is due", survey->score ? "score" : "star", meetingID);
    // The survey shows once the service has handed it over.
    std::weak_ptr<FeedbackManager> weakSelf = weak_from_this();
    // If this captures 1 and a dismissal raises the count to 2, the step does nothing. The weak
    // pointer keeps it from prolonging the manager's life.
    service->answerLater([weakSelf, generation = _generation](simservice::SimService&) {
        auto self = weakSelf.lock();
        if (self && self->_generation == generation && self->_state->value() == FeedbackState::pending)
            self->_state->setValue(FeedbackState::showing);
    });
}

void FeedbackManager::answer(int score, bool isTNPS, const std::string& comment, bool submitted)
{
    if (_state->value() == FeedbackState::none) {
        LOG_WARNING("Feedback: an answer without a survey is ignored");
        return;
    }
    // Kept locally first, so `lastAnswer()` has it even when the service is gone.
    _lastAnswer = FeedbackAnswer{score, isTNPS, comment, submitted};
    if (auto service = _service.lock())
        service->recordFeedback({_meetingID, score, isTNPS, comment, submitted});
    ++_generation;
    // Observers get `answered` before `none`, which tells an answered survey from a dismissed one.
    _state->setValue(FeedbackState::answered);
    _state->setValue(FeedbackState::none);
}

void FeedbackManager::dismiss()
{
    ++_generation;
    _state->setValue(FeedbackState::none);
}

} // namespace clientcore
