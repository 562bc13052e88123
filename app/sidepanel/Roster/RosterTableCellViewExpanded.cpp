// The roster row's expanded section: the inner buttons and the call-details and drop panels.

#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/sidepanel/Roster/RosterTableCellView.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// Builds and drives the part of a roster row that opens below the collapsed line: a column of
// inner buttons, the call-details panel and the drop confirmation. buildExpandedSection creates
// the views, most of them with a height constraint of zero, and the setUp methods then tie views
// and constraints to the bound entry. Click handlers do not touch the views: they call the entry,
// and the outcome comes back through the entry's properties. Visibility and height are kept by
// separate updaters, so an optional item in the column needs both. The setUp methods use _model
// unchecked, so an entry must be bound and the views built before they run.
constexpr kit::CGFloat kButtonHeight = RosterPanelEntry::DefaultCellHeight;
// Five lines, the first 12 points below the network alert and the others 4 points apart, end 12 +
// 5 * 20 + 4 * 4 = 128 points below it. A change here or in the list of titles has to fit
// RosterPanelEntry::CallDetailsContainerViewHeight.
constexpr kit::CGFloat kDetailsLineHeight = 20;

// Gives the panels' texts one look: 12 point, no background or border, cut off at the tail when
// too long. Callers change what differs afterwards, as the drop message does with its wrapping and
// font.
std::shared_ptr<kit::TextField> label(const std::string& text, const char* font, kit::Color color)
{
    auto field = kit::TextField::labelWithString(text);
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    field->setFont(kit::Font::requiredNamed(font, 12));
    field->setTextColor(color);
    field->setDrawsBackground(false);
    field->setBordered(false);
    field->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    return field;
}

// Keeps translations in their normal case and changes only the captions of the two drop panel
// buttons.
std::string upper(const std::string& text)
{
    return foundation::Text::uppercased(text, "");
}

} // namespace

