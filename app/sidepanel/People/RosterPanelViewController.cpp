/*
 * Builds the people tab in two stages: loadView makes the views and constraints without a model,
 * then containerSetAndViewDidLoad creates the model and binds the views to it. From there the
 * model's properties drive the buttons' looks and the table's reloads, while clicks and scrolling
 * are reported back to it. A click therefore changes no view directly; its effect returns through
 * a bound property. Font checks that need a laid-out width wait in a list that viewDidLayout
 * empties. The closures stored here hold weak pointers and do nothing once their target is gone.
 */
#include "app/sidepanel/People/RosterPanelViewController.h"

#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterPanelViewModel.h"
#include "app/sidepanel/Roster/RosterTableCellView.h"
#include "app/ui/controls/CopyLinkButton.h"
#include "app/ui/controls/FilterButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/hints/FTUEButton.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/tables/TableCellView.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {

// Sizes the root, the table, its single column and the row cells, so that they agree from the
// start.
constexpr kit::CGFloat kWidth = 320;
constexpr kit::CGFloat kModeratorStripHeight = 48;
constexpr kit::CGFloat kMargin = 16;

// The locale is passed on because case rules differ by language: Turkish, for one, capitalises "i"
// with a dot.
std::string upper(const std::string& text)
{
    return foundation::Text::uppercased(text, foundation::Locale::current().identifier());
}

// A missing image is fatal, so configureConfirmingButton can put the result straight into its icon
// sets.
std::shared_ptr<kit::Image> requiredImage(const std::string& name)
{
    auto image = kit::Image::named(name);
    if (!image)
        foundation::fatalError("The people tab's image " + name + " is missing");
    return image;
}

} // namespace

// Repeated calls are harmless: the first registration stays. The same name keys the storyboard and
// the factory inside it, and the factory makes a new controller on each call.
void RosterPanelViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<RosterPanelViewController>();
                       }}}});
}

RosterPanelViewController::RosterPanelViewController() = default;
RosterPanelViewController::~RosterPanelViewController() = default;

