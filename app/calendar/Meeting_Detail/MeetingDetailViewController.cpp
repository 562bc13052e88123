/*
 * Shows the selected meeting's details and starts the join. The storyboard makes the controller
 * without a meeting, so the owner has to set `model` before the view loads. `loadView` then builds
 * the bare views, and `viewDidLoad` fills them from the model and subscribes to its changes.
 * Whether the model also implements `UpcomingMeetingDetails` decides on the extra sections, the
 * NOW label, the pulse behind the join button and the source reported to analytics. Join clicks
 * and menu choices meet in `join`.
 */
#include "app/calendar/Meeting_Detail/MeetingDetailViewController.h"

#include "app/calendar/MeetingListUIManagerProtocol.h"
#include "app/calendar/Meeting_Detail/AbstractMeetingDetailViewModel.h"
#include "app/calendar/Meeting_Detail/MeetingDetailInfoViews.h"
#include "app/join/MeetingStartSources.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/QVXLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/RadiateAnimation.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/TextHelpers.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// With a margin on each side, 320 - 2 * 20 = 280 points remain for the sections.
constexpr kit::CGFloat kPageWidth = 320;
constexpr kit::CGFloat kPageHeight = 600;
constexpr kit::CGFloat kMargin = 20;
constexpr kit::CGFloat kJoinButtonHeight = 40;

std::string upper(const std::string& text)
{
    return foundation::Text::uppercased(text);
}

// Locks a weak outlet for use, or stops with its name if the view is not there.
template <typename T> std::shared_ptr<T> required(const std::weak_ptr<T>& outlet, const char* name)
{
    auto strong = outlet.lock();
    if (!strong)
        foundation::fatalError(std::string("MeetingDetailViewController: the outlet ") + name +
                               " is not connected");
    return strong;
}

} // namespace

// Registers a storyboard with a single scene, which goes by the storyboard's own name. Calling it
// again is harmless.
void MeetingDetailViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<MeetingDetailViewController>();
                       }}}});
}

// A null container stands for the app's own. The analytics service is resolved here, so it is at
// hand before any click can come.
MeetingDetailViewController::MeetingDetailViewController(std::shared_ptr<basecore::Container> container)
    : secondaryJoinModeMenu(std::make_shared<SecondaryJoinModeMenu>())
{
    if (!container)
        container = appContainer();
    _analyticsUtil = container->resolveRequired<AnalyticsUtilProtocol>();
    static const bool reflected = foundation::reflectClass(
        "MeetingDetailViewController", foundation::StoredProperties<MeetingDetailViewController>().add(
                                           "model", &MeetingDetailViewController::model));
    (void)reflected;
}

MeetingDetailViewController::~MeetingDetailViewController() = default;

// Makes the views and their layout but no content, as the model is not touched here.
void MeetingDetailViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kPageWidth, kPageHeight}});
    auto back = SimpleButton::create();
    auto stack = std::make_shared<DynamicVisibilityStackView>();
    stack->setOrientation(kit::LayoutOrientation::vertical);
    stack->setAlignment(kit::LayoutAttribute::leading);
    stack->setSpacing(18);
    // The join button is created from a coder, so its starting frame, 280 by 40 points, and its
    // autoresizing flag are passed that way.
    kit::Coder coder;
    coder.frame = kit::Rect{{0, 0}, {kPageWidth - 2 * kMargin, kJoinButtonHeight}};
    coder.translatesAutoresizingMaskIntoConstraints = false;
    auto join = ComboButton::create(coder);
    for (const std::shared_ptr<kit::View>& view :
         std::initializer_list<std::shared_ptr<kit::View>>{back, stack, join}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The join button is pinned to the page's bottom and keeps at least 24 points from the
    // sections, so spare height falls between the two. The back button starts at 20 - 4 = 16
    // points, slightly left of the sections.
    kit::LayoutConstraint::activate({
        back->topAnchor().constraint(root->topAnchor(), 12),
        back->leadingAnchor().constraint(root->leadingAnchor(), kMargin - 4),
        stack->topAnchor().constraint(back->bottomAnchor(), 14),
        stack->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        stack->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        join->topAnchor().constraintGreaterThanOrEqual(stack->bottomAnchor(), 24),
        // As wide as its title: its main part hugs it. The sections fill the page above it.
        join->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        join->heightAnchor().constraint(kJoinButtonHeight),
        join->bottomAnchor().constraint(root->bottomAnchor(), -kMargin),
        root->widthAnchor().constraint(kPageWidth),
    });
    // The outlets are weak. The views were added to `root` above, and `setView` keeps `root` after
    // this function ends.
    backButton = back;
    stackView = stack;
    joinButton = join;
    setView(root);
}

void MeetingDetailViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Checked before anything else, because the set-up steps below use the model without testing
    // it.
    if (!model)
        foundation::fatalError("MeetingDetailViewController: the page was shown without a meeting");
    setUpDetails();
    setUpButtons();
    setupJoinButton();
    setUpRadiateAnimation();
    std::weak_ptr<MeetingDetailViewController> weakSelf =
        std::static_pointer_cast<MeetingDetailViewController>(shared_from_this());
    // Subscribed last, because the event replays its last value and the handler may run at once;
    // by then the button and its menu are configured. The handler holds the page weakly, so the
    // subscription doesn't keep it alive.
    model->mergeJoinButtons().subscribe(_lifetime, [weakSelf](const bool& merge) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        // Button and menu change together: a merged button has all join modes in its menu, a split
        // one just the usual secondary modes.
        if (merge) {
            required(self->joinButton, "joinButton")->mergeButtons();
            self->secondaryJoinModeMenu->includeAllJoinModes();
        } else {
            self->unmergeJoinButtons();
        }
    });
}

void MeetingDetailViewController::setUpDetails()
{
    const auto stack = required(stackView, "stackView");
    // A cast across to an unrelated interface: it gives null for a model that doesn't implement
    // it, such as that of a recent meeting. It works because both classes have virtual functions.
    const auto* upcoming = dynamic_cast<const UpcomingMeetingDetails*>(model.get());
    // The section joins the stack before its width is tied to it, since a constraint needs both
    // views in one hierarchy when it is activated. The stack aligns to the leading edge, so
    // without this each section would take its own width.
    auto add = [&stack](const std::shared_ptr<kit::View>& section) {
        stack->addView(section, kit::StackViewGravity::top);
        section->widthAnchor().constraint(stack->widthAnchor())->setActive(true);
    };

    auto titleView = MeetingDetailTitleView::create();
    titleView->title->text->connect(model->title());
    titleView->now->text->connect(upper(foundation::localized("Now", "")));
    // The false has to be connected explicitly, because `nowVisible` starts true and a recent
    // meeting would otherwise show NOW.
    if (upcoming)
        titleView->nowVisible->connect(upcoming->nowVisible());
    else
        titleView->nowVisible->connect(false);
    add(titleView);

    // Day and time are connected as properties, while the caption is read once, here.
    auto timeView = MeetingDetailBaseInfoView::make<MeetingDetailTimeInfoView>();
    required(timeView->info->icon, "icon")->setImage(MeetingDetailInfoView::Icons::Time());
    required(timeView->info->title, "title")->setStringValue(upper(model->dateTimeLabel()->value()));
    timeView->day->text->connect(model->day());
    timeView->time->text->connect(model->time());
    add(timeView);

    // Makes a section with one detail text, taken as a plain string, so a later change in the
    // model doesn't reach it. `large` replaces the regular 14-point face with the light 22-point
    // one. The section is returned so that the caller can adjust it further.
    auto simple = [&](const std::shared_ptr<kit::Image>& icon, const std::string& title,
                      const std::string& detail, bool large) {
        auto section = MeetingDetailBaseInfoView::make<MeetingDetailSimpleInfoView>();
        required(section->info->icon, "icon")->setImage(icon);
        required(section->info->title, "title")->setStringValue(upper(title));
        section->detail->text->connect(detail);
        if (large)
            section->detail->setFont(kit::Font::requiredNamed("ProximaNova-Light", 22));
        add(section);
        return section;
    };
    // The ID is formatted for display here; `join` reports the model's unformatted value.
    simple(MeetingDetailInfoView::Icons::MeetingID(),
           foundation::localized("Meeting ID", "Meeting detail - meeting id"),
           basecore::meetingIDFormat(model->meetingID()->value()), true);
    simple(MeetingDetailInfoView::Icons::Passcode(),
           foundation::localized("Passcode", "Meeting detail - passcode"), model->passcode()->value(), true);
    if (upcoming) {
        simple(MeetingDetailInfoView::Icons::Moderator(),
               foundation::localized("Moderator", "Meeting detail - moderator"),
               upcoming->moderator()->value(), false);
        auto attendees = simple(MeetingDetailInfoView::Icons::Attendees(),
                                upcoming->attendeesTitle()->value(), upcoming->attendees()->value(), false);
        // One attendee a line.
        attendees->detail->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
        // Zero means no limit on the number of lines, so the section grows with the list.
        attendees->detail->setMaximumNumberOfLines(0);
    }
}

void MeetingDetailViewController::setUpButtons()
{
    const auto button = required(backButton, "backButton");
    button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
    // The model's text has no arrow, so it is put in front and the whole is upper-cased:
    // "Meetings" becomes "< MEETINGS".
    button->text->connect(std::optional<std::string>(upper("< " + model->goBackText()->value())));
    // No fill in any button state, which leaves white text on the page's own background.
    button->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    button->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    button->updateTextFontAndAlignment();
    // The page owns the button through its view, so a strong pointer in the action would close a
    // cycle and neither would be freed.
    std::weak_ptr<MeetingDetailViewController> weakSelf =
        std::static_pointer_cast<MeetingDetailViewController>(shared_from_this());
    button->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->back();
    });
}

