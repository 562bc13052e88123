/*
 * Builds the share picker card and keeps it in step with its model. Once the container is set, the
 * model is made first, then the views, then the updaters that answer model changes by reloading
 * the table, collapsing rows or swapping dialogs. User actions go the other way: clicks and hover
 * are passed to the model, and the views follow its properties. The height constraints of the two
 * collapsible rows and the fade over the list are state that several methods share. The table gets
 * its rows and heights from this controller, which reads them from the model's application
 * entries.
 */
#include "app/share/Picker/AppSharingViewController.h"

#include "app/share/Picker/AppSharingRows.h"
#include "app/share/Picker/AppSharingViewModel.h"
#include "app/share/Picker/AudioShareDialogs.h"
#include "app/share/Picker/ScreenShareButton.h"
#include "app/share/Picker/ShareScreens.h"
#include "app/ui/controls/CheckboxButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/hints/FTUEButton.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/events/Cursor.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/GradientLayer.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {

constexpr kit::CGFloat kTitleHeight = 40;
constexpr kit::CGFloat kButtonAreaHeight = 176;
// Serves both as the fixed height of the scroll view and as the limit in the fade checks, so a
// list of up to 220 points counts as fitting. Changing it in one of those places alone would put
// the fade out of step with the list.
constexpr kit::CGFloat kListHeight = 220;
// This row and the Esc row below it collapse: their constraints switch between the heights given
// here and 0.
constexpr kit::CGFloat kAudioRowHeight = 35;
constexpr kit::CGFloat kEscHeight = 25;
// Sets both the constraint on the fade view and the frame of its gradient layer, which have to
// agree.
constexpr kit::CGFloat kGradientHeight = 36;

// Built on the first call and then kept, so normalColor does not run during static initialisation.
const kit::Color& veryLightBlue()
{
    static const kit::Color color = normalColor(233, 236, 243, 1);
    return color;
}

