/*
 * Builds and runs the survey dialog over a dimmed background: a star row or a score row, a comment
 * box that opens on demand, and a thanks card. `loadView` makes the views and constraints;
 * `viewDidLoad` then creates the model, wires the controls to it and leaves the overlay hidden.
 * User actions go to the model, and its property changes come back to `configureSurveyType`,
 * `showFollowUpContainer` and `surveyVisibilityChanged`, which alter the screen. Showing and
 * hiding pass through a delay into `animateSurvey`. Sections open and collapse by switching height
 * constraints, and callbacks hold the controller weakly.
 */
#include "app/maintenance/FeedbackSurveyViewController.h"

#include "app/maintenance/FeedbackButtons.h"
#include "app/maintenance/FeedbackSurveyViewModel.h"
#include "app/maintenance/TouchBarFeedbackSurveyView.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/QVXTextView.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ClickableView.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/ViewAnimator.h"
#include "platform/kit/Window.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {
constexpr kit::CGFloat kDialogWidth = 520;
constexpr kit::CGFloat kStarSize = 40;
constexpr kit::CGFloat kStarSpacing = 12;
constexpr kit::CGFloat kScoreSize = 36;
constexpr kit::CGFloat kScoreSpacing = 6;
constexpr kit::CGFloat kDismissSpacing = 40;
constexpr kit::CGFloat kDismissHeight = 24;
constexpr kit::CGFloat kCommentHeight = 88;
constexpr kit::CGFloat kSubmitHeight = 40;
// The gap above the comment box, the box, the gap below it and the submit button: 16 + 88 + 16 +
// 40 = 160. The same gaps are written out in the constraints of `loadView`, so both places change
// together.
constexpr kit::CGFloat kFollowUpHeight = 16 + kCommentHeight + 16 + kSubmitHeight;

// The dimmed overlay: only a click on the dimming itself counts, not one that another view inside
// (the dialog, the comment box) left to travel up the responder chain.
class SurveyOverlayView final : public ClickableView {
public:
    using ClickableView::ClickableView;

    void mouseDown(const kit::Event& event) override
    {
        // Remembers where the press began, because `mouseUp` alone can't tell a click from a drag
        // that ends here.
        _pressedOnOverlay = isOnOverlay(event);
        ClickableView::mouseDown(event);
    }
    void mouseUp(const kit::Event& event) override
    {
        // Both ends must lie on the dimming. Selecting text in the comment box and letting go
        // outside the dialog therefore doesn't close the survey.
        const bool click = _pressedOnOverlay && isOnOverlay(event);
        // Cleared whatever the outcome, so a later release that had no press of its own on the
        // dimming can't count as a click.
        _pressedOnOverlay = false;
        if (click)
            ClickableView::mouseUp(event);
    }

private:
    bool isOnOverlay(const kit::Event& event) const
    {
        // The null view stands for window coordinates; the point is brought into this view's own
        // system because that is the one the subviews' frames use.
        const auto point = convertPointFrom(event.locationInWindow(), nullptr);
        // Hidden subviews are passed over, so the area they would cover still counts as dimming.
        for (const auto& subview : subviews())
            if (!subview->isHidden() && subview->frame().contains(point))
                return false;
        return true;
    }

    bool _pressedOnOverlay = false;
};

std::shared_ptr<kit::LayoutConstraint> zeroHeight(const std::shared_ptr<kit::View>& view)
{
    // Comes back inactive; the caller switches it on to collapse the view and off to give the view
    // its own height again.
    return view->heightAnchor().constraint(0);
}
} // namespace

// ---- FeedbackThanksView ----

std::shared_ptr<FeedbackThanksView> FeedbackThanksView::instantiate()
{
    auto view = std::make_shared<FeedbackThanksView>();
    // No nib is loaded here, so nothing else would call this hook, and without it the card would
    // have neither subviews nor layout.
    view->awakeFromNib();
    return view;
}