// Collects all constraints in one list while creating the views and activates them at the end. The
// vertical layout is a chain in which each view hangs from the bottom of the one before, so a view
// of height zero closes up without moving any constraint.
void RosterTableCellView::buildExpandedSection()
{
    // The row owns the buttons and the buttons keep their actions, so a strong pointer here would
    // form a cycle that keeps the row alive.
    std::weak_ptr<RosterTableCellView> weak = self();
    // Turns a member function into a click action. The sender is ignored, and a click that arrives
    // after the row is gone does nothing.
    auto action = [weak](void (RosterTableCellView::*method)()) {
        return [weak, method](kit::Control&) {
            if (auto row = weak.lock())
                ((*row).*method)();
        };
    };
    _rdcButton = RosterRDCButton::create();
    _pinningButton = RosterInnerCellButton::create();
    _dropParticipantButton = RosterInnerCellButton::create();
    _callDetailsButton = RosterInnerCellButton::create();
    _rdcButton->setAction(action(&RosterTableCellView::rdcButtonClicked));
    _pinningButton->setAction(action(&RosterTableCellView::pinButtonClicked));
    _dropParticipantButton->setAction(action(&RosterTableCellView::dropParticipantButtonClicked));
    _callDetailsButton->setAction(action(&RosterTableCellView::callDetailsButtonClicked));

    _callDetailsContainerView = std::make_shared<BackgroundFillView>();
    _callDetailsContainerView->setBackgroundColor(kit::Color::fromBytes(247, 249, 251));
    _dropParticipantContainerView = std::make_shared<kit::View>();
    // The order here is the order on screen, from top to bottom. Each panel comes after the
    // buttons, so opening one leaves the buttons where they are.
    std::vector<std::shared_ptr<kit::View>> column{_rdcButton,
                                                   _pinningButton,
                                                   _dropParticipantButton,
                                                   _callDetailsButton,
                                                   _callDetailsContainerView,
                                                   _dropParticipantContainerView};
    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints;
    // 5 points between the collapsed line and the first inner button.
    auto previousBottom = topAnchor();
    // The first view is measured from the top of the row, so the gap has to span the whole
    // collapsed line as well as the 5 points.
    kit::CGFloat gap = kButtonHeight + 5;
    for (const auto& view : column) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        // The panels' contents have fixed heights and would draw outside a panel whose height is
        // zero; clipping makes the zero height effective.
        view->setClipsToBounds(true);
        addSubview(view);
        constraints.push_back(view->leadingAnchor().constraint(leadingAnchor()));
        constraints.push_back(view->trailingAnchor().constraint(trailingAnchor()));
        constraints.push_back(view->topAnchor().constraint(previousBottom, gap));
        previousBottom = view->bottomAnchor();
        // From the second view on, the chain starts at the previous view's bottom, so the views
        // touch.
        gap = 0;
    }
    // These five heights start closed and are kept as members because setUpViewHeightUpdates
    // changes their constants later.
    _rdcButtonHeightConstraint = _rdcButton->heightAnchor().constraint(0);
    _pinningButtonHeightConstraint = _pinningButton->heightAnchor().constraint(0);
    _dropParticipantButtonHeightConstraint = _dropParticipantButton->heightAnchor().constraint(0);
    _callDetailsContainerViewHeightConstraint = _callDetailsContainerView->heightAnchor().constraint(0);
    _dropParticipantContainerViewHeightConstraint =
        _dropParticipantContainerView->heightAnchor().constraint(0);
    for (const auto& height :
         {_rdcButtonHeightConstraint, _pinningButtonHeightConstraint, _dropParticipantButtonHeightConstraint,
          _callDetailsContainerViewHeightConstraint, _dropParticipantContainerViewHeightConstraint})
        constraints.push_back(height);
    // Call Details does not depend on an offer from the entry, so its height is fixed and only its
    // visibility changes.
    constraints.push_back(_callDetailsButton->heightAnchor().constraint(kButtonHeight));

    // The call details: the poor-network line, then one line per detail.
    _networkAlertContainerView = std::make_shared<kit::View>();
    _networkAlertContainerView->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The icon is 18 points high and centred, so without clipping it would still show when the
    // alert's height is zero.
    _networkAlertContainerView->setClipsToBounds(true);
    _callDetailsContainerView->addSubview(_networkAlertContainerView);
    auto alertIcon = std::make_shared<kit::ImageView>();
    alertIcon->setTranslatesAutoresizingMaskIntoConstraints(false);
    alertIcon->setImage(kit::Image::named("network_poor"));
    _networkAlertContainerView->addSubview(alertIcon);
    auto alertText = label(foundation::localized("Poor network connection", "roster details - poor network"),
                           "ProximaNova-Semibold", Colors::watermelon());
    _networkAlertContainerView->addSubview(alertText);
    // The detail lines hang from the bottom of this view, so changing this one constant moves them
    // all down or up together.
    _networkAlertContainerViewHeightConstraint = _networkAlertContainerView->heightAnchor().constraint(0);
    constraints.insert(
        constraints.end(),
        {_networkAlertContainerView->topAnchor().constraint(_callDetailsContainerView->topAnchor()),
         _networkAlertContainerView->leadingAnchor().constraint(_callDetailsContainerView->leadingAnchor()),
         _networkAlertContainerView->trailingAnchor().constraint(_callDetailsContainerView->trailingAnchor()),
         _networkAlertContainerViewHeightConstraint,
         alertIcon->leadingAnchor().constraint(_networkAlertContainerView->leadingAnchor(), 20),
         alertIcon->centerYAnchor().constraint(_networkAlertContainerView->centerYAnchor()),
         alertIcon->widthAnchor().constraint(18), alertIcon->heightAnchor().constraint(18),
         alertText->leadingAnchor().constraint(alertIcon->trailingAnchor(), 7),
         alertText->centerYAnchor().constraint(_networkAlertContainerView->centerYAnchor())});

    // The order must match the indices that setUpRDCButtonUpdates writes to: end point, video
    // sent, video received, video codecs, audio codecs. An entry without a title gets the
    // end-point image in place of a heading.
    const std::vector<std::string> titles = {
        "",
        foundation::localized("Video sent:", "roster details - title of the video resolution sent"),
        foundation::localized("Video received:", "roster details - title of the video resolution received"),
        foundation::localized("Video codecs:", "roster details - title of the video codecs, sent / received"),
        foundation::localized("Audio codecs:", "roster details - title of the audio codecs, sent / received"),
    };
    _endPointImageView = std::make_shared<kit::ImageView>();
    _endPointImageView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _callDetailsContainerView->addSubview(_endPointImageView);
    auto previous = _networkAlertContainerView->bottomAnchor();
    kit::CGFloat top = 12;
    for (const auto& title : titles) {
        auto value = label("", "ProximaNova-Regular", Colors::fiftyShadesDarker());
        _callDetailsContainerView->addSubview(value);
        // Only the value labels are kept, since the headings never change after this.
        _callDetailsValueLabels.push_back(value);
        constraints.push_back(value->topAnchor().constraint(previous, top));
        constraints.push_back(value->heightAnchor().constraint(kDetailsLineHeight));
        // An upper bound rather than a fixed edge: short values keep their own width, and long
        // ones are cut 12 points before the panel's edge.
        constraints.push_back(value->trailingAnchor().constraintLessThanOrEqual(
            _callDetailsContainerView->trailingAnchor(), -12));
        if (title.empty()) {
            constraints.push_back(_endPointImageView->leadingAnchor().constraint(
                _callDetailsContainerView->leadingAnchor(), 20));
            constraints.push_back(_endPointImageView->centerYAnchor().constraint(value->centerYAnchor()));
            constraints.push_back(_endPointImageView->widthAnchor().constraint(16));
            constraints.push_back(_endPointImageView->heightAnchor().constraint(16));
            // The text starts at 20 + 16 + 7 = 43 points from the left.
            constraints.push_back(value->leadingAnchor().constraint(_endPointImageView->trailingAnchor(), 7));
        } else {
            auto heading = label(title, "ProximaNova-Semibold", Colors::martinGrey());
            _callDetailsContainerView->addSubview(heading);
            constraints.push_back(
                heading->leadingAnchor().constraint(_callDetailsContainerView->leadingAnchor(), 20));
            // The heading takes its vertical place from the value, so the chain of lines runs
            // through the values alone.
            constraints.push_back(heading->centerYAnchor().constraint(value->centerYAnchor()));
            // A fixed start, independent of the heading's width, lines the values up in one
            // column.
            constraints.push_back(
                value->leadingAnchor().constraint(_callDetailsContainerView->leadingAnchor(), 120));
        }
        previous = value->bottomAnchor();
        top = 4;
    }

    // The drop confirmation.
    _dropParticipantMessageLabel = label(foundation::localized("Drop this participant from the meeting?",
                                                               "roster - drop confirmation message"),
                                         "ProximaNova-Regular", Colors::fiftyShadesDarker());
    // Replaces the truncation set by label, so that a long translation can run over several lines.
    _dropParticipantMessageLabel->setLineBreakMode(kit::LineBreakMode::byWordWrapping);
    _dropParticipantCancelButton = GreySubmitButton::create();
    _dropParticipantDropButton = PinkSubmitButton::create();
    _dropParticipantCancelButton->setAction(action(&RosterTableCellView::dropParticipantCancelButtonClicked));
    _dropParticipantDropButton->setAction(action(&RosterTableCellView::dropParticipantDropButtonClicked));
    for (const auto& view : std::vector<std::shared_ptr<kit::View>>{
             _dropParticipantMessageLabel, _dropParticipantCancelButton, _dropParticipantDropButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        _dropParticipantContainerView->addSubview(view);
    }
    const auto& panel = _dropParticipantContainerView;
    // Equal widths let the two buttons share what the margins leave: in a row 280 wide each gets
    // (280 - 20 - 12 - 20) / 2 = 114. The message starts at 20 and the buttons at 76, which leaves
    // 56 points for the text. Nothing is tied to the panel's bottom, so these constraints do not
    // conflict with a panel height of zero.
    constraints.insert(
        constraints.end(),
        {_dropParticipantMessageLabel->topAnchor().constraint(panel->topAnchor(), 20),
         _dropParticipantMessageLabel->leadingAnchor().constraint(panel->leadingAnchor(), 20),
         _dropParticipantMessageLabel->trailingAnchor().constraint(panel->trailingAnchor(), -20),
         _dropParticipantCancelButton->topAnchor().constraint(panel->topAnchor(), 76),
         _dropParticipantCancelButton->heightAnchor().constraint(36),
         _dropParticipantCancelButton->leadingAnchor().constraint(panel->leadingAnchor(), 20),
         _dropParticipantDropButton->topAnchor().constraint(_dropParticipantCancelButton->topAnchor()),
         _dropParticipantDropButton->heightAnchor().constraint(36),
         _dropParticipantDropButton->leadingAnchor().constraint(
             _dropParticipantCancelButton->trailingAnchor(), 12),
         _dropParticipantDropButton->trailingAnchor().constraint(panel->trailingAnchor(), -20),
         _dropParticipantDropButton->widthAnchor().constraint(_dropParticipantCancelButton->widthAnchor())});
    kit::LayoutConstraint::activate(constraints);
    // Has to come last, because it uses the buttons and the message label created above.
    configureInnerCellItems();
}