// A pale bar used behind the two titles and the Esc hint. It has no size of its own: setupUI
// supplies one through constraints, which is why the autoresizing translation is turned off.
std::shared_ptr<kit::View> strip()
{
    auto view = std::make_shared<kit::View>();
    // The layer has to be requested before layer() is dereferenced for the colour.
    view->setWantsLayer(true);
    view->layer()->setBackgroundColor(veryLightBlue());
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

std::shared_ptr<kit::TextField> titleLabel(const std::string& text)
{
    auto label = kit::TextField::labelWithString(text);
    label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    label->setTextColor(Colors::darkGrey());
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

} // namespace

AppSharingViewController::AppSharingViewController()
    : _shareAudioCheckboxButton(CheckboxButton::create())
{
    // A function-local static, so the registration runs once however many pickers are created. The
    // cast below merely keeps the otherwise unread variable from raising a warning.
    static const bool reflected = foundation::reflectClass(
        "AppSharingViewController", foundation::StoredProperties<AppSharingViewController>().add(
                                        "model", &AppSharingViewController::_model));
    (void)reflected;
}

AppSharingViewController::~AppSharingViewController() = default;

void AppSharingViewController::loadView()
{
    // The starting frame of the card. The final height comes from the vertical chain of
    // constraints that setupUI activates.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {cardWidth, 520}});
    root->setAccessibilityLabel(foundation::localized("Share picker", "accessibility: the share picker"));
    setView(root);
}

// The order matters here: setupUI connects views to properties of the model, and the updater
// callbacks use views and constraints that setupUI creates. A new updater belongs after setupUI
// for the same reason.
void AppSharingViewController::containerSetAndViewDidLoad()
{
    // The model is created from the dereferenced container, so a missing one has to stop the
    // program here.
    if (!container())
        foundation::fatalError("The share picker needs the meeting container before its view loads");
    _model = AppSharingViewModel::create(*container());
    setupUI();
    // The updater callbacks capture this directly. The updater is a member of the controller,
    // unlike the notification centre below, whose callbacks take a weak pointer.
    _updater.keepUpToDate({_model->pressEscTextHidden()}, [this] { updateEscTextVisibility(); });
    // The area carries the tag in its user info, and isOwnTrackingTag looks for it there. This is
    // how the mouse handlers tell hover over the share button's section from events of other
    // tracking areas.
    _buttonTrackingArea = kit::TrackingArea::make(
        _shareScreenButtonView->bounds(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect,
        shared_from_this(), foundation::UserInfo{{"tag", shareScreenButtonTag}});
    _shareScreenButtonView->addTrackingArea(_buttonTrackingArea);
    // A new list of applications can change the total height, so the fade is checked again
    // straight after the reload.
    _updater.keepUpToDate({_model->sharedAppEntries()}, [this] {
        _tableView->reloadData();
        checkScrollViewisAtTallest();
    });
    _updater.keepUpToDate({_model->onlyShowScreenSelection()}, [this] {
        _appShareContainer->setHidden(_model->onlyShowScreenSelection()->value());
    });
    // Three flags share one callback because at most one dialog is up at a time: updateDialog asks
    // firstAudioShareDialog which one it should be.
    _updater.keepUpToDate({_model->showAudioCapturerInstallationCanceledDialog(),
                           _model->showAudioCapturerInstallationErrorDialog(),
                           _model->showAudioCapturerInstallationSuccessDialog()},
                          [this] { updateDialog(); });
    _updater.keepUpToDate({_model->shareComputerAudioVisible()},
                          [this] { updateShareComputerAudioVisibility(); });
    _updater.keepUpToDate({_model->showShareComputerAudioStaticTooltip()}, [this] { addStaticTooltip(); });
    // The fade follows the list: a new size may make it fit, scrolling to its end shows it all.
    auto clip = _scrollView->contentView();
    // The clip view is told to post both kinds of change, since the two observers below depend on
    // them.
    clip->setPostsFrameChangedNotifications(true);
    clip->setPostsBoundsChangedNotifications(true);
    // The observers hold the controller weakly, so a registration does not keep a closed picker
    // alive, and a late notification finds nothing to call.
    std::weak_ptr<AppSharingViewController> weak =
        std::static_pointer_cast<AppSharingViewController>(shared_from_this());
    auto& center = foundation::NotificationCenter::defaultCenter();
    _clipFrameObserver = center.addObserver(std::string(kit::View::frameDidChangeNotification), clip,
                                            [weak](const foundation::Notification&) {
                                                if (auto self = weak.lock())
                                                    self->checkScrollViewisAtTallest();
                                            });
    // Scrolling moves the bounds of the clip view rather than its frame, hence the second observer
    // and the check that takes the scroll position into account.
    _clipBoundsObserver = center.addObserver(std::string(kit::View::boundsDidChangeNotification), clip,
                                             [weak](const foundation::Notification&) {
                                                 if (auto self = weak.lock())
                                                     self->checkScrollViewisAtBottom();
                                             });
}

// Creates the views, puts them in the hierarchy, connects them to the model and activates the
// constraints in one batch at the end. It needs _model to be set and is meant to run once, as a
// second run would add a second set of subviews to the card.
void AppSharingViewController::setupUI()
{
    auto root = view();
    root->setWantsLayer(true);
    root->layer()->setCornerRadius(8);
    // Clips the square strips at the top and bottom of the card to its rounded corners.
    root->layer()->setMasksToBounds(true);
    root->layer()->setBackgroundColor(kit::Color::white());

    _shareScreenTitleView = strip();
    _shareScreenTitleLabel = titleLabel(foundation::localized("Share Screen"));
    _shareScreenTitleView->addSubview(_shareScreenTitleLabel);
    _shareScreenButtonView = std::make_shared<kit::View>();
    _shareScreenButtonView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _shareAppTitleView = strip();
    auto appTitle =
        titleLabel(foundation::localized("Share an App or a Window", "app sharing - title of the list"));
    _shareAppTitleView->addSubview(appTitle);
    _appShareContainer = std::make_shared<kit::View>();
    _appShareContainer->setTranslatesAutoresizingMaskIntoConstraints(false);
    _tableView = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {cardWidth, 0}});
    // With no spacing between rows, the height of the table is the plain sum of its row heights.
    // Both fade checks rely on that when they add up the entries.
    _tableView->setIntercellSpacing({0, 0});
    _tableView->setBackgroundColor(std::nullopt);
    _tableView->setSelectionHighlightStyle(kit::TableViewSelectionHighlightStyle::none);
    _tableView->addTableColumn(std::make_shared<kit::TableColumn>("apps", cardWidth));
    // Registered under the identifier that viewFor asks for. A cell of another type there would
    // end in its fatal error.
    _tableView->registerView(AppSharingTableViewCell::identifier,
                             [] { return AppSharingTableViewCell::create(cardWidth); });
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    _scrollView = std::make_shared<kit::ScrollView>();
    _scrollView->setDocumentView(_tableView);
    _scrollView->setHasVerticalScroller(true);
    _scrollView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _shareComputerAudioView = std::make_shared<kit::View>();
    _shareComputerAudioView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _pressEscTitleView = strip();
    _pressEscLabel = kit::TextField::labelWithString("");
    _pressEscLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    // The hint text is composed with the label's font, so the font has to be set before this.
    _pressEscLabel->setAttributedStringValue(pressEscText(_pressEscLabel->font()));
    _pressEscLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _pressEscTitleView->addSubview(_pressEscLabel);

    for (const std::shared_ptr<kit::View>& part : std::vector<std::shared_ptr<kit::View>>{
             _shareScreenTitleView, _shareScreenButtonView, _appShareContainer, _shareComputerAudioView,
             _pressEscTitleView})
        root->addSubview(part);
    _appShareContainer->addSubview(_shareAppTitleView);
    _appShareContainer->addSubview(_scrollView);

    _shareScreenButton = ScreenShareButton::create();
    _shareScreenButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    // From here on the button takes its text and image from the model, so starting or ending a
    // share changes them without code in this controller. The third connection suppresses hover
    // while one of the audio dialogs is up.
    _shareScreenButton->primaryText->connect(_model->shareScreenButtonText());
    _shareScreenButton->imageProperty->connect(_model->shareScreenButtonImage());
    _shareScreenButton->precludeHover->connect(_model->isAnyDialogBeingShown());
    _shareScreenButton->setTarget(std::static_pointer_cast<AppSharingViewController>(shared_from_this()),
                                  &AppSharingViewController::startScreenShare);
    _shareScreenButtonView->addSubview(_shareScreenButton);

    // The fade over the end of the list, above its rows.
    _whiteGradientView = std::make_shared<kit::View>();
    _whiteGradientView->setWantsLayer(true);
    _whiteGradientView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto gradient = std::make_shared<kit::GradientLayer>();
    // The layer has a fixed frame, as the constraints reach the view but not its sublayer. It
    // matches the view because the card has a fixed width and the fade a fixed height.
    gradient->setFrame({{0, 0}, {cardWidth, kGradientHeight}});
    gradient->setColors({kit::Color::white(), kit::Color(1, 1, 1, 0)});
    // The white stays solid up to the first stop, 0.2 of 36 or 7.2 points, and thins out to
    // transparent over the other 28.8.
    gradient->setLocations({0.2, 1});
    _whiteGradientView->layer()->addSublayer(gradient);
    // Added after the scroll view, so it lies in front of it in the same container.
    _appShareContainer->addSubview(_whiteGradientView);

    _shareAudioCheckboxButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 14);
    attributes.foregroundColor = Colors::darkGrey();
    // One text for all button states, so the label keeps its look on hover and press.
    _shareAudioCheckboxButton->textAttributed->connect(
        ButtonStateSet<std::optional<kit::AttributedString>>::all(kit::AttributedString(
            foundation::localized("Share computer sound", "Option to share sound when screen sharing"),
            attributes)));
    // The tick follows the model, not the click. onCheckboxClick sends a request, and the box
    // changes when this property does.
    _shareAudioCheckboxButton->checked->connect(_model->shareComputerAudioChecked());
    _shareAudioCheckboxButton->setTarget(
        std::static_pointer_cast<AppSharingViewController>(shared_from_this()),
        &AppSharingViewController::onCheckboxClick);
    _shareComputerAudioView->addSubview(_shareAudioCheckboxButton);
    // Until the first-time hint has been seen its pulsing button explains the option; the static
    // question mark takes over once it has (its updater adds it).
    if (!_model->showShareComputerAudioStaticTooltip()->value())
        addFTUETooltip();

    // These two constraints are kept as members because the update methods change their constants
    // later to collapse or restore the rows.
    _shareComputerAudioViewHeightConstraint =
        _shareComputerAudioView->heightAnchor().constraint(kAudioRowHeight);
    _pressEscLabelHeightConstraint = _pressEscTitleView->heightAnchor().constraint(kEscHeight);
    // Returns the pair of constraints that stretches one view across another. Top, bottom and
    // height are left to the list below.
    auto fullWidth = [&](const std::shared_ptr<kit::View>& part, const std::shared_ptr<kit::View>& in) {
        return std::vector<std::shared_ptr<kit::LayoutConstraint>>{
            part->leadingAnchor().constraint(in->leadingAnchor()),
            part->trailingAnchor().constraint(in->trailingAnchor())};
    };
    // The parts hang from one another from the top of the root to its bottom, so together they set
    // the height of the card: 40 + 176 + 36 + 220 + 35 + 25 = 532 points with both collapsible
    // rows open, or 507 once the Esc row is closed. The share button measures 380 by 150, leaving
    // 40 points at its sides and 13 above and below. A part inserted into the chain must be tied
    // to both neighbours, or the height is no longer determined.
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints = {
        root->widthAnchor().constraint(cardWidth),
        _shareScreenTitleView->topAnchor().constraint(root->topAnchor()),
        _shareScreenTitleView->heightAnchor().constraint(kTitleHeight),
        _shareScreenTitleLabel->centerYAnchor().constraint(_shareScreenTitleView->centerYAnchor()),
        _shareScreenTitleLabel->leadingAnchor().constraint(_shareScreenTitleView->leadingAnchor(), 16),
        _shareScreenButtonView->topAnchor().constraint(_shareScreenTitleView->bottomAnchor()),
        _shareScreenButtonView->heightAnchor().constraint(kButtonAreaHeight),
        _shareScreenButton->centerXAnchor().constraint(_shareScreenButtonView->centerXAnchor()),
        _shareScreenButton->centerYAnchor().constraint(_shareScreenButtonView->centerYAnchor()),
        _shareScreenButton->widthAnchor().constraint(cardWidth - 80),
        _shareScreenButton->heightAnchor().constraint(kButtonAreaHeight - 26),
        _appShareContainer->topAnchor().constraint(_shareScreenButtonView->bottomAnchor()),
        _shareAppTitleView->topAnchor().constraint(_appShareContainer->topAnchor()),
        _shareAppTitleView->heightAnchor().constraint(kTitleHeight - 4),
        appTitle->centerYAnchor().constraint(_shareAppTitleView->centerYAnchor()),
        appTitle->leadingAnchor().constraint(_shareAppTitleView->leadingAnchor(), 16),
        _scrollView->topAnchor().constraint(_shareAppTitleView->bottomAnchor()),
        _scrollView->heightAnchor().constraint(kListHeight),
        _scrollView->bottomAnchor().constraint(_appShareContainer->bottomAnchor()),
        _whiteGradientView->bottomAnchor().constraint(_scrollView->bottomAnchor()),
        _whiteGradientView->heightAnchor().constraint(kGradientHeight),
        _shareComputerAudioView->topAnchor().constraint(_appShareContainer->bottomAnchor()),
        _shareComputerAudioViewHeightConstraint,
        _shareAudioCheckboxButton->centerXAnchor().constraint(_shareComputerAudioView->centerXAnchor()),
        _shareAudioCheckboxButton->centerYAnchor().constraint(_shareComputerAudioView->centerYAnchor()),
        _pressEscTitleView->topAnchor().constraint(_shareComputerAudioView->bottomAnchor()),
        _pressEscLabelHeightConstraint,
        _pressEscTitleView->bottomAnchor().constraint(root->bottomAnchor()),
        _pressEscLabel->centerXAnchor().constraint(_pressEscTitleView->centerXAnchor()),
        _pressEscLabel->centerYAnchor().constraint(_pressEscTitleView->centerYAnchor()),
    };
    for (const auto& part : std::vector<std::shared_ptr<kit::View>>{
             _shareScreenTitleView, _shareScreenButtonView, _appShareContainer, _shareComputerAudioView,
             _pressEscTitleView})
        for (auto& c : fullWidth(part, root))
            constraints.push_back(c);
    // These three sit inside the list container, so they are pinned to it and not to the root.
    for (const auto& part :
         std::vector<std::shared_ptr<kit::View>>{_shareAppTitleView, _scrollView, _whiteGradientView})
        for (auto& c : fullWidth(part, _appShareContainer))
            constraints.push_back(c);
    // Activated last, when the views that the constraints join are already in one hierarchy.
    kit::LayoutConstraint::activate(constraints);
}