FeedbackThanksView::FeedbackThanksView()
{
    checkmark = std::make_shared<kit::ImageView>(kit::Rect{{0, 0}, {48, 48}});
    checkmark->setImage(kit::Image::named("feedback_thanks_checkmark"));
    label = kit::TextField::labelWithString(
        foundation::localized("Thanks for your feedback!", "End of meeting survey - thanks card"));
    label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 20));
    label->setTextColor(Colors::darkKnight());
    label->setAlignment(kit::TextAlignment::center);
    setAccessibilityIdentifier("Feedback Thanks");
}

void FeedbackThanksView::awakeFromNib()
{
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(checkmark), std::shared_ptr<kit::View>(label)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    // The checkmark sits 24 above the centre, half of its 48 height, so its lower edge falls on
    // the card's middle and the label starts 16 below that.
    kit::LayoutConstraint::activate({
        checkmark->centerXAnchor().constraint(centerXAnchor()),
        checkmark->centerYAnchor().constraint(centerYAnchor(), -24),
        checkmark->widthAnchor().constraint(48),
        checkmark->heightAnchor().constraint(48),
        label->centerXAnchor().constraint(centerXAnchor()),
        label->topAnchor().constraint(checkmark->bottomAnchor(), 16),
    });
    // Asked for before `layer()` is used, since a view has no layer to style until it wants one.
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::white());
    layer()->setCornerRadius(8);
    checkmark->setWantsLayer(true);
    checkmark->layer()->setBackgroundColor(Colors::green());
    // Half of the 48 point side, which turns the green square into a disc.
    checkmark->layer()->setCornerRadius(24);
}

// ---- FeedbackSurveyViewController ----

void FeedbackSurveyViewController::registerStoryboard()
{
    const std::string name(Storyboard);
    // A second call stops here, so the name is registered once. The factory below makes a new
    // controller each time it runs.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<FeedbackSurveyViewController>();
                       }}}});
}

FeedbackSurveyViewController::FeedbackSurveyViewController() = default;
FeedbackSurveyViewController::~FeedbackSurveyViewController() = default;

