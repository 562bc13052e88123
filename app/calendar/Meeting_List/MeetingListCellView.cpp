/*
 * Builds a meeting row in code, fills it from its object value and turns hovers and clicks into
 * joins or a page change. create() connects the weak outlets and the constraints before
 * awakeFromNib(), which wires the buttons and the hover area. From then on setObjectValue() stores
 * the entry and configure() shows it, with subscriptions bound to _modelLifetime keeping the
 * countdown and the button layout current. The entry is not cached: callbacks and clicks fetch it
 * through model(). Two alternating constraints place the join control inside or outside the row,
 * and _joinButtonsVisible settles whether a finished animation may hide it.
 */
#include "app/calendar/Meeting_List/MeetingListCellView.h"

#include "app/calendar/Meeting_List/MeetingListEntry.h"
#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"
#include "app/join/MeetingStartSources.h"
#include "app/joinui/SecondaryJoinModeMenu.h"
#include "app/services/AnalyticsUtil.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/ComboButton.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/ViewAnimations.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/Coder.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/text/TextAttributes.h"

namespace app {

namespace {

constexpr kit::CGFloat kRowWidth = 320;
constexpr kit::CGFloat kRowHeight = 65;
constexpr kit::CGFloat kJoinButtonWidth = 96;
constexpr kit::CGFloat kJoinButtonHeight = 28;
constexpr unsigned kTrackingOptions =
    kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect;

// Locks an outlet or stops the program with the outlet's name, so callers can use the result
// without a null check.
template <typename T> std::shared_ptr<T> required(const std::weak_ptr<T>& outlet, const char* name)
{
    auto strong = outlet.lock();
    if (!strong)
        foundation::fatalError(std::string("MeetingListCellView: the outlet ") + name + " is not connected");
    return strong;
}

// std::any_cast matches the exact stored type and does not convert a pointer to a base class, so
// each pointer type a row may be given has its own branch. A MeetingListEntry that is really a day
// header fails the dynamic cast and gives null, as does a value of another type.
std::shared_ptr<AnyMeetingEntry> entryOf(const std::any& value)
{
    if (const auto* row = std::any_cast<std::shared_ptr<MeetingListEntry>>(&value))
        return std::dynamic_pointer_cast<AnyMeetingEntry>(*row);
    if (const auto* entry = std::any_cast<std::shared_ptr<AnyMeetingEntry>>(&value))
        return *entry;
    if (const auto* upcoming = std::any_cast<std::shared_ptr<UpcomingMeetingEntry>>(&value))
        return *upcoming;
    return nullptr;
}

// White, centred text for one part of the countdown. The cap on the line height keeps the three
// lines compact: 14 + 19 + 14 = 47 points in a row of 65.
kit::TextAttributes countdownAttributes(const char* font, kit::CGFloat size, kit::CGFloat lineHeight)
{
    kit::ParagraphStyle paragraph;
    paragraph.alignment = kit::TextAlignment::center;
    paragraph.maximumLineHeight = lineHeight;
    kit::TextAttributes attributes;
    attributes.font = kit::Font::requiredNamed(font, size);
    attributes.foregroundColor = kit::Color::white();
    attributes.paragraphStyle = paragraph;
    return attributes;
}

} // namespace

void MeetingListCellView::registerNib()
{
    const std::string name(NibName);
    // Makes repeated calls harmless: the first registration under this name stays.
    if (kit::Nib::isRegistered(name))
        return;
    kit::Nib::registerNib(
        name, [](kit::Responder*) -> std::vector<std::shared_ptr<kit::Responder>> { return {create()}; });
}

std::shared_ptr<MeetingListCellView>
MeetingListCellView::create(std::shared_ptr<basecore::Container> container)
{
    if (!container)
        container = appContainer();
    // The cell has to be owned by a shared_ptr before awakeFromNib() runs, because the setup there
    // calls shared_from_this(), which throws on an object without such an owner. That is why the
    // setup is not part of the constructor.
    auto cell = std::make_shared<MeetingListCellView>(std::move(container),
                                                      kit::Rect{{0, 0}, {kRowWidth, kRowHeight}});
    cell->setIdentifier(std::string(identifier));
    auto countdown = kit::TextField::labelWithString(std::string());
    countdown->setAlignment(kit::TextAlignment::center);
    // Room for the text before the number, the number itself and the text after it.
    countdown->setMaximumNumberOfLines(3);
    auto title = kit::TextField::labelWithString(std::string());
    title->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    title->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    auto date = kit::TextField::labelWithString(std::string());
    date->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    date->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    kit::Coder coder;
    coder.frame = kit::Rect{{0, 0}, {kJoinButtonWidth, kJoinButtonHeight}};
    coder.translatesAutoresizingMaskIntoConstraints = false;
    auto join = ComboButton::create(coder);
    // The list's type is spelled out because the four pointers have different types, from which no
    // common element type can be deduced.
    for (const std::shared_ptr<kit::View>& view :
         std::initializer_list<std::shared_ptr<kit::View>>{countdown, title, date, join}) {
        // Constraints derived from the views' frames would otherwise compete with the ones
        // activated below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        cell->addSubview(view);
    }
    // Kept as an outlet because configure() changes its constant: 77 clears the countdown, which
    // ends at 12 + 52 = 64, and 30 moves the title into the space of a hidden countdown.
    cell->countdownLeading =
        title->leadingAnchor().constraint(cell->leadingAnchor(), kCountdownLeadingUpcoming);
    // The shown position of the join control, 12 points inside the right edge. It is active only
    // until awakeFromNib() swaps it for the hidden position.
    cell->joinButtonsTrailing = join->trailingAnchor().constraint(cell->trailingAnchor(), -12);
    kit::LayoutConstraint::activate({
        countdown->leadingAnchor().constraint(cell->leadingAnchor(), 12),
        countdown->widthAnchor().constraint(52),
        countdown->centerYAnchor().constraint(cell->centerYAnchor()),
        cell->countdownLeading,
        title->trailingAnchor().constraintLessThanOrEqual(cell->trailingAnchor(), -12),
        title->bottomAnchor().constraint(cell->centerYAnchor(), 1),
        date->leadingAnchor().constraint(title->leadingAnchor()),
        date->trailingAnchor().constraintLessThanOrEqual(cell->trailingAnchor(), -12),
        date->topAnchor().constraint(title->bottomAnchor(), 2),
        join->centerYAnchor().constraint(cell->centerYAnchor()),
        join->heightAnchor().constraint(kJoinButtonHeight),
        cell->joinButtonsTrailing,
    });
    // The outlets are weak; the cell's subview tree is what keeps these views alive once the local
    // pointers are gone.
    cell->countdownLabel = countdown;
    cell->titleLabel = title;
    cell->dateLabel = date;
    cell->joinButton = join;
    cell->setTextField(title);
    // Comes last, since it needs joinButton and joinButtonsTrailing to be set.
    cell->awakeFromNib();
    return cell;
}

MeetingListCellView::MeetingListCellView(std::shared_ptr<basecore::Container> container,
                                         const kit::Rect& frame)
    : kit::TableCellView(frame)
    , secondaryJoinModeMenu(std::make_shared<SecondaryJoinModeMenu>())
{
    _analyticsUtil = container->resolveRequired<AnalyticsUtilProtocol>();
}

MeetingListCellView::~MeetingListCellView() = default;

void MeetingListCellView::awakeFromNib()
{
    setupJoinButton();
    createTrackingArea();
}

void MeetingListCellView::setupJoinButton()
{
    const auto button = required(joinButton, "joinButton");
    // The hidden position: the control's left edge on the row's right edge, so it lies just
    // outside. It must exist before setJoinButtonsVisibility() below, which switches it on.
    _joinButtonsLeading = button->leadingAnchor().constraint(trailingAnchor());
    button->configureAsDefaultWhiteButton();
    setJoinButtonsVisibility(false, false);
    std::weak_ptr<MeetingListCellView> weakSelf =
        std::static_pointer_cast<MeetingListCellView>(shared_from_this());
    // The button belongs to the row, so an action holding the row strongly would keep both alive
    // forever; it holds the row weakly and does nothing once the row is gone.
    button->mainButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->joinClicked();
    });
    button->popoverButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->popoverButtonClicked();
    });
    secondaryJoinModeMenu->delegate = std::static_pointer_cast<SecondaryJoinModesListItemDelegate>(
        std::static_pointer_cast<MeetingListCellView>(shared_from_this()));
    button->setAccessibilityPrefix("Meeeting List Cell");
}