// Runs from its updater, so it can be called more than once. It does nothing until the first-time
// hint has been seen, and the check on the member keeps a later call from adding a second question
// mark.
void AppSharingViewController::addStaticTooltip()
{
    if (!_model->showShareComputerAudioStaticTooltip()->value() || _shareComputerAudioStaticTooltip)
        return;
    _shareComputerAudioStaticTooltip = SimpleButton::create();
    _shareComputerAudioStaticTooltip->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{
        kit::Image::named("question_normal"), kit::Image::named("question_normal"),
        kit::Image::named("question_hover"), kit::Image::named("question_hover")});
    _shareComputerAudioStaticTooltip->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(std::nullopt));
    _shareComputerAudioStaticTooltip->cursor->connect(kit::Cursor::arrow());
    _shareComputerAudioStaticTooltip->tooltipText->connect(std::optional<std::string>(foundation::localized(
        "Other people will be able to hear the audio from your computer during screen share.",
        "Tooltip explaining that other participants will hear your computer sound.")));
    _shareComputerAudioStaticTooltip->setTranslatesAutoresizingMaskIntoConstraints(false);
    _shareComputerAudioStaticTooltip->setAccessibilityIdentifier("Share Computer Sound Tooltip");
    _shareComputerAudioView->addSubview(_shareComputerAudioStaticTooltip);
    addTooltipConstraints(_shareComputerAudioStaticTooltip);
    kit::LayoutConstraint::activate({
        _shareComputerAudioStaticTooltip->widthAnchor().constraint(16),
        _shareComputerAudioStaticTooltip->heightAnchor().constraint(16),
    });
}