void FeedbackSurveyViewController::loadView()
{
    darkenedBackgroundView = std::make_shared<SurveyOverlayView>(kit::Rect{{0, 0}, {960, 600}});
    surveyDialog = std::make_shared<RoundedBackgroundFillView>();
    surveyDialog->setBackgroundColor(kit::Color::white());
    surveyDialog->setCornerRadius(8);
    closeButton = SimpleButton::make<DialogCloseButton>();
    closeButton->setAccessibilityIdentifier("Feedback Close");
    closeButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Close", "End of meeting survey - close button")));
    surveyTitleLabel = kit::TextField::wrappingLabelWithString(std::string());
    surveyTitleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 18));
    surveyTitleLabel->setTextColor(Colors::darkKnight());
    // 520 - 96 = 424, the same width the label is pinned to below. The two must agree, or the
    // label would measure its wrapped height for lines of another length.
    surveyTitleLabel->setPreferredMaxLayoutWidth(kDialogWidth - 96);
    starsContainer = std::make_shared<kit::View>();
    tnpsScoresContainer = std::make_shared<kit::View>();
    tnpsDimissButton = SimpleButton::make<TNPSDismissButton>(kit::Rect::zero());
    // Assigned after `make` has returned, so the text itself is connected from this title later,
    // in `viewDidLoad`.
    tnpsDimissButton->storyboardTitle = foundation::localized("No thanks", "End of meeting survey - dismiss");
    followUpContainer = std::make_shared<kit::View>();
    commentsTextView = std::make_shared<QVXTextView>();
    submitButton = SimpleButton::create();

    // The close button comes last and so lies above its siblings; `viewDidLoad` later puts the
    // thanks card above it in turn.
    std::vector<std::shared_ptr<kit::View>> dialogViews{surveyTitleLabel,    starsContainer,
                                                        tnpsScoresContainer, tnpsDimissButton,
                                                        followUpContainer,   closeButton};
    for (const auto& view : dialogViews) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        surveyDialog->addSubview(view);
    }
    surveyDialog->setTranslatesAutoresizingMaskIntoConstraints(false);
    darkenedBackgroundView->addSubview(surveyDialog);

    // Gathered first and activated in one go at the end, when the views they join already share an
    // ancestor; activating one between unrelated views would fail.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints;
    // Star `value` is kept at index `value - 1`, so its left neighbour is at `value - 2`: star 3
    // hangs on `stars[1]`. Star 1 has no neighbour and starts at the row's edge.
    for (int value = 1; value <= 5; ++value) {
        auto star = SimpleButton::make<FeedbackStarButton>();
        star->setTranslatesAutoresizingMaskIntoConstraints(false);
        starsContainer->addSubview(star);
        constraints.push_back(star->widthAnchor().constraint(kStarSize));
        constraints.push_back(star->heightAnchor().constraint(kStarSize));
        // Pinned to the row's top but not its bottom, so the star keeps its 40 points when the row
        // collapses to zero height; that is why a collapsed row is hidden as well.
        constraints.push_back(star->topAnchor().constraint(starsContainer->topAnchor()));
        constraints.push_back(
            value == 1 ? star->leadingAnchor().constraint(starsContainer->leadingAnchor())
                       : star->leadingAnchor().constraint(stars[value - 2]->trailingAnchor(), kStarSpacing));
        stars[value - 1] = star;
    }
    // Closes the chain and so gives the row its width: 5 * 40 + 4 * 12 = 248. Without it the row
    // could not be centred reliably.
    constraints.push_back(stars[4]->trailingAnchor().constraint(starsContainer->trailingAnchor()));
    std::vector<std::shared_ptr<TNPSButton>> scores;
    // Eleven buttons, 11 * 36 + 10 * 6 = 456 wide, which fits the dialog's 520. A larger button or
    // gap has to keep within that.
    for (int score = 0; score <= 10; ++score) {
        auto button = SimpleButton::make<TNPSButton>();
        button->storyboardTitle = std::to_string(score);
        // The title is set after `make`, so the text is connected here directly and doesn't depend
        // on the button reading the title again.
        button->text->connect(std::optional<std::string>(std::to_string(score)));
        // Must be in place before `viewDidLoad` connects the button to the model's score, because
        // the button compares that score with its tag.
        button->setTag(score);
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        tnpsScoresContainer->addSubview(button);
        constraints.push_back(button->widthAnchor().constraint(kScoreSize));
        constraints.push_back(button->heightAnchor().constraint(kScoreSize));
        constraints.push_back(button->topAnchor().constraint(tnpsScoresContainer->topAnchor()));
        constraints.push_back(
            score == 0 ? button->leadingAnchor().constraint(tnpsScoresContainer->leadingAnchor())
                       : button->leadingAnchor().constraint(scores.back()->trailingAnchor(), kScoreSpacing));
        scores.push_back(button);
    }
    // Ends the chain at the last button, which gives this row its width just as for the stars.
    constraints.push_back(scores.back()->trailingAnchor().constraint(tnpsScoresContainer->trailingAnchor()));
    tnpsButtons = scores;

    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(commentsTextView), std::shared_ptr<kit::View>(submitButton)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        followUpContainer->addSubview(view);
    }

    // Kept in a member because `animateSurvey` moves the dialog by changing this constant. The
    // constraints assigned next are members too, as later steps switch them or change their
    // constant.
    containerCenterY = surveyDialog->centerYAnchor().constraint(darkenedBackgroundView->centerYAnchor());
    _tnpsDismissButtonTopConstraint =
        tnpsDimissButton->topAnchor().constraint(tnpsScoresContainer->bottomAnchor(), kDismissSpacing);
    _followUpContainerHeight = followUpContainer->heightAnchor().constraint(kFollowUpHeight);
    _submitButtonHeight = submitButton->heightAnchor().constraint(kSubmitHeight);
    // The rows' own heights yield to their height-zero constraints.
    auto starsHeight = starsContainer->heightAnchor().constraint(kStarSize);
    // One step below the required priority of 1000: when a required zero height is active this one
    // gives way, where two required heights would contradict each other.
    starsHeight->setPriority(999);
    auto scoresHeight = tnpsScoresContainer->heightAnchor().constraint(kScoreSize);
    scoresHeight->setPriority(999);
    auto dismissHeight = tnpsDimissButton->heightAnchor().constraint(kDismissHeight);
    dismissHeight->setPriority(999);
    // The dialog has no height of its own; it follows from the vertical chain of title, stars,
    // scores, dismiss button and follow-up container. A star survey with the comment box closed
    // takes 48 + title + 24 + 40 + 40, or 152 plus the title. A score survey with its dismiss
    // button takes 48 + title + 24 + 36 + 40 + 24 + 40, or 212 plus the title. The open comment
    // box adds 160 to either.
    const std::vector<std::shared_ptr<kit::LayoutConstraint>> layout{
        containerCenterY,
        surveyDialog->centerXAnchor().constraint(darkenedBackgroundView->centerXAnchor()),
        surveyDialog->widthAnchor().constraint(kDialogWidth),
        closeButton->topAnchor().constraint(surveyDialog->topAnchor(), 16),
        closeButton->trailingAnchor().constraint(surveyDialog->trailingAnchor(), -16),
        closeButton->widthAnchor().constraint(24),
        closeButton->heightAnchor().constraint(24),
        surveyTitleLabel->topAnchor().constraint(surveyDialog->topAnchor(), 48),
        surveyTitleLabel->centerXAnchor().constraint(surveyDialog->centerXAnchor()),
        surveyTitleLabel->widthAnchor().constraint(kDialogWidth - 96),
        starsContainer->topAnchor().constraint(surveyTitleLabel->bottomAnchor(), 24),
        starsContainer->centerXAnchor().constraint(surveyDialog->centerXAnchor()),
        starsHeight,
        tnpsScoresContainer->topAnchor().constraint(starsContainer->bottomAnchor()),
        tnpsScoresContainer->centerXAnchor().constraint(surveyDialog->centerXAnchor()),
        scoresHeight,
        _tnpsDismissButtonTopConstraint,
        tnpsDimissButton->centerXAnchor().constraint(surveyDialog->centerXAnchor()),
        dismissHeight,
        followUpContainer->topAnchor().constraint(tnpsDimissButton->bottomAnchor()),
        followUpContainer->leadingAnchor().constraint(surveyDialog->leadingAnchor(), 40),
        followUpContainer->trailingAnchor().constraint(surveyDialog->trailingAnchor(), -40),
        surveyDialog->bottomAnchor().constraint(followUpContainer->bottomAnchor(), 40),
        commentsTextView->topAnchor().constraint(followUpContainer->topAnchor(), 16),
        commentsTextView->leadingAnchor().constraint(followUpContainer->leadingAnchor()),
        commentsTextView->trailingAnchor().constraint(followUpContainer->trailingAnchor()),
        commentsTextView->heightAnchor().constraint(kCommentHeight),
        submitButton->topAnchor().constraint(commentsTextView->bottomAnchor(), 16),
        submitButton->centerXAnchor().constraint(followUpContainer->centerXAnchor()),
        submitButton->widthAnchor().constraint(180),
    };
    constraints.insert(constraints.end(), layout.begin(), layout.end());
    kit::LayoutConstraint::activate(constraints);
    setView(darkenedBackgroundView);
}

