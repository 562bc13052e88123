/*
 * Builds one row of the roster table and keeps its views in step with the `RosterPanelEntry` it
 * shows. The views and their layout constraints are made once, in `create`; afterwards the table
 * hands the row one entry after another through `setObjectValue`. Taking a different entry first
 * drops what watched the former one, then `configure` starts new watchers that copy the entry's
 * properties into the views. Clicks go the other way: the buttons call the entry, and the row
 * changes its look only when the entry's properties change.
 */
#include "app/sidepanel/Roster/RosterTableCellView.h"

#include "app/ui/hints/FTUEButton.h"

#include "app/sidepanel/Roster/RosterNameTextField.h"
#include "app/sidepanel/Roster/RosterPanelEntry.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// Height of the collapsed line. Vertical positions below are derived from it, so a different
// default height moves the whole line together.
constexpr kit::CGFloat kLineHeight = RosterPanelEntry::DefaultCellHeight;

std::shared_ptr<kit::ImageView> makeImageView()
{
    auto view = std::make_shared<kit::ImageView>();
    // The row places its views with explicit constraints; constraints generated from the view's
    // frame would conflict with them.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

// The icons beside the name (the menu arrow, the rename pencil, the joining animation) stand on the
// row's dropdown button: a click on one is the button's.
class NameIconView final : public kit::ImageView {
public:
    kit::View* hitTest(kit::Point) override { return nullptr; }
};

std::shared_ptr<kit::ImageView> makeNameIconView()
{
    auto view = std::make_shared<NameIconView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

// A button without a look of its own. The dropdown button covers the full width of the line, so a
// background in any state would hide the hover outline lying behind it.
std::shared_ptr<SimpleButton> clearButton()
{
    auto button = SimpleButton::create();
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->cornerRadius = CornerRadius::manual(0);
    button->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    return button;
}

std::shared_ptr<SimpleButton> muteButton(std::string accessibilityName)
{
    auto button = clearButton();
    // The button shows only an icon, so this label is what names it to assistive software.
    button->accessibilityLabel->connect(std::optional<std::string>(std::move(accessibilityName)));
    return button;
}

} // namespace

// Two steps, because `buildViews` calls `self()`, which needs a shared pointer already owning the
// row; inside the constructor there is none yet.
std::shared_ptr<RosterTableCellView> RosterTableCellView::create(kit::CGFloat width)
{
    auto row = std::make_shared<RosterTableCellView>(kit::Rect{0, 0, width, kLineHeight});
    row->buildViews();
    return row;
}

RosterTableCellView::RosterTableCellView(const kit::Rect& frame)
    : kit::TableCellView(frame)
{
}

RosterTableCellView::~RosterTableCellView() = default;

// The shared pointer comes from the `kit::View` base and is cast back down. The static cast is
// valid because the object is itself a `RosterTableCellView`.
std::shared_ptr<RosterTableCellView> RosterTableCellView::self()
{
    return std::static_pointer_cast<RosterTableCellView>(kit::View::shared_from_this());
}

// Makes the views in back-to-front order, then the constraints that tie them together. Runs once
// per row, before any entry arrives, so nothing here may read `_model` except inside a click
// handler.
void RosterTableCellView::buildViews()
{
    // Cuts off whatever reaches below the row's current height, so the section under the collapsed
    // line cannot draw over the next row.
    setClipsToBounds(true);
    // Click handlers hold the row weakly: the row owns the buttons and the buttons own their
    // handlers, so a strong pointer would form a cycle and the row would never be freed.
    std::weak_ptr<RosterTableCellView> weak = self();
    auto action = [weak](void (RosterTableCellView::*method)()) {
        return [weak, method](kit::Control&) {
            if (auto row = weak.lock())
                ((*row).*method)();
        };
    };

    // Added first so that it lies behind everything else. It is shown and hidden through its
    // layer's opacity, which leaves the layout alone.
    _hoverIndicator = std::make_shared<kit::View>();
    _hoverIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    _hoverIndicator->setWantsLayer(true);
    _hoverIndicator->layer()->setCornerRadius(3);
    _hoverIndicator->layer()->setBorderWidth(1);
    _hoverIndicator->layer()->setBorderColor(kit::Color::fromBytes(204, 211, 218));
    _hoverIndicator->layer()->setOpacity(0);
    addSubview(_hoverIndicator);

    // Second from the back: it takes clicks anywhere on the line that no view above it claims.
    _dropdownButton = clearButton();
    _dropdownButton->setAction(action(&RosterTableCellView::showDetailsButtonClicked));
    addSubview(_dropdownButton);

    _leftIndicator = std::make_shared<kit::ImageView>();
    _leftIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_leftIndicator);
    _nameTextFieldIndicator = std::make_shared<kit::View>();
    _nameTextFieldIndicator->setTranslatesAutoresizingMaskIntoConstraints(false);
    _nameTextFieldIndicator->setWantsLayer(true);
    _nameTextFieldIndicator->layer()->setCornerRadius(3);
    _nameTextFieldIndicator->layer()->setBorderColor(Colors::fiftyShadesDarker());
    // No outline at first: the border has its colour and radius ready but a width of 0.
    _nameTextFieldIndicator->layer()->setBorderWidth(0);
    addSubview(_nameTextFieldIndicator);

    _nameTextField = std::make_shared<RosterNameTextField>();
    _nameTextField->setTranslatesAutoresizingMaskIntoConstraints(false);
    _nameTextField->setEditable(false);
    _nameTextField->setBordered(false);
    _nameTextField->setBezeled(false);
    _nameTextField->setDrawsBackground(false);
    _nameTextField->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _nameTextField->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _nameTextField->setDelegate(this);
    // Above the joining label's 240, so in a row short of width the label shrinks first and only
    // then does the name lose its tail.
    _nameTextField->setContentCompressionResistancePriority(250, kit::LayoutOrientation::horizontal);
    addSubview(_nameTextField);
    setTextField(_nameTextField);

    _editNameIconImageView = makeNameIconView();
    _editNameIconImageView->setImage(kit::Image::named("roster_edit_name"));
    addSubview(_editNameIconImageView);
    _dropdownArrowImageView = makeNameIconView();
    addSubview(_dropdownArrowImageView);
    // Set through the method rather than on the view, so that `_dropdownArrowImageName` matches
    // the image from the start.
    setDropdownArrowImage("roster_right_arrow_normal");

    // Added after the name and the pencil, so it lies over both and a click on either starts the
    // rename action instead of reaching the dropdown button.
    _editNameButton = clearButton();
    _editNameButton->setAction(action(&RosterTableCellView::editNameButtonClick));
    // The button only lies over the name: its own size must not pull on the name's width, which it
    // would at the name's own priority (the name then lost its width at a change of font).
    _editNameButton->setContentHuggingPriority(1, kit::LayoutOrientation::horizontal);
    _editNameButton->setContentCompressionResistancePriority(1, kit::LayoutOrientation::horizontal);
    addSubview(_editNameButton);

    _joiningAnimationImageView = makeNameIconView();
    _joiningAnimationImageView->setWantsLayer(true);
    addSubview(_joiningAnimationImageView);
    _joiningLabel = kit::TextField::labelWithString("");
    _joiningLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
    _joiningLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    _joiningLabel->setTextColor(Colors::martinGrey());
    _joiningLabel->setDrawsBackground(false);
    _joiningLabel->setBordered(false);
    _joiningLabel->setContentCompressionResistancePriority(240, kit::LayoutOrientation::horizontal);
    addSubview(_joiningLabel);

    _sharingIndicatorImageView = makeImageView();
    addSubview(_sharingIndicatorImageView);
    _speaking = makeImageView();
    _speaking->setImage(kit::Image::named("roster_speaking"));
    _speaking->setWantsLayer(true);
    addSubview(_speaking);

    _audioMuteButton = muteButton("Microphone");
    // `_model` is read at the time of the click, so the one handler serves whichever entry the row
    // shows then, and does nothing before the first entry.
    _audioMuteButton->setAction([weak](kit::Control&) {
        if (auto row = weak.lock(); row && row->_model)
            row->_model->toggleMuteAudio();
    });
    addSubview(_audioMuteButton);
    _videoMutedButton = muteButton("Camera");
    _videoMutedButton->setAction([weak](kit::Control&) {
        if (auto row = weak.lock(); row && row->_model)
            row->_model->toggleMuteVideo();
    });
    addSubview(_videoMutedButton);
    _rosterMuteFTUEButton = FTUEButton::create();
    _rosterMuteFTUEButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _rosterMuteFTUEButton->popoverDisplayEdge = kit::RectEdge::minY;
    // Starts without a hint model; `configure` supplies the entry's.
    _rosterMuteFTUEButton->configure(nullptr);
    addSubview(_rosterMuteFTUEButton);

    // The collapsed line, along the top 36 points.
    auto line = [this](const std::shared_ptr<kit::View>& view) {
        return view->centerYAnchor().constraint(topAnchor(), kLineHeight / 2);
    };
    // The indicator's 11 points of margin and 14 of width, plus the gap of 1 below, start the name
    // 26 points from the row's leading edge.
    _moderatorIndicatorLeadingConstraint = _leftIndicator->leadingAnchor().constraint(leadingAnchor(), 11);
    _nameTextFieldLeadingConstraint =
        _nameTextField->leadingAnchor().constraint(_leftIndicator->trailingAnchor(), 1);
    _editNameIconWithConstraint = _editNameIconImageView->widthAnchor().constraint(0);
    _dropdownArrowImageViewWidthConstraint = _dropdownArrowImageView->widthAnchor().constraint(16);
    // With the pencil at width 0, the name's 2-point gap and this -4 put the arrow's frame 2
    // points inside the name's trailing edge, so the hidden pencil leaves no hole.
    _dropdownArrowLeadingConstraint =
        _dropdownArrowImageView->leadingAnchor().constraint(_editNameIconImageView->trailingAnchor(), -4);
    _joiningAnimationWidthConstraint = _joiningAnimationImageView->widthAnchor().constraint(14);
    _joiningAnimationTrailingConstraint =
        _joiningLabel->leadingAnchor().constraint(_joiningAnimationImageView->trailingAnchor(), 4);
    _sharingIndicatorWidthConstraint = _sharingIndicatorImageView->widthAnchor().constraint(0);
    _sharingIndicatorTrailingConstraint =
        _speaking->leadingAnchor().constraint(_sharingIndicatorImageView->trailingAnchor(), 0);
    // Two alternatives for the same edge of the name's outline. Only this one is activated below;
    // with both active the edge would be pinned to two places at once, so one has to go off before
    // the other comes on.
    _nameTextFieldIndicatorTrailingConstraint =
        _nameTextFieldIndicator->trailingAnchor().constraint(_nameTextField->trailingAnchor(), 4);
    _nameTextFieldIndicatorWhileEditingTrailingConstraint =
        _nameTextFieldIndicator->trailingAnchor().constraint(_joiningAnimationImageView->leadingAnchor(), -5);
    // Neither this width nor the next is activated here, and `resetForNewEntry` turns both off
    // again, so by default the label takes its width from its text.
    _joiningLabelZeroWidthConstraint = _joiningLabel->widthAnchor().constraint(0);
    _joiningLabelMaxWidthConstraint = _joiningLabel->widthAnchor().constraint(58);
    // One step below required, so the required limit in front of the sharing indicator can still
    // make the label narrower than 58 points without a conflict.
    _joiningLabelMaxWidthConstraint->setPriority(999);
    auto leftIndicatorWidth = _leftIndicator->widthAnchor().constraint(14);
    // Two chains meet in the middle. The left one runs from the indicator through name, pencil and
    // arrow to the joining label; the right one is fixed from the trailing edge: 10 + 24 + 4 + 24
    // + 6 + 16 puts the speaking icon's leading edge 84 points in. The only link between them is
    // the label's "less than or equal", which takes up the spare width. An equality there would
    // stretch or squeeze the left chain.
    kit::LayoutConstraint::activate({
        _hoverIndicator->leadingAnchor().constraint(leadingAnchor(), 4),
        _hoverIndicator->trailingAnchor().constraint(trailingAnchor(), -4),
        _hoverIndicator->topAnchor().constraint(topAnchor(), 2),
        _hoverIndicator->heightAnchor().constraint(kLineHeight - 4),
        _dropdownButton->leadingAnchor().constraint(leadingAnchor()),
        _dropdownButton->trailingAnchor().constraint(trailingAnchor()),
        _dropdownButton->topAnchor().constraint(topAnchor()),
        _dropdownButton->heightAnchor().constraint(kLineHeight),
        _moderatorIndicatorLeadingConstraint,
        leftIndicatorWidth,
        _leftIndicator->heightAnchor().constraint(14),
        line(_leftIndicator),
        _nameTextFieldLeadingConstraint,
        line(_nameTextField),
        _nameTextFieldIndicator->leadingAnchor().constraint(_nameTextField->leadingAnchor(), -4),
        _nameTextFieldIndicator->topAnchor().constraint(topAnchor(), 6),
        _nameTextFieldIndicator->heightAnchor().constraint(kLineHeight - 12),
        _nameTextFieldIndicatorTrailingConstraint,
        _editNameIconImageView->leadingAnchor().constraint(_nameTextField->trailingAnchor(), 2),
        _editNameIconWithConstraint,
        _editNameIconImageView->heightAnchor().constraint(16),
        line(_editNameIconImageView),
        _dropdownArrowLeadingConstraint,
        _dropdownArrowImageViewWidthConstraint,
        _dropdownArrowImageView->heightAnchor().constraint(16),
        line(_dropdownArrowImageView),
        _editNameButton->leadingAnchor().constraint(_nameTextField->leadingAnchor()),
        _editNameButton->trailingAnchor().constraint(_editNameIconImageView->trailingAnchor()),
        _editNameButton->topAnchor().constraint(topAnchor(), 4),
        _editNameButton->heightAnchor().constraint(kLineHeight - 8),
        _joiningAnimationImageView->leadingAnchor().constraint(_dropdownArrowImageView->trailingAnchor(), 6),
        _joiningAnimationWidthConstraint,
        _joiningAnimationImageView->heightAnchor().constraint(14),
        line(_joiningAnimationImageView),
        _joiningAnimationTrailingConstraint,
        line(_joiningLabel),
        // Never narrower than nothing: a name too long for the row is truncated instead.
        _joiningLabel->widthAnchor().constraintGreaterThanOrEqual(0),
        _joiningLabel->trailingAnchor().constraintLessThanOrEqual(_sharingIndicatorImageView->leadingAnchor(),
                                                                  -4),
        _sharingIndicatorWidthConstraint,
        _sharingIndicatorImageView->heightAnchor().constraint(16),
        line(_sharingIndicatorImageView),
        _sharingIndicatorTrailingConstraint,
        _speaking->widthAnchor().constraint(16),
        _speaking->heightAnchor().constraint(16),
        line(_speaking),
        _audioMuteButton->leadingAnchor().constraint(_speaking->trailingAnchor(), 6),
        _rosterMuteFTUEButton->centerXAnchor().constraint(_audioMuteButton->leadingAnchor()),
        _rosterMuteFTUEButton->centerYAnchor().constraint(_audioMuteButton->topAnchor()),
        _audioMuteButton->widthAnchor().constraint(24),
        _audioMuteButton->heightAnchor().constraint(24),
        line(_audioMuteButton),
        _videoMutedButton->leadingAnchor().constraint(_audioMuteButton->trailingAnchor(), 4),
        _videoMutedButton->trailingAnchor().constraint(trailingAnchor(), -10),
        _videoMutedButton->widthAnchor().constraint(24),
        _videoMutedButton->heightAnchor().constraint(24),
        line(_videoMutedButton),
    });
    // Room for the name first; the joining label gives way before it.
    _joiningLabel->setContentHuggingPriority(1000, kit::LayoutOrientation::horizontal);

    buildExpandedSection();
    setUpRenameLayout();
}