// Sets no width or height, unlike the static mark, which is fixed at 16 by 16. Both use
// addTooltipConstraints and therefore take the same place.
void AppSharingViewController::addFTUETooltip()
{
    _shareComputerAudioFTUEButton = FTUEButton::create();
    _shareComputerAudioFTUEButton->configure(_model->shareComputerAudioFTUEModel());
    _shareComputerAudioFTUEButton->setWantsLayer(true);
    _shareComputerAudioFTUEButton->setShadow(kit::Shadow());
    _shareComputerAudioFTUEButton->setAccessibilityIdentifier("Share Computer Sound Hint");
    _shareComputerAudioFTUEButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _shareComputerAudioView->addSubview(_shareComputerAudioFTUEButton);
    addTooltipConstraints(_shareComputerAudioFTUEButton);
}

// Puts a hint 5 points after the checkbox on its centre line. The hint must already be a subview
// of the sound row, as the callers see to.
void AppSharingViewController::addTooltipConstraints(const std::shared_ptr<kit::View>& hint)
{
    kit::LayoutConstraint::activate({
        hint->centerYAnchor().constraint(_shareAudioCheckboxButton->centerYAnchor()),
        hint->leadingAnchor().constraint(_shareAudioCheckboxButton->trailingAnchor(), 5),
    });
}