void FeedbackSurveyViewController::viewDidLoad()
{
    // The static's initializer runs once per process, at the first load, and records `_model` for
    // reflection under the name "model".
    static const bool reflected = foundation::reflectClass(
        "FeedbackSurveyViewController", foundation::StoredProperties<FeedbackSurveyViewController>().add(
                                            "model", &FeedbackSurveyViewController::_model));
    (void)reflected;
    ContainerPassingViewController::viewDidLoad();
    // A container passed to this controller comes first; the application's container is the
    // fallback.
    auto container = this->container() ? this->container() : appContainer();
    _model = FeedbackSurveyViewModel::create(container);

    // 1 to 3: the comment box's constraints, the three height-zero constraints (inactive).
    _followUpContainerVisibilityRelatedConstraints = {_submitButtonHeight, _followUpContainerHeight};
    // Pulls the container's bottom up to its top, which is a height of zero. It contradicts the
    // fixed 160 height, so one has to be off whenever the other is on.
    _followUpContainerBottomConstraint =
        followUpContainer->bottomAnchor().constraint(followUpContainer->topAnchor());
    // These three stay inactive here; `configureSurveyType` decides which of them collapse their
    // row.
    _starContainerZeroHeightConstraint = zeroHeight(starsContainer);
    _tnpsContainerZeroHeightConstraint = zeroHeight(tnpsScoresContainer);
    _tnpsDimissButtonZeroHeightConstraint = zeroHeight(tnpsDimissButton);

    // 4: the visuals.
    std::weak_ptr<FeedbackSurveyViewController> weakSelf =
        std::static_pointer_cast<FeedbackSurveyViewController>(shared_from_this());
    darkenedBackgroundView->setWantsLayer(true);
    darkenedBackgroundView->layer()->setBackgroundColor(kit::Color::black().withAlphaComponent(0.5));
    darkenedBackgroundView->setAccessibilityIdentifier("Feedback Survey");
    // Once feedback has been submitted, a click on the dimming no longer cancels it;
    // `surveyVisibilityChanged` clears the flag when a survey is shown again.
    darkenedBackgroundView->events().clicked.subscribe(_lifetime, [weakSelf] {
        auto self = weakSelf.lock();
        if (self && !self->_submissionInProgress)
            self->_model->cancelSendingFeedback();
    });
    closeButton->cornerRadius = CornerRadius::manual(0);
    // Serves the star survey too: `cancelTNPS` merely tells the model to cancel, whichever kind is
    // on screen.
    closeButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->cancelTNPS();
    });
    for (int value = 1; value <= 5; ++value) {
        auto& star = stars[value - 1];
        star->setTag(value);
        star->paddingY = 2;
        star->textLeadingPadding = 0;
        // A hover rating of 3 lights stars 1 to 3. The value 0 means no hover, as the lowest star
        // is 1.
        star->starHovered->connect(
            talvo::derive(_model->hoverMeetingRating(), [value](int hovered) { return hovered >= value; }));
        // The same rule for the chosen rating, kept as a separate input so that hovering leaves
        // the selection, and with it the bounce, alone.
        star->starSelected->connect(
            talvo::derive(_model->meetingRating(), [value](int rating) { return rating >= value; }));
        star->setAccessibilityIdentifier("Star Button " + std::to_string(value));
        // Star 1 reads "1 star" and the others "2 stars" and so on; the two words are localized
        // separately.
        star->accessibilityLabel->connect(std::optional<std::string>(
            std::to_string(value) + " " +
            (value == 1 ? foundation::localized("star", "End of meeting survey - one star")
                        : foundation::localized("stars", "End of meeting survey - several stars"))));
        star->setAction([weakSelf](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                self->submitMeetingRating(sender);
        });
    }
    commentsTextView->configurePlaceholderFor(TextViewFeedbackLocation::tnpsfeedback);
    commentsTextView->setAccessibilityIdentifier("Feedback Comments Textview");
    submitButton->storyboardTitle = foundation::localized("Submit", "End of meeting survey - submit button");
    // Relies on the title assigned just above, since the optional is read without a test.
    submitButton->text->connect(
        std::optional<std::string>(foundation::Text::uppercased(*submitButton->storyboardTitle)));
    submitButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>{
        Colors::highlightPink(), Colors::highlightPink(), Colors::lightHighlightPink(),
        Colors::lightHighlightPink()});
    submitButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    submitButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    submitButton->updateTextFontAndAlignment();
    submitButton->setAccessibilityIdentifier("Feedback Submit");
    submitButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->submitFeedbackWithComments();
    });
    thanksView = FeedbackThanksView::instantiate();
    thanksView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // Added after the dialog's other views, so the card covers them all, the close button
    // included. Being pinned to the four edges, it follows the dialog's changing height.
    surveyDialog->addSubview(thanksView);
    kit::LayoutConstraint::activate({
        thanksView->topAnchor().constraint(surveyDialog->topAnchor()),
        thanksView->bottomAnchor().constraint(surveyDialog->bottomAnchor()),
        thanksView->leadingAnchor().constraint(surveyDialog->leadingAnchor()),
        thanksView->trailingAnchor().constraint(surveyDialog->trailingAnchor()),
    });
    for (std::size_t index = 0; index < tnpsButtons.size(); ++index) {
        auto& button = tnpsButtons[index];
        // All the score buttons follow the same property, so choosing 7 after 4 lights button 7
        // and returns button 4 to its normal look with no loop over the row.
        button->inSecondaryState->connect(_model->tnpsScore());
        button->setAccessibilityIdentifier("TNPS Button " + std::to_string(index));
        // The cast holds because the action is set on score buttons alone and relies on the sender
        // being the button it was set on.
        button->setAction([weakSelf](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                self->tnpsScoreSelected(static_cast<TNPSButton&>(sender));
        });
    }
    tnpsDimissButton->text->connect(tnpsDimissButton->storyboardTitle);
    tnpsDimissButton->setAccessibilityIdentifier("TNPS Dismiss");
    tnpsDimissButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->cancelTNPS();
    });

    // 5: hidden, transparent, the comment box collapsed, no thanks.
    darkenedBackgroundView->setHidden(true);
    // The starting point for `animateSurvey`, which unhides the overlay and then fades it in from
    // this value.
    darkenedBackgroundView->setAlphaValue(0);
    // Switched off before the collapsing constraint goes on, because the two can't both be met.
    kit::LayoutConstraint::deactivate(_followUpContainerVisibilityRelatedConstraints);
    _followUpContainerBottomConstraint->setActive(true);
    followUpContainer->setHidden(true);
    thanksView->setHidden(true);
    thanksView->setAlphaValue(0);

    // 6: hover, then the model's changes; the survey type once at the end.
    for (const auto& star : stars) {
        std::weak_ptr<FeedbackStarButton> weakStar = star;
        // Entering a star reports its rank and leaving it reports 0; the model decides whether the
        // value is taken.
        star->hover()->onChange(_lifetime, [weakSelf, weakStar] {
            auto self = weakSelf.lock();
            auto button = weakStar.lock();
            if (self && button)
                self->_model->updateHoverMeetingRatingIfAppropriate(button->hover()->value() ? button->tag()
                                                                                             : 0);
        });
    }
    _model->showFollowUpContainer()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->showFollowUpContainer(self->_model->showFollowUpContainer()->value());
    });
    _model->surveyVisible()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->surveyVisibilityChanged(self->_model->surveyVisible()->value());
    });
    // The title is drawn by `configureSurveyType`, so a new title runs the whole method again even
    // if the kind of survey stays the same.
    _model->surveyTitle()->onChange(_lifetime, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->configureSurveyType();
    });
    // Comes after everything above because the first run already switches the zero-height
    // constraints and sets the title.
    _updater.keepUpToDate({_model->shouldShowTNPS(), _model->tnpsScore()}, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->configureSurveyType();
    });
}

