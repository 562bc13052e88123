/*
 * Turns the feedback manager's survey state into values a view can observe, and turns the user's
 * choices back into answers for the manager. A state change sets the visibility or clears the
 * input; the setters store a rating or score, and the change handlers then send it or open the
 * comment box. Models come from `create`, because the handlers and the title are attached only
 * after the constructor has run. Sending an answer hides nothing by itself: the survey goes away
 * when the manager's state leaves `showing`.
 */
#include "app/maintenance/FeedbackSurveyViewModel.h"

#include "app/services/ContainerProvider.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/FeedbackManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/KvoCompatibleProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"

namespace app {

using clientcore::FeedbackState;

// The code is compared exactly, so "en-US" or "EN" matches nothing and gets the default question.
std::string tnpsQuestion(const std::optional<std::map<std::string, std::string>>& questions,
                         const std::optional<std::string>& languageCode)
{
    auto fallback = foundation::localized("Based on your experience in this meeting, how likely are you to "
                                          "recommend Corvana to a friend or colleague?",
                                          "End of meeting survey - TNPS question");
    if (!questions || !languageCode)
        return fallback;
    // A table entry for a language outside this list is never used. A listed language without an
    // entry gets the default, not another language: "de" with a table holding only "en" returns
    // `fallback`.
    for (const char* known : {"es", "de", "fr", "en"}) {
        if (*languageCode != known)
            continue;
        auto found = questions->find(known);
        return found == questions->end() ? fallback : found->second;
    }
    return fallback;
}

std::shared_ptr<FeedbackSurveyViewModel> FeedbackSurveyViewModel::create()
{
    return create(appContainer());
}

std::shared_ptr<FeedbackSurveyViewModel>
FeedbackSurveyViewModel::create(const std::shared_ptr<basecore::Container>& container)
{
    auto manager = container->resolveRequired<clientcore::FeedbackManagerProtocol>();
    // Checked before construction, because the constructor wraps `askTNPS()` and the title below
    // reads the questions.
    foundation::precondition(manager->askTNPS() && manager->tnpsQuestion(),
                             "FeedbackSurveyViewModel: the feedback manager has no survey kind or question");
    // The constructor is private, so `std::make_shared` cannot reach it.
    auto model = std::shared_ptr<FeedbackSurveyViewModel>(new FeedbackSurveyViewModel(std::move(manager)));
    // Has to wait until a shared_ptr owns the model: inside the constructor `weak_from_this` would
    // be empty and every handler would do nothing.
    model->setUpOnChangeHandlers();
    auto questions = model->_feedbackManager->tnpsQuestion();
    // Recomputed from three inputs, and a score wins over the kind of survey. The test is whether
    // a score is present, so a score of 0 also gives "You rated us".
    model->_surveyTitle = talvo::derive(
        model->_tnpsScore, model->_shouldShowTNPS, questions,
        [](const std::optional<int>& score, bool askTNPS,
           const std::optional<std::map<std::string, std::string>>& table) {
            if (score)
                return foundation::localized("You rated us", "End of meeting survey - title after a score");
            if (askTNPS)
                return tnpsQuestion(table, foundation::Locale::current().languageCode());
            return foundation::localized("How would you rate the overall experience of your meeting?",
                                         "End of meeting survey - quality question");
        });
    model->_surveyTitleLabel = talvo::makeKvoCompatible(model->_surveyTitle);
    return model;
}

FeedbackSurveyViewModel::FeedbackSurveyViewModel(
    std::shared_ptr<clientcore::FeedbackManagerProtocol> feedbackManager)
    : _feedbackManager(std::move(feedbackManager))
    , _surveyState(talvo::passThrough(_feedbackManager->state()))
    , _shouldShowTNPS(talvo::passThrough(_feedbackManager->askTNPS()))
{
    // A function-local static, so the class is registered once, when the first model is made.
    static const bool reflected = foundation::reflectClass(
        "FeedbackSurveyViewModel",
        foundation::StoredProperties<FeedbackSurveyViewModel>()
            .add("surveyState", &FeedbackSurveyViewModel::_surveyState)
            .add("surveyVisible", &FeedbackSurveyViewModel::_surveyVisible)
            .add("shouldShowTNPS", &FeedbackSurveyViewModel::_shouldShowTNPS)
            .add("tnpsScore", &FeedbackSurveyViewModel::_tnpsScore)
            .add("meetingRating", &FeedbackSurveyViewModel::_meetingRating)
            .add("hoverMeetingRating", &FeedbackSurveyViewModel::_hoverMeetingRating)
            .add("showFollowUpContainer", &FeedbackSurveyViewModel::_showFollowUpContainer)
            .add("surveyTitle", &FeedbackSurveyViewModel::_surveyTitle)
            .add("surveyTitleLabel", &FeedbackSurveyViewModel::_surveyTitleLabel));
    (void)reflected;
}

void FeedbackSurveyViewModel::setUpOnChangeHandlers()
{
    // Weak, because the handlers hang on properties and a lifetime that the model itself holds; a
    // strong capture could keep the model alive through its own members.
    std::weak_ptr<FeedbackSurveyViewModel> weakSelf = weak_from_this();
    _surveyState->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->surveyStateChanged();
    });
    _meetingRating->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (!self)
            return;
        int rating = self->_meetingRating->value();
        // The reset in `surveyStateChanged` sets 0, which must neither send an answer nor open the
        // comment box.
        if (rating <= 0)
            return;
        // With the box closed, 4 stars are sent at once without a comment. If 2 stars opened it
        // first, a change to 4 keeps it open and the answer waits for submit.
        if (rating >= 4 && !self->_showFollowUpContainer->value())
            self->submitFeedback(std::nullopt);
        else
            self->_showFollowUpContainer->setValue(true);
    });
    _tnpsScore->onChange(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        // Tests presence, not the number: a score of 0 opens the box, the reset to nullopt does
        // not.
        if (self && self->_tnpsScore->value())
            self->_showFollowUpContainer->setValue(true);
    });
}