// Both steps are needed. The zero height lets the Esc row move up, while hiding removes the
// checkbox, which is centred in the row but not sized by it.
void AppSharingViewController::updateShareComputerAudioVisibility()
{
    bool visible = _model->shareComputerAudioVisible()->value();
    _shareComputerAudioViewHeightConstraint->setConstant(visible ? kAudioRowHeight : 0);
    _shareComputerAudioView->setHidden(!visible);
}

// The model hides the hint while something is being shared, so the row goes from 25 points to 0
// then and back afterwards.
void AppSharingViewController::updateEscTextVisibility()
{
    _pressEscLabelHeightConstraint->setConstant(_model->pressEscTextHidden()->value() ? 0 : kEscHeight);
}

// Reads the constant of the constraint, not a laid-out frame, so a change shows at once without a
// layout pass. Before setupUI has run the result is 0.
kit::CGFloat AppSharingViewController::shareComputerAudioViewHeight() const
{
    return _shareComputerAudioViewHeightConstraint ? _shareComputerAudioViewHeightConstraint->constant() : 0;
}

kit::CGFloat AppSharingViewController::pressEscLabelHeight() const
{
    return _pressEscLabelHeightConstraint ? _pressEscLabelHeightConstraint->constant() : 0;
}

void AppSharingViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    // The label exists only after setupUI, and an appearance before that has no title to update.
    if (!_shareScreenTitleLabel)
        return;
    auto window = view()->window();
    auto screen = window ? window->screen() : nullptr;
    // Looked up again on each appearance, since the window may have moved to another display. A
    // missing window, screen or index leads to the plain title.
    auto index = screen ? screenIndex(*screen) : std::nullopt;
    _shareScreenTitleLabel->setStringValue(
        index ? foundation::Text::localizedFormat(
                    "",
                    foundation::localized(
                        "Share Screen - Screen %d",
                        "Title text indicating which screen the window is being displayed on"),
                    *index + 1)
              : foundation::localized("Share Screen"));
}