void RosterTableCellView::setObjectValue(std::any value)
{
    // The pointer form of `any_cast` gives null instead of throwing when the type differs. It
    // matches this exact shared pointer type only, so any other value, or a null entry, leaves the
    // row as it was.
    auto entry = std::any_cast<std::shared_ptr<RosterPanelEntry>>(&value);
    if (!entry || !*entry)
        return;
    // Compares pointers: another entry object for the same participant still counts as a new
    // entry. The reset must precede `configure`, since it would otherwise throw away the new
    // watchers.
    if (_model && _model != *entry)
        resetForNewEntry();
    kit::TableCellView::setObjectValue(value);
    configure(*entry);
}

// Returns the row to its neutral state as soon as the table recycles it. `_model` stays set, so a
// different entry resets the row once more in `setObjectValue`, with the same result.
void RosterTableCellView::prepareForReuse()
{
    kit::TableCellView::prepareForReuse();
    resetForNewEntry();
}

// Undoes what an entry may have left on the row: its watchers, a running animation, changed widths
// and open sub-panels.
void RosterTableCellView::resetForNewEntry()
{
    // Lets `draw` report a first drawing again for the next entry.
    _drewOnce = false;
    // Replacing the updater and the lifetime ends the former entry's updates and its `scrolled`
    // subscription. Without this, a change in that entry would still write into a row that now
    // shows someone else.
    _updater = talvo::TalvoUpdater();
    _subscriptions = talvo::Lifetime();
    // Stopped before the values below are set, so that a running animation cannot overwrite them.
    kit::MotionAnimator::shared().removeAllAnimations(_joiningAnimationImageView.get());
    _joiningAnimationImageView->setAlphaValue(1);
    _joiningAnimationImageView->setImageScaling(kit::ImageScaling::scaleAxesIndependently);
    // The same 14 and 4 the constraints were built with; keep them equal to those in `buildViews`.
    _joiningAnimationWidthConstraint->setConstant(14);
    _joiningAnimationTrailingConstraint->setConstant(4);
    _joiningLabelMaxWidthConstraint->setActive(false);
    _joiningLabelZeroWidthConstraint->setActive(false);
    // Both sub-panels are closed at once, without animation, so a recycled row does not appear
    // with the former entry's panel open.
    _callDetailsContainerViewHeightConstraint->setConstant(0);
    _dropParticipantContainerViewHeightConstraint->setConstant(0);
    _hoverIndicator->layer()->setOpacity(0);
}