void RosterPanelViewController::loadView()
{
    // The height of 576 is a starting frame. The scroll view is pinned to the root's bottom edge,
    // so it takes up any later change in height.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 576}});
    _everyoneButton = FilterButton::create();
    _whosTalkingButton = FilterButton::create();
    _moderatorMuteContainer = std::make_shared<kit::View>();
    _moderatorBorder = std::make_shared<kit::View>();
    // The mute buttons' normal titles, as an interface file would give them.
    _muteAllButton = SimpleButton::create();
    // configureConfirmingButton copies this title and shows it whenever no confirmation is
    // running, so it has to be set before that method is called.
    _muteAllButton->storyboardTitle = foundation::localized("Mute All", "Mutes every participant");
    _muteAllFTUEButton = FTUEButton::create();
    _unmuteAllButton = SimpleButton::create();
    _unmuteAllButton->storyboardTitle = foundation::localized("Unmute All", "Unmutes every participant");
    _copyLinkButton = CopyLinkButton::create();
    _tableView = std::make_shared<kit::TableView>(kit::Rect{{0, 0}, {kWidth, 0}});
    _tableView->setIntercellSpacing({0, 0});
    _scrollView = std::make_shared<kit::ScrollView>();
    _scrollView->setDocumentView(_tableView);
    _scrollView->setHasVerticalScroller(true);

    // Autoresizing translation is turned off because its generated constraints would conflict with
    // the explicit ones below. The views also need a common ancestor before constraints between
    // them can be activated.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _everyoneButton, _whosTalkingButton, _moderatorMuteContainer, _copyLinkButton, _scrollView}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The hint button comes last so that it draws above the mute-all button, whose top trailing
    // corner it overlaps.
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             _moderatorBorder, _muteAllButton, _unmuteAllButton, _muteAllFTUEButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _moderatorMuteContainer->addSubview(view);
    }
    // Kept in a field because the strip is later collapsed by setting this constant to 0. The
    // strip starts 56 + 28 + 8 = 92 points from the top, so the copy-link button starts at 92 + 48
    // + 10 = 150 with the strip and at 102 without it.
    _moderatorMuteHeightConstraint =
        _moderatorMuteContainer->heightAnchor().constraint(kModeratorStripHeight);
    // At a width of 320 the filter buttons span 16 to 160 and 160 to 304, touching at the centre.
    // The mute buttons span 16 to 156 and 164 to 304, which leaves 8 points between them.
    kit::LayoutConstraint::activate({
        _everyoneButton->topAnchor().constraint(root->topAnchor(), 56),
        _everyoneButton->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _everyoneButton->trailingAnchor().constraint(root->centerXAnchor()),
        _everyoneButton->heightAnchor().constraint(28),
        _whosTalkingButton->topAnchor().constraint(_everyoneButton->topAnchor()),
        _whosTalkingButton->leadingAnchor().constraint(root->centerXAnchor()),
        _whosTalkingButton->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _whosTalkingButton->heightAnchor().constraint(28),
        _moderatorMuteContainer->topAnchor().constraint(_everyoneButton->bottomAnchor(), 8),
        _moderatorMuteContainer->leadingAnchor().constraint(root->leadingAnchor()),
        _moderatorMuteContainer->trailingAnchor().constraint(root->trailingAnchor()),
        _moderatorMuteHeightConstraint,
        _moderatorBorder->leadingAnchor().constraint(_moderatorMuteContainer->leadingAnchor()),
        _moderatorBorder->trailingAnchor().constraint(_moderatorMuteContainer->trailingAnchor()),
        _moderatorBorder->bottomAnchor().constraint(_moderatorMuteContainer->bottomAnchor()),
        _moderatorBorder->heightAnchor().constraint(1),
        _muteAllButton->leadingAnchor().constraint(_moderatorMuteContainer->leadingAnchor(), kMargin),
        _muteAllButton->trailingAnchor().constraint(_moderatorMuteContainer->centerXAnchor(), -4),
        _muteAllButton->centerYAnchor().constraint(_moderatorMuteContainer->centerYAnchor()),
        _muteAllButton->heightAnchor().constraint(30),
        _muteAllFTUEButton->centerXAnchor().constraint(_muteAllButton->trailingAnchor(), -4),
        _muteAllFTUEButton->centerYAnchor().constraint(_muteAllButton->topAnchor(), 2),
        _unmuteAllButton->leadingAnchor().constraint(_moderatorMuteContainer->centerXAnchor(), 4),
        _unmuteAllButton->trailingAnchor().constraint(_moderatorMuteContainer->trailingAnchor(), -kMargin),
        _unmuteAllButton->centerYAnchor().constraint(_moderatorMuteContainer->centerYAnchor()),
        _unmuteAllButton->heightAnchor().constraint(30),
        _copyLinkButton->topAnchor().constraint(_moderatorMuteContainer->bottomAnchor(), 10),
        _copyLinkButton->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _copyLinkButton->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _copyLinkButton->heightAnchor().constraint(36),
        _scrollView->topAnchor().constraint(_copyLinkButton->bottomAnchor(), 10),
        _scrollView->leadingAnchor().constraint(root->leadingAnchor()),
        _scrollView->trailingAnchor().constraint(root->trailingAnchor()),
        _scrollView->bottomAnchor().constraint(root->bottomAnchor()),
    });
    setView(root);
}