std::shared_ptr<AnyMeetingEntry> MeetingListCellView::model() const
{
    return entryOf(objectValue());
}

void MeetingListCellView::setObjectValue(std::any value)
{
    // The base class stores the value first, because model() reads it back from there.
    kit::TableCellView::setObjectValue(std::move(value));
    if (auto entry = model())
        configure(entry);
}

void MeetingListCellView::configure(const std::shared_ptr<AnyMeetingEntry>& entry)
{
    // Whatever the row followed of its previous model ends here, so a reused row follows one model.
    _modelLifetime.end();
    setWantsLayer(true);
    layer()->setBackgroundColor(entry->backgroundColor());
    const auto title = required(titleLabel, "titleLabel");
    const auto date = required(dateLabel, "dateLabel");
    const auto countdown = required(countdownLabel, "countdownLabel");
    title->setStringValue(entry->title());
    date->setStringValue(entry->dateString());
    // An entry without a text colour of its own is shown in white. The colour is set on every
    // pass, so a reused row does not keep that of its previous entry.
    const auto color = entry->textColor().value_or(kit::Color::white());
    title->setTextColor(color);
    date->setTextColor(color);
    title->setAccessibilityIdentifier("Meeting List Title");
    setAccessibilityRole(kit::AccessibilityRole::cell);
    setAccessibilityLabel(entry->title());

    // Only upcoming meetings have a countdown; an entry of another kind hides the label and lets
    // the title start further left.
    if (auto upcoming = std::dynamic_pointer_cast<UpcomingMeetingEntry>(entry)) {
        std::weak_ptr<MeetingListCellView> weakSelf =
            std::static_pointer_cast<MeetingListCellView>(shared_from_this());
        // The callback captures neither the entry nor a strong row. It looks the current entry up
        // when it runs, so the text it shows belongs to the model the row has at that moment.
        upcoming->countdownString()->onChange(_modelLifetime, [weakSelf] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            if (auto current = std::dynamic_pointer_cast<UpcomingMeetingEntry>(self->model()))
                self->updateCountdown(*current);
        });
        // Shows the present text right away instead of waiting for the next change.
        updateCountdown(*upcoming);
        countdown->setHidden(false);
        countdownLeading->setConstant(kCountdownLeadingUpcoming);
    } else {
        countdown->setHidden(true);
        countdownLeading->setConstant(kCountdownLeadingRecent);
    }

    std::weak_ptr<MeetingListCellView> weakSelf =
        std::static_pointer_cast<MeetingListCellView>(shared_from_this());
    // The last value is replayed on subscribing, so a reused row takes over its new entry's
    // layout. Both branches set the button and the menu together: with a merged button the menu
    // has to offer all join modes, otherwise the usual secondary ones are enough.
    entry->mergeJoinButtons().subscribe(_modelLifetime, [weakSelf](const bool& merge) {
        auto self = weakSelf.lock();
        if (!self)
            return;
        const auto button = required(self->joinButton, "joinButton");
        if (merge) {
            button->mergeButtons();
            self->secondaryJoinModeMenu->includeAllJoinModes();
        } else {
            button->unmergeButtons();
            self->secondaryJoinModeMenu->joinModeOptions->setValue(usualSecondaryJoinModes());
        }
    });
}