void RosterTableCellView::configure(const std::shared_ptr<RosterPanelEntry>& entry)
{
    // Set first, because the methods below read `_model` to know what to watch.
    _model = entry;
    _rosterMuteFTUEButton->configure(entry->rosterMuteFTUEModel());
    // Asks for a drawing even if nothing visible differs, so that `draw` gets its chance to call
    // `viewDidDrawOnce` for this entry.
    setNeedsDisplay(true);
    setUpInnerButtonUpdates();
    setUpHoverIndicatorUpdates();
    setUpViewHeightUpdates();
    setUpScrollingCallback();
    setUpSharingIndicatorUpdates();
    setUpMuteButtonOpacityUpdates();
    setUpViewVisibilityUpdates();
    setUpViewVisibilityUpdatesForRename();
    setUpDropdownArrowAndEditIconUpdates();
    setUpPinningUpdates();
    setUpRDCButtonUpdates();
    setUpCollapsedContent();
}

void RosterTableCellView::draw(const kit::Rect& dirtyRect)
{
    kit::TableCellView::draw(dirtyRect);
    // A drawing before the first entry does not use up the flag. It is set before the call, so a
    // drawing started from within `viewDidDrawOnce` would not repeat it.
    if (!_drewOnce && _model) {
        _drewOnce = true;
        viewDidDrawOnce();
    }
}