void FeedbackSurveyViewController::viewDidAppear()
{
    LOG_INFO("FeedbackSurveyViewController viewDidAppear");
    // As first responder the controller is part of the chain in which the system looks for a Touch
    // Bar, and so `makeTouchBar` is found.
    if (auto window = view()->window())
        window->makeFirstResponder(this);
}

void FeedbackSurveyViewController::viewDidDisappear()
{
    LOG_INFO("FeedbackSurveyViewController viewDidDisappear");
    // Gives up focus just when this controller still holds it; otherwise it would take focus from
    // the comment box or another view.
    if (auto window = view()->window(); window && window->firstResponder() == this)
        window->makeFirstResponder(nullptr);
}

std::shared_ptr<kit::TouchBar> FeedbackSurveyViewController::makeTouchBar()
{
    // The kind of survey is read once, when the bar is made; the model is shared, so the bar and
    // the dialog work on the same rating and score.
    return TouchBarFeedbackSurveyView::create(_model->shouldShowTNPS()->value(), _model);
}

void FeedbackSurveyViewController::submitMeetingRating(const kit::View& sender)
{
    // The tag is the star's rank, 1 to 5, as set in `viewDidLoad`.
    _model->updateMeetingRating(sender.tag());
}

void FeedbackSurveyViewController::tnpsScoreSelected(const TNPSButton& sender)
{
    LOG_INFO("FeedbackSurveyViewController TNPS Score selected through IBAction");
    _model->setSelectedTNPSScore(sender.tag());
}