// Sets what stays the same whichever entry the row shows: icons, fixed titles, captions and fonts.
// Whatever depends on the entry is connected in the setUp methods.
void RosterTableCellView::configureInnerCellItems()
{
    _callDetailsButton->setIcon("roster_call_details");
    _callDetailsButton->titleText->connect(
        foundation::localized("Call Details", "Call details of participant"));
    _callDetailsButton->showNetworkStrengthIcon(true);
    _callDetailsButton->showDisclosureIcon(true);
    _pinningButton->setIcon("roster_pin_outline");
    // No title is set here, because it changes with the entry; setUpPinningUpdates connects it.
    _pinningButton->setAccessibilityIdentifier("Pin Participant");
    // A cancelled request reaches the row through this delegate as cancelRDC, while a click on the
    // button itself runs the action set in buildExpandedSection.
    _rdcButton->delegate = std::static_pointer_cast<RDCButtonDelegate>(self());
    _rdcButton->titleText->connect(foundation::localized(
        "Request desktop control", "Controller would like to request to control desktop of controllee"));
    _rdcButton->setAccessibilityIdentifier("Request desktop control");
    _dropParticipantButton->setIcon("roster_drop_participant");
    _dropParticipantButton->titleText->connect(
        foundation::localized("Drop from meeting", "Drop participant from meeting"));
    _dropParticipantButton->showDisclosureIcon(true);
    _dropParticipantCancelButton->text->connect(
        std::optional<std::string>(upper(foundation::localized("Cancel", ""))));
    _dropParticipantCancelButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    _dropParticipantCancelButton->updateTextFontAndAlignment();
    _dropParticipantDropButton->text->connect(
        std::optional<std::string>(upper(foundation::localized("Drop", "Drop participant"))));
    _dropParticipantDropButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    _dropParticipantDropButton->updateTextFontAndAlignment();
    kit::ParagraphStyle paragraph;
    // With lines of at most 16 points, three lines take 48 of the 56 points above the buttons; a
    // fourth would reach 20 + 64 = 84 and run into them at 76.
    paragraph.maximumLineHeight = 16;
    paragraph.alignment = kit::TextAlignment::center;
    kit::TextAttributes attributes;
    attributes.paragraphStyle = paragraph;
    attributes.font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
    attributes.foregroundColor = Colors::fiftyShadesDarker();
    // Reads the text back from the label, so the localized string is stated in one place. The
    // attributes carry their own font, 13 point instead of the 12 given by label.
    _dropParticipantMessageLabel->setAttributedStringValue(
        kit::AttributedString(_dropParticipantMessageLabel->stringValue(), attributes));
}