void RosterTableCellView::setUpHoverIndicatorUpdates()
{
    // The callback keeps its own pointer to the entry, here and in the other methods that use
    // `_updater`, so it reads the same entry whose properties it watches, whatever `_model` holds
    // later.
    auto entry = _model;
    _updater.keepUpToDate(
        {_dropdownButton->hover(), entry->isSelected(), entry->isEditingName()}, [this, entry] {
            // Selection wins over everything; hovering counts only while no name is edited. A
            // hovered, unselected row therefore loses its outline when editing begins, while a
            // selected one keeps it.
            bool shown = entry->isSelected()->value() ||
                         (!entry->isEditingName()->value() && _dropdownButton->hover()->value());
            _hoverIndicator->layer()->setOpacity(shown ? 1 : 0);
        });
}

void RosterTableCellView::setDropdownArrowImage(const std::string& name)
{
    // Hover changes come often and mostly ask for the image already shown, so the lookup by name
    // is skipped for a repeat.
    if (_dropdownArrowImageName == name)
        return;
    _dropdownArrowImageName = name;
    _dropdownArrowImageView->setImage(kit::Image::named(name));
}

void RosterTableCellView::setUpDropdownArrowAndEditIconUpdates()
{
    auto entry = _model;
    _updater.keepUpToDate(
        {_dropdownButton->hover(), _editNameButton->hover(), entry->canEditName(), entry->isSelected()},
        [this, entry] {
            bool overRow = _dropdownButton->hover()->value();
            bool overName = _editNameButton->hover()->value();
            // The order matters: a selected row shows the selected arrow wherever the pointer is.
            // Over an editable name the arrow stays normal, as a click there is for the name and
            // not for the details; over a name that cannot be edited it highlights like the rest
            // of the row.
            if (entry->isSelected()->value())
                setDropdownArrowImage("roster_right_arrow_selected");
            else if (overRow && overName)
                setDropdownArrowImage(entry->canEditName()->value() ? "roster_right_arrow_normal"
                                                                    : "roster_right_arrow_hover");
            else
                setDropdownArrowImage(overRow ? "roster_right_arrow_hover" : "roster_right_arrow_normal");
        });
    _updater.keepUpToDate({_editNameButton->hover(), entry->isEditingName(), entry->canEditName()},
                          [this, entry] {
                              if (!entry->isEditingName()->value() && entry->canEditName()->value()) {
                                  bool over = _editNameButton->hover()->value();
                                  // The pencil and the arrow's gap change together. Hovering moves
                                  // the arrow from 2 + 0 - 4 = -2 to 2 + 16 + 4 = 22 points past
                                  // the name's trailing edge, which makes room for the pencil
                                  // between them.
                                  _editNameIconWithConstraint->setConstant(over ? 16 : 0);
                                  _dropdownArrowLeadingConstraint->setConstant(over ? 4 : -4);
                              } else {
                                  _editNameIconWithConstraint->setConstant(0);
                              }
                          });
}