void RosterPanelViewController::containerSetAndViewDidLoad()
{
    // The model comes first because the bindings below read its properties. The table callbacks
    // accept a null model, so a query before this point gets an empty table.
    _model = RosterPanelViewModel::create(container(), kMuteAllConfirmationMS);
    view()->setAccessibilityIdentifier("People Panel");
    view()->setAccessibilityRole(kit::AccessibilityRole::group);
    view()->setAccessibilityLabel(foundation::localized("People", ""));
    // One constant false feeds both filter buttons, so neither shows its alert view.
    auto noAlert = std::make_shared<talvo::StoredProperty<bool>>(false);

    // Rounding is switched on for the outer corners of each filter button, left here and right
    // below, so that the touching pair looks like one control.
    _everyoneButton->roundedTopLeft->connect(true);
    _everyoneButton->roundedBottomLeft->connect(true);
    _everyoneButton->setAttributedTitleLabel(
        upper(foundation::localized(
            "Everyone", "tab option to show roster or chats for all participants in the meeting")),
        Colors::fiftyShadesDarker());
    _everyoneButton->selected->connect(_model->everyoneButtonSelected());
    _everyoneButton->alertViewVisible->connect(noAlert);
    _everyoneButton->setAccessibilityIdentifier("Everyone");
    _whosTalkingButton->roundedTopRight->connect(true);
    _whosTalkingButton->roundedBottomRight->connect(true);
    _whosTalkingButton->setAttributedTitleLabel(
        upper(foundation::localized("Who's Talking", "roster filter")), Colors::fiftyShadesDarker());
    _whosTalkingButton->selected->connect(_model->whosTalkingButtonSelected());
    _whosTalkingButton->alertViewVisible->connect(noAlert);
    _whosTalkingButton->setAccessibilityIdentifier("Who's Talking Filter");

    _moderatorBorder->setWantsLayer(true);
    _moderatorBorder->layer()->setBackgroundColor(Colors::veryLightMutedGrey());

    // shared_from_this needs a controller that is already held by a shared pointer, as the
    // storyboard factory provides. The closures below are stored in objects this controller owns,
    // so capturing it strongly would form a cycle and keep it alive.
    auto self = std::static_pointer_cast<RosterPanelViewController>(shared_from_this());
    std::weak_ptr<RosterPanelViewController> weak = self;
    auto clip = _scrollView->contentView();
    // Scrolling moves the clip view's bounds, and those changes are announced only when asked for.
    // Without this line the observer below would not hear of scrolling.
    clip->setPostsBoundsChangedNotifications(true);
    _boundsObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(kit::View::boundsDidChangeNotification), clip, [weak](const foundation::Notification&) {
            if (auto strong = weak.lock())
                strong->_model->currentlyScrolling();
        });

    configureConfirmingButton(_muteAllButton, foundation::localized("All Muted", ""), "mute_all_normal",
                              "mute_all_clicked", 5, _model->confirmingMuteAll());
    configureConfirmingButton(_unmuteAllButton, foundation::localized("All Unmuted", ""), "unmute_all_normal",
                              "unmute_all_clicked", 5, _model->confirmingUnmuteAll());
    _muteAllButton->setAccessibilityIdentifier("Mute All");
    _unmuteAllButton->setAccessibilityIdentifier("Unmute All");
    _muteAllFTUEButton->configure(_model->muteAllFTUEModel());
    _muteAllFTUEButton->popoverDisplayEdge = kit::RectEdge::minY;
    // Read once, at load. Hiding the strip is not enough, since a hidden view still takes part in
    // layout and would leave a 48-point gap; the zero height lets the copy-link button and the
    // table move up.
    if (!_model->showMuteAllControls()) {
        _moderatorMuteHeightConstraint->setConstant(0);
        _moderatorMuteContainer->setHidden(true);
    }

    _copyLinkButton->configureLinkLabel(_model->meetingURL());
    _copyLinkButton->copied->connect(_model->meetingURLCopied());

    // The locked pointer keeps the controller alive until its action has returned. The sender is
    // dropped because these actions do not depend on it.
    auto bindAction = [weak](const std::shared_ptr<SimpleButton>& button,
                             void (RosterPanelViewController::*action)()) {
        button->setAction([weak, action](kit::Control&) {
            if (auto strong = weak.lock())
                ((*strong).*action)();
        });
    };
    bindAction(_everyoneButton, &RosterPanelViewController::showEveryone);
    bindAction(_whosTalkingButton, &RosterPanelViewController::showSpeakingOnly);
    bindAction(_copyLinkButton, &RosterPanelViewController::copyLink);
    bindAction(_muteAllButton, &RosterPanelViewController::muteAllClicked);
    bindAction(_unmuteAllButton, &RosterPanelViewController::unmuteAllClicked);

    _tableView->addTableColumn(std::make_shared<kit::TableColumn>("roster", kWidth));
    // viewFor asks for cells under this same identifier; the two must match for a row to get its
    // view.
    _tableView->registerView(kRowIdentifier, [] { return RosterTableCellView::create(kWidth); });
    _tableView->setDataSource(this);
    _tableView->setDelegate(this);
    // Any change to the arranged entries reloads the whole table, which then asks again for the
    // row count, values and heights.
    _updater.keepUpToDate({_model->arrangedEntries()}, [weak] {
        if (auto strong = weak.lock())
            strong->_tableView->reloadData();
    });
    // The index set merges duplicates, so rows 2, 2 and 5 are noted as 2 and 5. The table then
    // asks heightOfRow again, and the zero duration makes the rows take their new heights without
    // animation.
    _model->events().rowHeightsChanged.subscribe(_lifetime, [weak](const std::vector<int>& rows) {
        auto strong = weak.lock();
        if (!strong)
            return;
        foundation::IndexSet set;
        for (int row : rows)
            set.insert(row);
        kit::AnimationContext::runAnimationGroup([&](kit::AnimationContext& context) {
            context.setDuration(0);
            strong->_tableView->noteHeightOfRowsWithIndexesChanged(set);
        });
    });
    // Deferred so that work already running on the main queue finishes before the table scrolls.
    // The row is copied into the block, since the event's reference may not outlive the callback.
    _model->events().scrollToWhollyVisibleRow.subscribe(_lifetime, [weak](const int& row) {
        foundation::DispatchQueue::main().async([weak, row] {
            if (auto strong = weak.lock())
                strong->_tableView->scrollRowToVisible(row);
        });
    });
}