void FeedbackSurveyViewController::submitFeedbackWithComments()
{
    LOG_INFO("FeedbackSurveyViewController submit feedback without comments through IBAction");
    // Raised before the model is called, so whatever that call sets off already finds the
    // submission under way.
    _submissionInProgress = true;
    _model->submitFeedback(commentsTextView->string());
}

void FeedbackSurveyViewController::cancelTNPS()
{
    LOG_INFO("FeedbackSurveyViewController TNPS canceled through IBAction");
    // Nothing is hidden here. The dialog goes away when the model's `surveyVisible` changes and
    // `surveyVisibilityChanged` answers it.
    _model->cancelSendingFeedback();
}

void FeedbackSurveyViewController::configureSurveyType()
{
    const bool tnps = _model->shouldShowTNPS()->value();
    LOG_INFO("FeedbackSurveyViewController shouldShowTNPS = {}", tnps);
    // Each unused row needs both steps: zero height takes its space away, and hiding stops its
    // buttons, which keep their size, from showing over the rows below.
    _tnpsContainerZeroHeightConstraint->setActive(!tnps);
    tnpsScoresContainer->setHidden(!tnps);
    _starContainerZeroHeightConstraint->setActive(tnps);
    starsContainer->setHidden(tnps);
    // Offered in a score survey until a score is chosen. The test is for presence, so a score of 0
    // also removes the button.
    const bool dismissShown = tnps && !_model->tnpsScore()->value();
    _tnpsDimissButtonZeroHeightConstraint->setActive(!dismissShown);
    tnpsDimissButton->setHidden(!dismissShown);
    // The gap above the button goes along with it; left at 40, it would remain as an empty band
    // above the comment box.
    _tnpsDismissButtonTopConstraint->setConstant(dismissShown ? kDismissSpacing : 0);

    // An attributed string carries its own style, so the font, colour and alignment are given
    // again here and have to match those set in `loadView`.
    kit::ParagraphStyle paragraph;
    paragraph.maximumLineHeight = 20;
    paragraph.alignment = kit::TextAlignment::center;
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Semibold", 18);
    attributes.foregroundColor = Colors::darkKnight();
    attributes.paragraphStyle = paragraph;
    surveyTitleLabel->setAttributedStringValue(
        kit::AttributedString(_model->surveyTitle()->value(), attributes));
}