// Styles the whole text small, then sets the number apart. "IN 5 MIN" with the range {3, 1} has
// its number end at 4: the space at 4 and the space at 2 become line breaks, giving "IN\n5\nMIN",
// and the range {3, 1} still covers the "5" that gets the large font.
kit::AttributedString
MeetingListCellView::countdownText(const std::string& text,
                                   const std::optional<foundation::TextRange>& rangeOfNumber)
{
    kit::MutableAttributedString result(text, countdownAttributes("ProximaNova-Regular", 11, 14));
    // Without a range, or with an empty one or one that reaches past the text, the small text is
    // returned unbroken.
    if (rangeOfNumber && rangeOfNumber->length > 0 && rangeOfNumber->end() <= result.length()) {
        const auto range = *rangeOfNumber;
        // After first, so that the number's place does not move before its line break goes in.
        if (range.end() < result.length())
            result.replaceCharacters({range.end(), 1}, "\n");
        if (range.location > 0)
            result.replaceCharacters({range.location - 1, 1}, "\n");
        result.setAttributes(countdownAttributes("ProximaNova-Light", 18, 19), range);
    }
    return kit::AttributedString(result);
}

void MeetingListCellView::updateCountdown(const UpcomingMeetingEntry& entry)
{
    const auto& info = entry.countdownString()->value();
    required(countdownLabel, "countdownLabel")
        ->setAttributedStringValue(countdownText(info.string, info.rangeOfNumber));
}