void RosterTableCellView::setUpSharingIndicatorUpdates()
{
    auto entry = _model;
    _updater.keepUpToDate({entry->sharingIndicatorToolTip()}, [this, entry] {
        _sharingIndicatorImageView->setToolTip(entry->sharingIndicatorToolTip()->value());
    });
    _updater.keepUpToDate({entry->sharingIndicatorImage()}, [this, entry] {
        const auto& name = entry->sharingIndicatorImage()->value();
        // An icon takes 24 + 16 = 40 points and its absence takes none, so without sharing the
        // joining label and the name get that room.
        _sharingIndicatorWidthConstraint->setConstant(name ? 24 : 0);
        _sharingIndicatorTrailingConstraint->setConstant(name ? 16 : 0);
        _sharingIndicatorImageView->setImage(name ? kit::Image::named(*name) : nullptr);
    });
}

void RosterTableCellView::setUpMuteButtonOpacityUpdates()
{
    auto entry = _model;
    // The alpha changes only the look; whether the button can be clicked is connected separately
    // in `setUpCollapsedContent`.
    _updater.keepUpToDate({entry->videoButtonAlpha()}, [this, entry] {
        _videoMutedButton->setAlphaValue(entry->videoButtonAlpha()->value());
    });
    _updater.keepUpToDate({entry->audioButtonAlpha()}, [this, entry] {
        _audioMuteButton->setAlphaValue(entry->audioButtonAlpha()->value());
    });
}