void FeedbackSurveyViewController::showFollowUpContainer(bool show)
{
    // Emptied on opening and on closing alike, so the text of one survey never turns up in the
    // next.
    commentsTextView->setString("");
    if (show)
        LOG_INFO("FeedbackSurveyViewController showFollowUpContainer");
    else
        LOG_INFO("FeedbackSurveyViewController hideFollowUpContainer");
    kit::AnimationContext::runAnimationGroup([&](kit::AnimationContext& context) {
        context.setDuration(0.25);
        context.setTimingFunction(kit::AnimationTiming::easeOut);
        context.setAllowsImplicitAnimation(true);
        followUpContainer->setHidden(!show);
        if (show) {
            // The old constraint goes off before the new ones come on, in both branches; the
            // reverse order would leave a height of zero and one of 160 active together for a
            // moment.
            _followUpContainerBottomConstraint->setActive(false);
            kit::LayoutConstraint::activate(_followUpContainerVisibilityRelatedConstraints);
        } else {
            kit::LayoutConstraint::deactivate(_followUpContainerVisibilityRelatedConstraints);
            _followUpContainerBottomConstraint->setActive(true);
        }
        // Has to run inside the group: with implicit animation allowed, the frame changes made by
        // this layout pass are what gets animated. Left to a later pass, the dialog would jump to
        // its new height.
        view()->layoutSubtreeIfNeeded();
    });
    // Focus moves once the box has been unhidden and laid out, so the user can type straight away.
    // Closing the box leaves focus as it is.
    if (show && view()->window())
        view()->window()->makeFirstResponder(commentsTextView.get());
}