// Both highlights are derived from the one selectedSubCategory, so at most one of the two buttons
// is selected: with callDetails open, the first derivation gives false and the second true. These
// are connections on the buttons' own properties and do not go through _updater.
void RosterTableCellView::setUpInnerButtonUpdates()
{
    auto entry = _model;
    _dropParticipantButton->isSelected->connect(talvo::derive(
        entry->selectedSubCategory(), [](auto c) { return c == SelectedSubCategory::dropParticipant; }));
    _callDetailsButton->isSelected->connect(talvo::derive(
        entry->selectedSubCategory(), [](auto c) { return c == SelectedSubCategory::callDetails; }));
    _callDetailsButton->networkStrength->connect(entry->networkStrength());
}

void RosterTableCellView::setUpPinningUpdates()
{
    _pinningButton->titleText->connect(_model->pinningButtonText());
}

// Besides the desktop control button, this also fills the call-details panel, so changes to the
// detail texts belong here too.
void RosterTableCellView::setUpRDCButtonUpdates()
{
    auto entry = _model;
    _rdcButton->cancelButton()->text->connect(entry->rdcButtonSubtitleText());
    _rdcButton->cancelButton()->enabledProperty->connect(entry->rdcCancelButtonEnabled());
    _rdcButton->enabledProperty->connect(entry->rdcButtonEnabled());
    _rdcButton->rdcButtonConfiguration->connect(entry->rdcButtonConfiguration());
    // Follows the row's selection, so the value is false while the row is collapsed.
    _rdcButton->spinnerIsDisplayed->connect(entry->isSelected());
    _rdcButton->titleTextColor->connect(entry->rdcButtonTitleTextColor());

    // A change in one of these properties rewrites all the detail lines. Each property read in the
    // callback must be in this list, or its changes would not show until another one changes.
    _updater.keepUpToDate(
        {entry->endPointLabel(), entry->resolutionSendingLabel(), entry->resolutionReceivingLabel(),
         entry->videoSendingCodecLabel(), entry->videoReceivingCodecLabel(), entry->audioSendingCodecLabel(),
         entry->audioReceivingCodecLabel(), entry->endPointImageName()},
        [this, entry] {
            // Sent "A" and received "B" give "A / B"; the separator stays when a side is empty.
            auto pair = [](const std::string& sent, const std::string& received) {
                return sent + " / " + received;
            };
            _callDetailsValueLabels[0]->setStringValue(entry->endPointLabel()->value());
            _callDetailsValueLabels[1]->setStringValue(entry->resolutionSendingLabel()->value());
            _callDetailsValueLabels[2]->setStringValue(entry->resolutionReceivingLabel()->value());
            _callDetailsValueLabels[3]->setStringValue(
                pair(entry->videoSendingCodecLabel()->value(), entry->videoReceivingCodecLabel()->value()));
            _callDetailsValueLabels[4]->setStringValue(
                pair(entry->audioSendingCodecLabel()->value(), entry->audioReceivingCodecLabel()->value()));
            const auto& image = entry->endPointImageName()->value();
            // Without a name the image is cleared, so the previous one does not stay on screen.
            _endPointImageView->setImage(image ? kit::Image::named(*image) : nullptr);
        });
}