// Renews the hover tracking on each scroll: rows move under a pointer that may itself stand still,
// and the hover outline, arrow and pencil all depend on the buttons' hover state.
void RosterTableCellView::setUpScrollingCallback()
{
    std::weak_ptr<RosterTableCellView> weak = self();
    // Tied to `_subscriptions`, so the reset for another entry ends it.
    _model->events().scrolled.subscribe(_subscriptions, [weak] {
        auto row = weak.lock();
        if (!row || !row->_model)
            return;
        std::vector<std::shared_ptr<SimpleButton>> buttons{row->_dropdownButton, row->_editNameButton};
        // The sub-panel's buttons are renewed only in the selected row, the one whose panel can be
        // open.
        if (row->_model->isSelected()->value()) {
            buttons.push_back(row->_rdcButton);
            buttons.push_back(row->_dropParticipantButton);
            buttons.push_back(row->_callDetailsButton);
        }
        for (const auto& button : buttons) {
            button->trackingArea->connect(kit::TrackingArea::make(
                button->bounds(),
                kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways | kit::trackingInVisibleRect,
                button));
        }
    });
}

void RosterTableCellView::setUpCollapsedContent()
{
    auto entry = _model;
    _updater.keepUpToDate({entry->name()}, [this, entry] {
        // A name arriving from the roster must not replace what the user is typing. The text is
        // held back only while both hold: the entry is being edited and the field has an active
        // editor.
        if (!entry->isEditingName()->value() || !_nameTextField->currentEditor())
            _nameTextField->setStringValue(entry->name()->value());
    });
    _updater.keepUpToDate({entry->nameFontName()}, [this, entry] {
        _nameTextField->setFont(
            kit::Font::requiredNamed(entry->nameFontName()->value(), RosterPanelEntry::kNameFontSize));
    });
    _updater.keepUpToDate({entry->nameColor()},
                          [this, entry] { _nameTextField->setTextColor(entry->nameColor()->value()); });
    _updater.keepUpToDate({entry->tooltip()}, [this, entry] { setToolTip(entry->tooltip()->value()); });
    _updater.keepUpToDate(
        {entry->displayLeftIndicator(), entry->leftIndicatorImage(), entry->leftIndicatorTooltip()},
        [this, entry] {
            const auto& image = entry->leftIndicatorImage()->value();
            // Hidden, not collapsed: the constraints still reserve its 14 points, so names line up
            // whether or not a row has an indicator.
            _leftIndicator->setHidden(!entry->displayLeftIndicator()->value());
            _leftIndicator->setImage(image ? kit::Image::named(*image) : nullptr);
            // No tooltip becomes an empty string, which replaces the text of an earlier one.
            _leftIndicator->setToolTip(entry->leftIndicatorTooltip()->value().value_or(""));
        });
    // Only the visibility changes, so the icon's 16 points stay reserved and the row does not
    // shift each time someone starts or stops talking.
    _updater.keepUpToDate({entry->speaking()},
                          [this, entry] { _speaking->setHidden(!entry->speaking()->value()); });
    _updater.keepUpToDate({entry->audioMuteButtonImage()}, [this, entry] {
        // One image for all button states, so hovering or pressing does not change the icon.
        _audioMuteButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(
            kit::Image::named(entry->audioMuteButtonImage()->value())));
    });
    _updater.keepUpToDate({entry->videoMuteButtonImage()}, [this, entry] {
        _videoMutedButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(
            kit::Image::named(entry->videoMuteButtonImage()->value())));
    });
    // Connected property to property and not through `_updater`, so `resetForNewEntry` leaves
    // these in place; `configure` connects them to the next entry.
    _audioMuteButton->enabledProperty->connect(entry->audioMuteButtonEnabled());
    _videoMutedButton->enabledProperty->connect(entry->videoMuteButtonEnabled());
}

// Only passes the click on. The outline and the arrow follow when the entry's `isSelected`
// changes.
void RosterTableCellView::showDetailsButtonClicked()
{
    if (_model)
        _model->selectCell();
}

// This and the two getters below return the constant set on the constraint, not a measured frame,
// so the value is current even before the next layout pass. Here it is 24 with an icon and 0
// without.
kit::CGFloat RosterTableCellView::sharingIndicatorWidth() const
{
    return _sharingIndicatorWidthConstraint->constant();
}

kit::CGFloat RosterTableCellView::editNameIconWidth() const
{
    return _editNameIconWithConstraint->constant();
}

kit::CGFloat RosterTableCellView::dropdownArrowLeading() const
{
    return _dropdownArrowLeadingConstraint->constant();
}

} // namespace app