void FeedbackSurveyViewController::surveyVisibilityChanged(bool visible)
{
    // In milliseconds. This default applies when the survey closes with some feedback state but
    // without an open comment box, and leaves the chosen star or score on screen for half a
    // second.
    int delay = 500;
    if (visible) {
        _submissionInProgress = false;
        delay = 200;
    } else if (_model->surveyState()->value() == clientcore::FeedbackState::none) {
        // With no feedback state there is nothing to linger over, so the closing animation is
        // queued without delay.
        delay = 0;
    } else if (!followUpContainer->isHidden()) {
        // An open comment box is the sign for showing thanks, so this depends on the box not
        // having been hidden before the visibility change arrives. The card becomes fully visible
        // after 500 + 100 ms, and `maxAnimationDelay` has to exceed 600 for it to be seen.
        showThanks();
        delay = maxAnimationDelay;
    }
    LOG_INFO("FeedbackSurveyViewController animationDelay {}", delay);
    std::weak_ptr<FeedbackSurveyViewController> weakSelf =
        std::static_pointer_cast<FeedbackSurveyViewController>(shared_from_this());
    // The floating-point divisor matters: 200 becomes 0.2 seconds, where a whole-number division
    // would give 0. If the controller is gone by then, nothing happens.
    foundation::DispatchQueue::main().asyncAfter(delay / 1000.0, [weakSelf, visible] {
        if (auto self = weakSelf.lock())
            self->animateSurvey(visible);
    });
}

void FeedbackSurveyViewController::animateSurvey(bool visible)
{
    LOG_INFO("FeedbackSurveyViewController animateSurvey");
    // Unhidden in both directions, since a hidden view would show no fade.
    darkenedBackgroundView->setHidden(false);
    // For showing, the dialog starts 50 points below the centre and slides up. For hiding the
    // offset is 0 from the start, so the dialog fades where it stands.
    containerCenterY->setConstant(visible ? 50 : 0);
    // Applies the starting offset now. Without this pass the offset would go from 50 back to 0
    // before it was ever laid out, and the slide would be lost.
    view()->layoutSubtreeIfNeeded();
    std::weak_ptr<FeedbackSurveyViewController> weakSelf =
        std::static_pointer_cast<FeedbackSurveyViewController>(shared_from_this());
    kit::AnimationContext::runAnimationGroup(
        [&](kit::AnimationContext& context) {
            context.setDuration(0.1);
            context.setTimingFunction(kit::AnimationTiming::easeOut);
            darkenedBackgroundView->animator().setAlphaValue(visible ? 1 : 0);
            containerCenterY->animator().setConstant(0);
        },
        [weakSelf, visible] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            // Set in the completion, after the fade; hiding the overlay earlier would cut the fade
            // short.
            self->darkenedBackgroundView->setHidden(!visible);
            // Removed after the overlay has faded, so the survey doesn't flash up beneath the card
            // on closing, and the next survey opens without it.
            self->hideThanks();
        });
}

void FeedbackSurveyViewController::showThanks()
{
    LOG_INFO("FeedbackSurveyViewController showThanks");
    // Unhidden at once but fully transparent, so that the fade below has something to raise.
    thanksView->setHidden(false);
    thanksView->setAlphaValue(0);
    std::weak_ptr<FeedbackThanksView> weakThanks = thanksView;
    // Waits half a second before fading in, and holds the card weakly instead of the controller
    // because the card is all the block needs.
    foundation::DispatchQueue::main().asyncAfter(0.5, [weakThanks] {
        auto thanks = weakThanks.lock();
        if (!thanks)
            return;
        kit::AnimationContext::runAnimationGroup([&](kit::AnimationContext& context) {
            context.setDuration(0.1);
            context.setTimingFunction(kit::AnimationTiming::easeOut);
            thanks->animator().setAlphaValue(1);
        });
    });
}

void FeedbackSurveyViewController::hideThanks()
{
    LOG_INFO("FeedbackSurveyViewController hideThanks");
    // No fade is needed here: on closing, the overlay around the card is already hidden by the
    // time this runs.
    thanksView->setHidden(true);
    thanksView->setAlphaValue(0);
}

} // namespace app