// Gives a button two looks, chosen by `confirming`. Text, colours and icon all derive from that
// one property, so they change together, and a click has no visible confirmation until the model
// changes it.
void RosterPanelViewController::configureConfirmingButton(
    const std::shared_ptr<SimpleButton>& button, const std::string& confirmingText,
    const std::string& normalImage, const std::string& clickedImage, kit::CGFloat leftPadding,
    std::shared_ptr<const talvo::Property<bool>> confirming)
{
    auto normal = requiredImage(normalImage);
    auto clicked = requiredImage(clickedImage);
    button->cornerRadius = CornerRadius::manual(2);
    // The starting size. fontCheck may lower it to 9, and nothing in this class sets 11 again, so
    // a button shrunk for its longer confirming text keeps the smaller font afterwards.
    button->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    // Copied because the derived text outlives this call. For mute all, true gives "All Muted" and
    // false gives "Mute All".
    const auto title = button->storyboardTitle;
    auto derivedText = talvo::derive(confirming, [title, confirmingText](bool isConfirming) {
        return isConfirming ? std::optional(confirmingText) : title;
    });
    button->text->connect(derivedText);
    std::weak_ptr<SimpleButton> weakButton = button;
    // Reads the text and the flag when it runs, not when it is created, so a delayed check
    // measures what the button shows by then. The weak pointer avoids a cycle, as the button is
    // itself connected to the derived text that holds this closure.
    auto check = [weakButton, confirming, normal, clicked, leftPadding] {
        if (auto strong = weakButton.lock())
            fontCheck(*strong, strong->text->value().value_or(std::string()),
                      confirming->value() ? clicked : normal, leftPadding);
    };
    // The check measures against the button's width, which it has only once laid out: the first
    // check waits for the first layout with a width, later ones run as the text changes.
    _firstFontChecks.push_back([weakButton, check] {
        // A button that no longer exists counts as done: the check does nothing and its entry is
        // dropped. A live button without a width returns false and is tried again at the next
        // layout.
        auto strong = weakButton.lock();
        if (strong && strong->frame().width() <= 0)
            return false;
        check();
        return true;
    });
    // Text changes before the button has a width are skipped here, because the waiting first check
    // will read the latest text.
    derivedText->onChange(_lifetime, [weakButton, check] {
        auto strong = weakButton.lock();
        if (strong && strong->frame().width() > 0)
            check();
    });
    // Outside a confirmation, the fourth state already has the confirming look: muted grey here,
    // and white text and the clicked icon in the sets below. During a confirmation every state
    // shares that look, so moving between states changes nothing.
    button->backgroundColor->connect(talvo::derive(confirming, [](bool isConfirming) {
        using Set = ButtonStateSet<std::optional<kit::Color>>;
        if (isConfirming)
            return Set::all(Colors::mutedGrey());
        return Set{Colors::veryLightMutedGrey(), Colors::veryLightMutedGrey(), Colors::lightMutedGrey(),
                   Colors::mutedGrey()};
    }));
    button->textColor->connect(talvo::derive(confirming, [](bool isConfirming) {
        using Set = ButtonStateSet<kit::Color>;
        if (isConfirming)
            return Set::all(kit::Color::white());
        return Set{Colors::fiftyShadesDarker(), Colors::fiftyShadesDarker(), Colors::fiftyShadesDarker(),
                   kit::Color::white()};
    }));
    button->icon->connect(talvo::derive(confirming, [normal, clicked](bool isConfirming) {
        using Set = ButtonStateSet<std::shared_ptr<kit::Image>>;
        if (isConfirming)
            return Set::all(clicked);
        return Set{normal, normal, normal, clicked};
    }));
    // The same padding that fontCheck counts, so that the measured content matches what is laid
    // out. The cast drops any fraction.
    button->textLeadingPadding = static_cast<int>(leftPadding);
    button->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
}

