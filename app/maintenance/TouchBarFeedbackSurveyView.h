#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/touchbar/TouchBar.h"

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class Button;
}
namespace talvo {
template <typename T> class Property;
}

namespace app {

class FeedbackSurveyViewModel;

// Joins the survey's Touch Bar to the survey's model: the rating passes through, a star sets it.
class TouchBarFeedbackSurveyViewModel final {
public:
    // The survey model must be present.
    explicit TouchBarFeedbackSurveyViewModel(
        std::shared_ptr<FeedbackSurveyViewModel> feedbackSurveyViewModel);

    const std::shared_ptr<FeedbackSurveyViewModel>& feedbackSurveyViewModel() const
    {
        return _feedbackSurveyViewModel;
    }
    // 0 while no star is chosen.
    const std::shared_ptr<const talvo::Property<int>>& qualityRating() const { return _qualityRating; }
    void updateMeetingRating(int rating);

private:
    std::shared_ptr<FeedbackSurveyViewModel> _feedbackSurveyViewModel;
    std::shared_ptr<const talvo::Property<int>> _qualityRating;
};

// The survey's Touch Bar: the five stars of the quality survey as the centred group, each pressed
// star setting the rating and the stars up to the rating shown on. The score survey's group is empty.
// Its own delegate. Made with `create`. Main thread only.
class TouchBarFeedbackSurveyView final : public kit::TouchBar {
public:
    static std::shared_ptr<TouchBarFeedbackSurveyView>
    create(bool showTNPS, std::shared_ptr<FeedbackSurveyViewModel> feedbackSurveyViewModel);

    // The star with this number (1 to 5).
    static kit::TouchBarItemIdentifier qualityID(int index);

    std::optional<bool> showTNPS() const { return _showTNPS; }
    const std::shared_ptr<TouchBarFeedbackSurveyViewModel>& model() const { return _model; }
    const std::vector<std::shared_ptr<kit::CustomTouchBarItem>>& qualityStars() const
    {
        return _qualityStars;
    }
    // A star's action: a button's tag becomes the rating; another sender is ignored.
    void starSelected(const kit::View* sender);

protected:
    std::shared_ptr<kit::TouchBarItem> makeItem(const kit::TouchBarItemIdentifier& identifier) override;

private:
    TouchBarFeedbackSurveyView() = default;
    void updateStars();

    std::optional<bool> _showTNPS;
    std::shared_ptr<TouchBarFeedbackSurveyViewModel> _model;
    std::vector<std::shared_ptr<kit::CustomTouchBarItem>> _qualityStars;
    talvo::Lifetime _lifetime;
};

} // namespace app