void AppSharingViewController::viewDidAppear()
{
    ContainerPassingViewController::viewDidAppear();
    if (!_scrollView)
        return;
    // The second check has the last word. It repeats the height test of the first and adds the
    // scroll position, so a picker that reappears scrolled to its end shows no fade.
    checkScrollViewisAtTallest();
    checkScrollViewisAtBottom();
}

void AppSharingViewController::viewWillDisappear()
{
    ContainerPassingViewController::viewWillDisappear();
    // Goes through the model and not through dismissDialog: when a flag changes in response, the
    // updater calls updateDialog, which takes the dialog down.
    if (_model)
        _model->dismissDialogs();
}

// Decides by height alone, whatever the scroll position: a list of 220 points hides the fade and
// one of 221 shows it.
void AppSharingViewController::checkScrollViewisAtTallest()
{
    if (!_scrollView)
        return;
    kit::CGFloat listHeight = 0;
    for (const auto& entry : _model->sharedAppEntries()->value())
        listHeight += entry->windowTableHeight()->value();
    _whiteGradientView->setHidden(listHeight <= kListHeight);
}

// Adds the scroll position to the height test. With a list of 300 points and 220 of them visible,
// the fade goes once the lower edge of the visible part passes 295, that is after scrolling more
// than 75 of the possible 80 points.
void AppSharingViewController::checkScrollViewisAtBottom()
{
    if (!_scrollView)
        return;
    kit::CGFloat listHeight = 0;
    for (const auto& entry : _model->sharedAppEntries()->value())
        listHeight += entry->windowTableHeight()->value();
    kit::Rect visible = _scrollView->documentVisibleRect();
    // Hidden once the list is scrolled to within 5 points of its end, or fits.
    _whiteGradientView->setHidden(listHeight <= kListHeight || visible.maxY() > listHeight - 5);
}

// Without a model the table is empty, so the row methods below, which use the model unchecked, are
// not reached for a row.
int AppSharingViewController::numberOfRows(kit::TableView&)
{
    return _model ? int(_model->sharedAppEntries()->value().size()) : 0;
}

std::shared_ptr<kit::View> AppSharingViewController::viewFor(kit::TableView& tableView, kit::TableColumn*,
                                                             int row)
{
    auto cell = std::dynamic_pointer_cast<AppSharingTableViewCell>(
        tableView.makeView(AppSharingTableViewCell::identifier, this));
    if (!cell)
        foundation::fatalError("The share picker's rows must be application rows");
    const auto& entries = _model->sharedAppEntries()->value();
    // Cleared before the new entry is set, as a recycled cell may still hold the previous row's
    // state.
    cell->prepareForReuse();
    // The sign is tested before the cast, because a negative row would turn into a huge index. A
    // row beyond the list gets a cell without a model.
    cell->setModel(row >= 0 && std::size_t(row) < entries.size() ? entries[std::size_t(row)] : nullptr);
    return cell;
}