// Halves the width left over after padding, image and text, and shrinks the font when that is 12
// or less. With a width of 140, padding 5 and an image 16 wide, text of 95 leaves 24, or 12 a
// side, and drops to 9 points; text of 94 leaves 12.5 a side and keeps its font. A missing image
// counts as 0. The text is measured with the button's current attributes, so a later call measures
// at the size already in use.
void RosterPanelViewController::fontCheck(SimpleButton& button, const std::string& text,
                                          const std::shared_ptr<kit::Image>& image, kit::CGFloat leftPadding)
{
    const kit::CGFloat width = button.frame().width();
    const kit::CGFloat imageWidth = image ? image->size().width : 0;
    const kit::CGFloat textWidth = kit::AttributedString(text, button.titleAttributes()).size().width;
    if ((width - (leftPadding + imageWidth + textWidth)) * 0.5 <= 12) {
        button.setFont(kit::Font::requiredNamed("ProximaNova-Regular", 9));
        button.updateTextFontAndAlignment();
    }
}

void RosterPanelViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    // The predicate does the work: each waiting check runs during the erase and is removed if it
    // returns true. A check thus succeeds once at most, and the list is empty for later layouts
    // once both buttons have been measured.
    std::erase_if(_firstFontChecks, [](const std::function<bool()>& check) { return check(); });
}

// Does not touch the buttons' selected state, which comes back through the model properties
// connected at load.
void RosterPanelViewController::showEveryone()
{
    _model->showAllEntries();
}

void RosterPanelViewController::showSpeakingOnly()
{
    _model->showSpeakingEntriesOnly();
}

void RosterPanelViewController::copyLink()
{
    _model->copyLink();
}

// The click goes straight to the model, and the "All Muted" look follows from its confirming
// property.
void RosterPanelViewController::muteAllClicked()
{
    _model->muteAll();
}

void RosterPanelViewController::unmuteAllClicked()
{
    _model->unmuteAll();
}

// The pointer form of any_cast returns null for an empty or differently typed value instead of
// throwing. It matches the exact type, so objectValue must keep storing a shared pointer to
// RosterPanelEntry for the row buttons to work.
std::shared_ptr<RosterPanelEntry> RosterPanelViewController::entryOf(kit::View& sender) const
{
    auto* cell = dynamic_cast<kit::TableCellView*>(sender.superview());
    if (!cell)
        return nullptr;
    const auto* entry = std::any_cast<std::shared_ptr<RosterPanelEntry>>(&cell->objectValue());
    return entry ? *entry : nullptr;
}

// Toggles the entry found through the clicked view, so no row index is needed that a reload could
// shift. A sender without an entry is ignored.
void RosterPanelViewController::audioMuteClicked(kit::View& sender)
{
    if (auto entry = entryOf(sender))
        entry->toggleMuteAudio();
}

void RosterPanelViewController::videoMuteClicked(kit::View& sender)
{
    if (auto entry = entryOf(sender))
        entry->toggleMuteVideo();
}

int RosterPanelViewController::numberOfRows(kit::TableView&)
{
    return _model ? static_cast<int>(_model->arrangedEntries()->value().size()) : 0;
}

// A row without an entry yields an empty value rather than a null pointer wrapped in one, and
// entryOf turns that into null.
std::any RosterPanelViewController::objectValue(kit::TableView&, kit::TableColumn*, int row)
{
    auto entry = _model ? _model->entryAt(row) : nullptr;
    return entry ? std::any(entry) : std::any();
}

// Rows share one kind of cell, so column and row are ignored; what a cell shows comes from
// objectValue.
std::shared_ptr<kit::View> RosterPanelViewController::viewFor(kit::TableView& tableView, kit::TableColumn*,
                                                              int)
{
    return tableView.makeView(kRowIdentifier, this);
}

// Asked again for the rows named in a rowHeightsChanged event, so the entry's height must already
// be up to date by then. Without a model or an entry the row gets 36 points.
kit::CGFloat RosterPanelViewController::heightOfRow(kit::TableView&, int row)
{
    auto entry = _model ? _model->entryAt(row) : nullptr;
    return entry ? entry->height() : 36;
}

} // namespace app