// Sets only the hidden flags and leaves the heights to setUpViewHeightUpdates. A button shows when
// the row is selected and the entry offers it: selected but not offered is hidden, and so is
// offered but not selected.
void RosterTableCellView::setUpViewVisibilityUpdates()
{
    auto entry = _model;
    _updater.keepUpToDate({entry->isSelected(), entry->displayPinningButton(), entry->displayRDCButton(),
                           entry->displayDropParticipantButton()},
                          [this, entry] {
                              bool hidden = !entry->isSelected()->value();
                              // The drop button of the confirmation is not listed, since it
                              // disappears with the container that holds it.
                              for (const auto& view : std::vector<std::shared_ptr<kit::View>>{
                                       _callDetailsButton, _dropParticipantCancelButton,
                                       _callDetailsContainerView, _dropParticipantContainerView})
                                  view->setHidden(hidden);
                              // A button the entry does not offer takes no room and shows nothing.
                              _rdcButton->setHidden(hidden || !entry->displayRDCButton()->value());
                              _pinningButton->setHidden(hidden || !entry->displayPinningButton()->value());
                              _dropParticipantButton->setHidden(
                                  hidden || !entry->displayDropParticipantButton()->value());
                          });
}

// Button heights follow what the entry offers, not whether the row is selected; panel heights
// follow the open category and the network strength.
void RosterTableCellView::setUpViewHeightUpdates()
{
    auto entry = _model;
    // Gives each button its own updater, so a change to one offer does not run the code for the
    // others. isDrop marks the button whose panel must not outlive it.
    auto follow = [this, entry](const std::shared_ptr<const talvo::Property<bool>>& shown,
                                std::shared_ptr<kit::LayoutConstraint> height, bool isDrop) {
        _updater.keepUpToDate({shown}, [this, entry, shown, height, isDrop] {
            height->setConstant(shown->value() ? kButtonHeight : 0);
            // If dropping is withdrawn while its confirmation is open, the panel would stay
            // without the button that controls it. This repeats the click that opened it, which
            // closes it if the entry treats a second choice of the same category as a deselection.
            if (isDrop && !shown->value() &&
                entry->selectedSubCategory()->value() == SelectedSubCategory::dropParticipant) {
                dropParticipantButtonClicked();
                // Closed directly, before the row height is updated below, rather than relying on
                // the panel updater having run by then.
                _dropParticipantContainerViewHeightConstraint->setConstant(0);
            }
            // Comes after the constants are set, so the entry is asked for a new row height once
            // the buttons have theirs.
            entry->updateRowHeightForRosterStatusChange();
        });
    };
    follow(entry->displayPinningButton(), _pinningButtonHeightConstraint, false);
    follow(entry->displayRDCButton(), _rdcButtonHeightConstraint, false);
    follow(entry->displayDropParticipantButton(), _dropParticipantButtonHeightConstraint, true);

    // Both properties feed one updater because the height of the call-details panel depends on
    // both.
    _updater.keepUpToDate({entry->selectedSubCategory(), entry->networkStrength()}, [this, entry] {
        bool poor = entry->networkStrength()->value() == 1;
        auto alert = poor ? RosterPanelEntry::NetworkStrengthContainerViewHeight : 0;
        _networkAlertContainerViewHeightConstraint->setConstant(alert);
        auto open = entry->selectedSubCategory()->value();
        // The alert's height is added to the panel's, so the detail lines keep their full room
        // when the alert pushes them down. With the panel closed the sum is not used and the
        // height is 0, even on a poor network.
        _callDetailsContainerViewHeightConstraint->setConstant(
            open == SelectedSubCategory::callDetails
                ? RosterPanelEntry::CallDetailsContainerViewHeight + alert
                : 0);
        _dropParticipantContainerViewHeightConstraint->setConstant(
            open == SelectedSubCategory::dropParticipant
                ? RosterPanelEntry::DropParticipantContainerViewHeight
                : 0);
    });
}