// Moves the join control in or out by swapping two constraints, with the button's hidden flag
// following at the right end of the movement. Both constraints must exist, so this can run only
// after setupJoinButton() has made the leading one.
void MeetingListCellView::setJoinButtonsVisibility(bool visible, bool animate)
{
    const auto button = required(joinButton, "joinButton");
    // Recorded before any animation starts, so that a completion of an earlier call sees the
    // newest wish.
    _joinButtonsVisible = visible;
    if (visible) {
        // Unhidden before the layout changes, so that the slide-in can be seen.
        button->setHidden(false);
        // The old constraint goes off before the new one comes on. Active together they would ask
        // for a button with its left edge at the row's edge and its right edge 12 points before
        // it, a width of -12.
        _joinButtonsLeading->setActive(false);
        joinButtonsTrailing->setActive(true);
    } else {
        joinButtonsTrailing->setActive(false);
        _joinButtonsLeading->setActive(true);
    }
    std::weak_ptr<ComboButton> weakButton = button;
    std::weak_ptr<MeetingListCellView> weakSelf =
        std::static_pointer_cast<MeetingListCellView>(shared_from_this());
    // Runs at the end of the slide, or at once without animation. Hiding waits until then so that
    // the button stays visible while it moves out; for a show it does nothing.
    auto hideWhenGone = [weakButton, weakSelf, visible] {
        auto self = weakSelf.lock();
        auto strong = weakButton.lock();
        // A later show wins over a hide whose animation ends after it.
        if (self && strong && !visible && !self->_joinButtonsVisible)
            strong->setHidden(true);
    };
    if (animate)
        animateLayout(shared_from_this(), hideWhenGone);
    else
        hideWhenGone();
}

// The area follows the row's visible part by itself, so a scroll, a resize or a trip out of the window
// keeps it, and with it whether the pointer is inside: its exit reaches the row wherever the row went.
void MeetingListCellView::createTrackingArea()
{
    // Setup and each reuse both come through here; removing the old area first leaves the row with
    // one.
    if (_trackingArea)
        removeTrackingArea(_trackingArea);
    _trackingArea = kit::TrackingArea::make(bounds(), kTrackingOptions, shared_from_this());
    addTrackingArea(_trackingArea);
}

void MeetingListCellView::mouseEntered(const kit::Event& event)
{
    // An event from some other tracking area is ignored, while one that carries no area is
    // accepted.
    if (event.trackingArea() && event.trackingArea() != _trackingArea)
        return;
    setJoinButtonsVisibility(true, true);
}

void MeetingListCellView::mouseExited(const kit::Event& event)
{
    if (event.trackingArea() && event.trackingArea() != _trackingArea)
        return;
    setJoinButtonsVisibility(false, true);
}

void MeetingListCellView::mouseDown(const kit::Event& event)
{
    // The base class handles the click before the entry opens its page.
    kit::TableCellView::mouseDown(event);
    if (auto entry = model())
        entry->select();
}

void MeetingListCellView::prepareForReuse()
{
    kit::TableCellView::prepareForReuse();
    _modelLifetime.end();
    // A reused row starts as a new one: its join control out of sight, the pointer not yet inside.
    setJoinButtonsVisibility(false, false);
    createTrackingArea();
}

void MeetingListCellView::joinClicked()
{
    joinMeeting(ZelkJoinMode::useAudioPreference);
}

void MeetingListCellView::popoverButtonClicked()
{
    _analyticsUtil->trackJoinOptionClicked();
    // The menu is anchored to the arrow part of the control, not to the whole button.
    secondaryJoinModeMenu->attachToView(*required(joinButton, "joinButton")->popoverButton);
}

void MeetingListCellView::selected(SecondaryJoinModes mode)
{
    // The menu closes before the join begins.
    secondaryJoinModeMenu->dismiss();
    joinMeeting(app::joinMode(mode));
}

// The common end of both ways to join, the main button and the menu. The start source is worked
// out from the kind of entry, and the entry itself carries out the join.
void MeetingListCellView::joinMeeting(ZelkJoinMode joinMode)
{
    const auto entry = model();
    const clientcore::MeetingStartSource* source = &MeetingStartSources::recent();
    // A cast of a null entry gives null, so this is fine before the null check below. For an
    // upcoming meeting a Google ID is looked at first: one with both a Google and an Outlook ID
    // counts as Google, and one with neither as Corvana.
    if (auto upcoming = std::dynamic_pointer_cast<UpcomingMeetingEntry>(entry)) {
        const auto& meeting = upcoming->meeting();
        source = meeting.googleID    ? &MeetingStartSources::upcomingGoogle()
                 : meeting.outlookID ? &MeetingStartSources::upcomingOutlook()
                                     : &MeetingStartSources::upcomingCorvana();
    }
    if (!entry)
        return;
    // A meeting without an ID is recorded with an empty one.
    _analyticsUtil->trackMeetingTimeZero(entry->meetingID().value_or(std::string()), source->rawValue());
    entry->join(joinMode);
}

} // namespace app
