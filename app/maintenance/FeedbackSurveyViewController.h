#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/View.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
class TouchBar;
} // namespace kit

namespace app {

class ClickableView;
class DialogCloseButton;
class FeedbackStarButton;
class FeedbackSurveyViewModel;
class QVXTextView;
class RoundedBackgroundFillView;
class SimpleButton;
class TNPSButton;
class TNPSDismissButton;

// The card that thanks the user after an answer with a comment: white, rounded, a green disc with a
// check mark and a line of thanks.
class FeedbackThanksView final : public kit::View {
public:
    static constexpr std::string_view NibName = "FeedbackThanksView";
    static std::shared_ptr<FeedbackThanksView> instantiate();

    FeedbackThanksView();
    void awakeFromNib();

    std::shared_ptr<kit::ImageView> checkmark;
    std::shared_ptr<kit::TextField> label;
};

// The survey after a meeting, over a dashboard: a dimmed overlay with a rounded dialog holding the
// question, five stars or the scores 0 to 10 (with a dismiss button), a comment box with its submit
// button and a close button. It shows and hides itself from its model's `surveyVisible`: shown after
// 200 ms; hidden at once when the survey was withdrawn, after the thanks card (1200 ms) when the answer
// came from the comment box, else after 500 ms. Each dashboard embeds it once from its storyboard
// `Storyboard`. Main thread only.
class FeedbackSurveyViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view Storyboard = "FeedbackSurveyViewController";
    // The longest delay before the survey animates, in milliseconds.
    static constexpr int maxAnimationDelay = 1200;
    static void registerStoryboard();

    FeedbackSurveyViewController();
    ~FeedbackSurveyViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewDidDisappear() override;
    std::shared_ptr<kit::TouchBar> makeTouchBar() override;
    bool acceptsFirstResponder() const override { return true; }
    // Key presses that reach the survey go no further.
    void keyDown(const kit::Event&) override {}
    void keyUp(const kit::Event&) override {}

    // ---- Actions ----
    void submitMeetingRating(const kit::View& sender);
    void tnpsScoreSelected(const TNPSButton& sender);
    void submitFeedbackWithComments();
    void cancelTNPS();

    const std::shared_ptr<FeedbackSurveyViewModel>& model() const { return _model; }
    bool submissionInProgress() const { return _submissionInProgress; }

    // ---- Outlets ----
    std::shared_ptr<ClickableView> darkenedBackgroundView;
    std::shared_ptr<RoundedBackgroundFillView> surveyDialog;
    std::shared_ptr<DialogCloseButton> closeButton;
    std::shared_ptr<kit::TextField> surveyTitleLabel;
    std::shared_ptr<kit::View> starsContainer;
    std::shared_ptr<kit::View> tnpsScoresContainer;
    std::array<std::shared_ptr<FeedbackStarButton>, 5> stars;
    std::vector<std::shared_ptr<TNPSButton>> tnpsButtons;
    std::shared_ptr<TNPSDismissButton> tnpsDimissButton;
    std::shared_ptr<kit::View> followUpContainer;
    std::shared_ptr<QVXTextView> commentsTextView;
    std::shared_ptr<SimpleButton> submitButton;
    std::shared_ptr<FeedbackThanksView> thanksView;
    std::shared_ptr<kit::LayoutConstraint> containerCenterY;

private:
    void configureSurveyType();
    void showFollowUpContainer(bool show);
    void surveyVisibilityChanged(bool visible);
    void animateSurvey(bool visible);
    void showThanks();
    void hideThanks();

    std::shared_ptr<FeedbackSurveyViewModel> _model;
    std::shared_ptr<kit::LayoutConstraint> _submitButtonHeight;
    std::shared_ptr<kit::LayoutConstraint> _followUpContainerHeight;
    std::shared_ptr<kit::LayoutConstraint> _followUpContainerBottomConstraint;
    std::vector<std::shared_ptr<kit::LayoutConstraint>> _followUpContainerVisibilityRelatedConstraints;
    std::shared_ptr<kit::LayoutConstraint> _tnpsDismissButtonTopConstraint;
    std::shared_ptr<kit::LayoutConstraint> _starContainerZeroHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _tnpsContainerZeroHeightConstraint;
    std::shared_ptr<kit::LayoutConstraint> _tnpsDimissButtonZeroHeightConstraint;
    bool _submissionInProgress = false;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