// Opens nothing itself: the entry's new category selects the button and sets the panel height
// through the updaters. Like the other handlers, it does nothing while no entry is bound.
void RosterTableCellView::callDetailsButtonClicked()
{
    if (_model)
        _model->setSelectedSubCategory(SelectedSubCategory::callDetails);
}

void RosterTableCellView::pinButtonClicked()
{
    if (_model)
        _model->togglePinned();
}

// Only asks for the confirmation; nobody is dropped here. It is also called by
// setUpViewHeightUpdates when the entry withdraws the offer.
void RosterTableCellView::dropParticipantButtonClicked()
{
    if (_model)
        _model->setSelectedSubCategory(SelectedSubCategory::dropParticipant);
}

// The one handler that drops the participant. It leaves the panel as it is, so closing it is up to
// the entry.
void RosterTableCellView::dropParticipantDropButtonClicked()
{
    if (_model)
        _model->dropParticipantFromMeeting();
}

// Sends the same category as the button that opened the panel, so Cancel works only as long as the
// entry takes a repeated choice as closing.
void RosterTableCellView::dropParticipantCancelButtonClicked()
{
    if (_model)
        _model->setSelectedSubCategory(SelectedSubCategory::dropParticipant);
}

void RosterTableCellView::rdcButtonClicked()
{
    if (_model)
        _model->requestRDCControl();
}

void RosterTableCellView::cancelRDC()
{
    if (_model)
        _model->cancelRDCControl();
}

// Returns the constant the updaters last set, not the laid-out frame, so it is right before a
// layout pass. The constraint must exist, so buildExpandedSection has to have run; the same holds
// for the two getters below.
kit::CGFloat RosterTableCellView::callDetailsPanelHeight() const
{
    return _callDetailsContainerViewHeightConstraint->constant();
}

kit::CGFloat RosterTableCellView::dropPanelHeight() const
{
    return _dropParticipantContainerViewHeightConstraint->constant();
}

// Follows the network strength alone, so it can be above zero while callDetailsPanelHeight is 0.
kit::CGFloat RosterTableCellView::networkAlertHeight() const
{
    return _networkAlertContainerViewHeightConstraint->constant();
}

} // namespace app