// The main part joins at once; the popover part opens the menu, whose choice comes back through
// `selected`.
void MeetingDetailViewController::setupJoinButton()
{
    const auto button = required(joinButton, "joinButton");
    button->configureAsDefaultGreenButton();
    std::weak_ptr<MeetingDetailViewController> weakSelf =
        std::static_pointer_cast<MeetingDetailViewController>(shared_from_this());
    button->mainButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->joinClicked();
    });
    button->popoverButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->popoverButtonClicked();
    });
    // `shared_from_this` returns a pointer to a base class, so it is first cast down to this class
    // and from there to the delegate interface.
    secondaryJoinModeMenu->delegate = std::static_pointer_cast<SecondaryJoinModesListItemDelegate>(
        std::static_pointer_cast<MeetingDetailViewController>(shared_from_this()));
    // Set after the default styling, so this face is the one that stays.
    button->mainButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 16));
    button->mainButton->updateTextFontAndAlignment();
    button->setAccessibilityPrefix("Meeting Detail");
}

// Adds a green pulse behind the join button that runs while the meeting is on. A recent meeting
// gets none, and `radiateAnimation` stays unset.
void MeetingDetailViewController::setUpRadiateAnimation()
{
    const auto* upcoming = dynamic_cast<const UpcomingMeetingDetails*>(model.get());
    if (!upcoming)
        return;
    const auto button = required(joinButton, "joinButton");
    auto pulse = std::make_shared<RadiateAnimation>(kit::Rect::zero());
    pulse->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The view has to be layer-backed before `layer()` is used for the colour on the next line.
    pulse->setWantsLayer(true);
    pulse->layer()->setBackgroundColor(Colors::green());
    // Placed under the button with the same edges, so it shows where it outgrows the button. A
    // scale of 1.07 takes the height of 40 points to 42.8.
    view()->addSubview(pulse, kit::WindowOrderingMode::below, button.get());
    kit::LayoutConstraint::activate(constrainTo(pulse, button));
    radiateAnimation = pulse;
    std::weak_ptr<RadiateAnimation> weakPulse = pulse;
    // Shared by the first call and the change handler. It holds the pulse weakly and does nothing
    // once the view is gone.
    auto apply = [weakPulse](bool isNow) {
        auto animation = weakPulse.lock();
        if (!animation)
            return;
        if (isNow)
            animation->startAnimatingWithScale(1.07, 1.5);
        else
            animation->stopAnimating();
    };
    const auto isNow = upcoming->isNow();
    // Applied once by hand, so that a meeting already running pulses from the start; the handler
    // below takes care of later changes.
    apply(isNow->value());
    // The property is captured weakly, because a strong pointer inside its own handler would make
    // it keep itself alive.
    isNow->onChange(_lifetime, [apply, weak = std::weak_ptr<const talvo::Property<bool>>(isNow)] {
        if (auto property = weak.lock())
            apply(property->value());
    });
}

// The options must be set back as well, or the menu would still list every mode after an earlier
// merge.
void MeetingDetailViewController::unmergeJoinButtons()
{
    required(joinButton, "joinButton")->unmergeButtons();
    secondaryJoinModeMenu->joinModeOptions->setValue(usualSecondaryJoinModes());
}

// Clears both selections, so it needn't know which kind of meeting was shown. The page doesn't
// remove itself; that is left to whoever follows the selection.
void MeetingDetailViewController::back()
{
    const auto manager = model->meetingListUIManager();
    manager->setSelectedUpcomingMeeting(std::nullopt);
    manager->setSelectedRecentMeeting(std::nullopt);
}

void MeetingDetailViewController::joinClicked()
{
    // The main button carries no mode of its own and leaves the audio choice to the user's
    // preference.
    join(ZelkJoinMode::useAudioPreference);
}

void MeetingDetailViewController::popoverButtonClicked()
{
    _analyticsUtil->trackJoinOptionClicked();
    // The menu hangs from the popover half of the button, not from the whole button.
    secondaryJoinModeMenu->attachToView(*required(joinButton, "joinButton")->popoverButton);
}

// The menu is dismissed before the join starts, and its entry is translated into the mode that
// `join` takes.
void MeetingDetailViewController::selected(SecondaryJoinModes mode)
{
    secondaryJoinModeMenu->dismiss();
    join(app::joinMode(mode));
}

void MeetingDetailViewController::join(ZelkJoinMode joinMode)
{
    // A pointer and not a reference, because it may be redirected below. Without upcoming details
    // the source stays `recent`.
    const clientcore::MeetingStartSource* source = &MeetingStartSources::recent();
    if (const auto* upcoming = dynamic_cast<const UpcomingMeetingDetails*>(model.get())) {
        const auto& meeting = upcoming->meeting();
        // The first match wins: a meeting with both a Google and an Outlook ID counts as Google,
        // and one with neither falls to the last source.
        source = meeting.googleID    ? &MeetingStartSources::upcomingGoogle()
                 : meeting.outlookID ? &MeetingStartSources::upcomingOutlook()
                                     : &MeetingStartSources::upcomingCorvana();
    }
    // Tracked before the join is handed to the model, so the time zero is not delayed by the
    // join's own work.
    _analyticsUtil->trackMeetingTimeZero(model->meetingID()->value(), source->rawValue());
    model->join(joinMode);
}

} // namespace app
