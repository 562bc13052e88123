#pragma once

#include "frameworks/clientcore/Enumerations.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/StoredProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace basecore {
class Container;
}
namespace clientcore {
class FeedbackManagerProtocol;
}
namespace talvo {
class KvoCompatibleProperty;
}

namespace app {

// The state of the survey after a meeting: mirrors the feedback manager's survey state, chooses the
// question, collects the star rating (1 to 5) or the score (0 to 10) and the comment, and hands the
// answer back to the manager. 4 and 5 stars are sent at once; 1 to 3 stars and every score open the
// comment box, whose submit sends the answer. The survey hides only when the manager moves on.
//
// Made by `create`. Main thread only.
class FeedbackSurveyViewModel final : public std::enable_shared_from_this<FeedbackSurveyViewModel> {
public:
    // From the application's container; the feedback manager must be registered.
    static std::shared_ptr<FeedbackSurveyViewModel> create();
    static std::shared_ptr<FeedbackSurveyViewModel>
    create(const std::shared_ptr<basecore::Container>& container);

    std::shared_ptr<const talvo::Property<clientcore::FeedbackState>> surveyState() const
    {
        return _surveyState;
    }
    std::shared_ptr<const talvo::Property<bool>> surveyVisible() const { return _surveyVisible; }
    std::shared_ptr<const talvo::Property<bool>> shouldShowTNPS() const { return _shouldShowTNPS; }
    std::shared_ptr<const talvo::Property<std::optional<int>>> tnpsScore() const { return _tnpsScore; }
    std::shared_ptr<const talvo::Property<int>> meetingRating() const { return _meetingRating; }
    std::shared_ptr<const talvo::Property<int>> hoverMeetingRating() const { return _hoverMeetingRating; }
    std::shared_ptr<const talvo::Property<bool>> showFollowUpContainer() const
    {
        return _showFollowUpContainer;
    }
    std::shared_ptr<const talvo::Property<std::string>> surveyTitle() const { return _surveyTitle; }
    // The title for key-value bindings.
    const std::shared_ptr<talvo::KvoCompatibleProperty>& surveyTitleLabel() const
    {
        return _surveyTitleLabel;
    }

    void updateMeetingRating(int rating);
    // A star under the mouse, or 0 when the mouse left a star. A star no higher than the one already
    // hovered is ignored until the mouse leaves.
    void updateHoverMeetingRatingIfAppropriate(int rating);
    void setSelectedTNPSScore(int score);
    // Sends the answer with the comment; nothing without a rating or score.
    void submitFeedback(const std::optional<std::string>& comment);
    // Sends what was chosen as an answer not submitted, then dismisses the survey.
    void cancelSendingFeedback();

private:
    explicit FeedbackSurveyViewModel(std::shared_ptr<clientcore::FeedbackManagerProtocol> feedbackManager);
    void setUpOnChangeHandlers();
    void surveyStateChanged();

    std::shared_ptr<clientcore::FeedbackManagerProtocol> _feedbackManager;
    std::shared_ptr<const talvo::Property<clientcore::FeedbackState>> _surveyState;
    std::shared_ptr<talvo::StoredProperty<bool>> _surveyVisible =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> _shouldShowTNPS;
    std::shared_ptr<talvo::StoredProperty<std::optional<int>>> _tnpsScore =
        std::make_shared<talvo::StoredProperty<std::optional<int>>>(std::nullopt);
    std::shared_ptr<talvo::StoredProperty<int>> _meetingRating =
        std::make_shared<talvo::StoredProperty<int>>(0);
    std::shared_ptr<talvo::StoredProperty<int>> _hoverMeetingRating =
        std::make_shared<talvo::StoredProperty<int>>(0);
    std::shared_ptr<talvo::StoredProperty<bool>> _showFollowUpContainer =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<std::string>> _surveyTitle;
    std::shared_ptr<talvo::KvoCompatibleProperty> _surveyTitleLabel;
    talvo::Lifetime _lifetime;
};

// The score question in the user's language: the entry for the locale's language when that is
// Spanish, German, French or English and the table has it; the default question otherwise.
std::string tnpsQuestion(const std::optional<std::map<std::string, std::string>>& questions,
                         const std::optional<std::string>& languageCode);

} // namespace app