// Uses the same windowTableHeight that the fade checks add up, so their total agrees with the
// table. A row outside the list falls back to the default height.
kit::CGFloat AppSharingViewController::heightOfRow(kit::TableView&, int row)
{
    const auto& entries = _model->sharedAppEntries()->value();
    return row >= 0 && std::size_t(row) < entries.size()
               ? entries[std::size_t(row)]->windowTableHeight()->value()
               : AppSharingApplicationEntry::defaultRowHeight;
}

bool AppSharingViewController::isOwnTrackingTag(const kit::Event& event) const
{
    const auto& area = event.trackingArea();
    if (!area)
        return false;
    auto found = area->userInfo().find("tag");
    if (found == area->userInfo().end())
        return false;
    // The pointer form of any_cast gives null instead of throwing when the stored type differs.
    // The match is exact, so the tag must be stored as an int.
    const int* tag = std::any_cast<int>(&found->second);
    return tag && *tag == shareScreenButtonTag;
}

void AppSharingViewController::mouseEntered(const kit::Event& event)
{
    // Hover is left as it stands while a dialog is up. The same condition guards the exit below.
    if (isOwnTrackingTag(event) && _model && !_model->isAnyDialogBeingShown()->value())
        _model->mouseEnteredScreenShareButton();
}

void AppSharingViewController::mouseExited(const kit::Event& event)
{
    if (isOwnTrackingTag(event) && _model && !_model->isAnyDialogBeingShown()->value())
        _model->mouseExitedScreenShareButton();
}

// The card does not use wheel events itself. They go up the responder chain, or are dropped at its
// end.
void AppSharingViewController::scrollWheel(const kit::Event& event)
{
    if (auto next = nextResponder())
        next->scrollWheel(event);
}

// Shares the display that the picker's own window is on, so moving the window to another display
// changes what this button shares. Nothing happens without a window or screen, or when no
// shareable screen matches it.
void AppSharingViewController::startScreenShare(kit::Control&)
{
    auto window = view()->window();
    auto screen = window ? window->screen() : nullptr;
    if (!screen || !_model)
        return;
    if (auto shareable = shareableScreen(*screen))
        _model->select(*shareable);
}

void AppSharingViewController::onCheckboxClick(kit::Control&)
{
    // Asks for the opposite of the model's current value and leaves the checkbox alone, so a
    // refused request does not leave a wrong tick behind.
    if (_model)
        _model->shareComputerAudioClicked(!_model->shareComputerAudioChecked()->value());
}

void AppSharingViewController::dismissDialog()
{
    if (_dialogViewController) {
        // Qualified because this method has the same name and would otherwise hide the free
        // function.
        app::dismissDialog(*this, _dialogViewController);
        // Cleared so that the queued step in updateDialog, which gives up while a dialog is held,
        // can present the next one.
        _dialogViewController.reset();
    }
}

// Takes the present dialog down first, then queues the one now wanted. If two flag changes queue
// two steps for the same kind, the first presents its dialog and the second finds it held and
// stops. If the flag was cleared in between, the kinds differ and nothing is shown.
void AppSharingViewController::updateDialog()
{
    dismissDialog();
    auto kind = firstAudioShareDialog(*_model);
    if (!kind)
        return;
    std::weak_ptr<AppSharingViewController> weak =
        std::static_pointer_cast<AppSharingViewController>(shared_from_this());
    foundation::DispatchQueue::main().async([weak, kind] {
        auto self = weak.lock();
        // Shown one turn later, and only when its flag is still the first one set: a flag that changed
        // meanwhile has run this again, which shows the dialog it wants.
        if (!self || self->_dialogViewController || firstAudioShareDialog(*self->_model) != kind)
            return;
        self->_dialogViewController = presentAudioShareDialog(*self, *kind, self->container());
    });
}

} // namespace app