void FeedbackSurveyViewModel::surveyStateChanged()
{
    switch (_surveyState->value()) {
    case FeedbackState::none:
        // The inputs are cleared before the box and the visibility, so whoever reacts to the
        // survey hiding finds no old rating or score.
        _meetingRating->setValue(0);
        _tnpsScore->setValue(std::nullopt);
        _hoverMeetingRating->setValue(0);
        _showFollowUpContainer->setValue(false);
        _surveyVisible->setValue(false);
        break;
    case FeedbackState::showing:
        _surveyVisible->setValue(true);
        break;
    default:
        // Hides the survey but keeps the rating, score and open box until the state becomes
        // `none`.
        _surveyVisible->setValue(false);
        break;
    }
}

void FeedbackSurveyViewModel::updateMeetingRating(int rating)
{
    _meetingRating->setValue(rating);
}

void FeedbackSurveyViewModel::updateHoverMeetingRatingIfAppropriate(int rating)
{
    // After 3, a 2 or another 3 is ignored and 4 is taken; 0 passes at any time and lets the next
    // star start afresh.
    if (rating != 0 && rating <= _hoverMeetingRating->value())
        return;
    _hoverMeetingRating->setValue(rating);
}

void FeedbackSurveyViewModel::setSelectedTNPSScore(int score)
{
    _tnpsScore->setValue(score);
}

void FeedbackSurveyViewModel::submitFeedback(const std::optional<std::string>& comment)
{
    // No comment and an empty comment reach the manager as the same empty text.
    const std::string text = comment.value_or("");
    if (_shouldShowTNPS->value()) {
        // 0 is a real score, so absence is nullopt here, while for stars 0 itself means that
        // nothing was chosen.
        if (!_tnpsScore->value())
            return;
        _feedbackManager->answer(*_tnpsScore->value(), true, text, true);
        return;
    }
    if (_meetingRating->value() == 0)
        return;
    _feedbackManager->answer(_meetingRating->value(), false, text, true);
}

void FeedbackSurveyViewModel::cancelSendingFeedback()
{
    if (_shouldShowTNPS->value() && _tnpsScore->value())
        _feedbackManager->answer(*_tnpsScore->value(), true, "", false);
    else if (!_shouldShowTNPS->value() && _meetingRating->value() != 0)
        _feedbackManager->answer(_meetingRating->value(), false, "", false);
    // Comes after the answer: if dismissing moves the state to `none`, the rating and score read
    // above are cleared. With nothing chosen, this is the only call made.
    _feedbackManager->dismiss();
}

} // namespace app
