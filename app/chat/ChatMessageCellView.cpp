/*
 * Draws one chat message as text on a coloured bubble under a name and a time, on the left for
 * others and on the right for the user's own. `create` constructs a cell and builds its views and
 * constraints once; after that each entry arrives through `setObjectValue`, which fills the texts
 * and sizes the bubble. An own message's alignment depends on the row's width, so it is worked out
 * again on each layout. `hideDescriptiveInfo` collapses the name line, and `prepareForReuse`
 * restores it before the cell takes another entry.
 */
#include "app/chat/ChatMessageCellView.h"

#include "app/chat/ChatPanelEntry.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/AttributedString.h"
#include "platform/kit/text/Font.h"

#include <cmath>

namespace app {

namespace {

// The text view's insets from the row's edges, and the bubble's from the text. The text stands half
// the bubble's extra width in from the bubble's edge on its side, so that a one-line message has the
// same room on its left and right (its text view draws from its very edge).
constexpr kit::CGFloat kBubbleExtraWidth = 18;
constexpr kit::CGFloat kBubbleSidePadding = kBubbleExtraWidth / 2;
// In a row 300 wide, another's text runs from 27 to 253 and its bubble from 18 to at most 257. An
// own text runs from 63 to 289 and its bubble from at least 59 to 298. Both sides thus give the
// text 226 and the bubble at most 239.
constexpr kit::CGFloat kOtherTextLeading = 27;
constexpr kit::CGFloat kOtherTextTrailing = 47;
constexpr kit::CGFloat kOtherBubbleTrailing = 43;
constexpr kit::CGFloat kSelfTextLeading = 63;
constexpr kit::CGFloat kSelfTextTrailing = 11;
constexpr kit::CGFloat kSelfBubbleLeading = 59;
constexpr kit::CGFloat kBubblePadding = 8;

kit::Font regularFont()
{
    return kit::Font::requiredNamed("ProximaNova-Regular", 13);
}

kit::Font semiboldFont()
{
    return kit::Font::requiredNamed("ProximaNova-Semibold", 13);
}

std::shared_ptr<kit::TextField> makeLabel(kit::Font font)
{
    auto label = kit::TextField::labelWithString("");
    label->setFont(font);
    label->setTextColor(Colors::fiftyShadesDarker());
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

} // namespace

// The constructor leaves the subviews null, and filling the cell uses them unchecked, so a cell
// has to come from `create`, which runs `build` before handing it out.
std::shared_ptr<ChatMessageCellView> ChatMessageCellView::create(kit::CGFloat width)
{
    auto cell = std::shared_ptr<ChatMessageCellView>(new ChatMessageCellView(width, false));
    cell->build();
    return cell;
}

std::shared_ptr<ChatMessageSelfCellView> ChatMessageSelfCellView::create(kit::CGFloat width)
{
    auto cell = std::make_shared<ChatMessageSelfCellView>(width);
    cell->build();
    return cell;
}

ChatMessageCellView::ChatMessageCellView(kit::CGFloat width, bool self)
    : kit::TableCellView(kit::Rect{{0, 0}, {width, 60}})
    , _self(self)
{
}

ChatMessageCellView::~ChatMessageCellView()
{
    // The text view holds this cell as its delegate through a bare `this`; it is null if `build`
    // did not run.
    if (_messageTextView)
        _messageTextView->setDelegate(nullptr);
}

void ChatMessageCellView::build()
{
    // The two kinds need separate identifiers: colours and side constraints are fixed here by
    // `_self`, so a cell reused for the other kind would keep the wrong look.
    setIdentifier(std::string(_self ? ChatMessageSelfCellView::identifier : ChatMessageCellView::identifier));
    _nameTextField = makeLabel(semiboldFont());
    _timestampTextField = makeLabel(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    _timestampTextField->setTextColor(Colors::maxSteel());

    _messageTextView = std::make_shared<kit::TextView>();
    _messageTextView->setTranslatesAutoresizingMaskIntoConstraints(false);
    _messageTextView->setFont(regularFont());
    _messageTextView->setTextContainerInset({0, 0});
    _messageTextView->setAutomaticLinkDetectionEnabled(true);
    _messageTextView->setEditable(false);
    _messageTextView->setSelectable(true);
    _messageTextView->setDelegate(this);
    kit::TextAttributes link;
    link.foregroundColor = _self ? kit::Color::white() : Colors::highlightBlue();
    link.font = semiboldFont();
    link.underlineStyle = kit::UnderlineStyle::single;
    _messageTextView->setLinkTextAttributes(link);
    _messageTextView->setTextColor(_self ? kit::Color::white() : Colors::fiftyShadesDarker());
    if (_self)
        _messageTextView->setAlignment(kit::TextAlignment::right);

    _bubble = std::make_shared<kit::View>();
    _bubble->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The layer has to be requested before `layer()` is used on the next lines.
    _bubble->setWantsLayer(true);
    _bubble->layer()->setBackgroundColor(_self ? Colors::paradise() : Colors::veryLightMutedGrey());
    _bubble->layer()->setCornerRadius(3);

    // The bubble goes in first so that it lies behind the text.
    addSubview(_bubble);
    addSubview(_messageTextView);
    addSubview(_nameTextField);
    addSubview(_timestampTextField);

    _nameTextFieldTopConstraint = _nameTextField->topAnchor().constraint(
        topAnchor(), ChatPanelEntry::NameTextFieldVisibleTopConstraint);
    _messageTextViewTopConstraint = _messageTextView->topAnchor().constraint(
        _nameTextField->bottomAnchor(), ChatPanelEntry::MessageTextViewVisibleTopConstraint);
    // Below required priority, this gap gives way when the row's height doesn't match the sum of
    // its parts, so the required top and bottom constraints don't conflict.
    _messageTextViewTopConstraint->setPriority(750);
    // Zero is a placeholder until `configure` measures the text. The priority lets the required
    // edge limit win: in a row 300 wide, a text measuring 400 asks for 418 and the bubble stops at
    // 239.
    _chatBubbleWidthConstraint = _bubble->widthAnchor().constraint(0);
    _chatBubbleWidthConstraint->setPriority(750);
    // These two stay out of the list activated below; `hideDescriptiveInfo` switches them on.
    _nameZeroHeightConstraint = _nameTextField->heightAnchor().constraint(0);
    _timestampZeroHeightConstraint = _timestampTextField->heightAnchor().constraint(0);

    std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
        _nameTextFieldTopConstraint,
        _messageTextViewTopConstraint,
        _chatBubbleWidthConstraint,
        _timestampTextField->firstBaselineAnchor().constraint(_nameTextField->firstBaselineAnchor()),
        _messageTextView->bottomAnchor().constraint(bottomAnchor(),
                                                    -ChatPanelEntry::MessageTextViewBottomConstraint),
        _bubble->topAnchor().constraint(_messageTextView->topAnchor(), -kBubblePadding),
        _bubble->bottomAnchor().constraint(_messageTextView->bottomAnchor(), kBubblePadding),
    };
    // The bubble is pinned on the message's own side and merely limited on the other, so a short
    // message gets a short bubble. The header is mirrored as well: here the time sits at the right
    // edge with the name before it, in the other branch the name comes first.
    if (_self) {
        constraints.insert(
            constraints.end(),
            {
                _messageTextView->leadingAnchor().constraint(leadingAnchor(), kSelfTextLeading),
                _messageTextView->trailingAnchor().constraint(trailingAnchor(), -kSelfTextTrailing),
                _bubble->trailingAnchor().constraint(_messageTextView->trailingAnchor(), kBubbleSidePadding),
                _bubble->leadingAnchor().constraintGreaterThanOrEqual(leadingAnchor(), kSelfBubbleLeading),
                _timestampTextField->trailingAnchor().constraint(trailingAnchor(), -kSelfTextTrailing),
                _nameTextField->trailingAnchor().constraint(_timestampTextField->leadingAnchor(), -6),
            });
    } else {
        constraints.insert(
            constraints.end(),
            {
                _messageTextView->leadingAnchor().constraint(leadingAnchor(), kOtherTextLeading),
                _messageTextView->trailingAnchor().constraint(trailingAnchor(), -kOtherTextTrailing),
                _bubble->leadingAnchor().constraint(_messageTextView->leadingAnchor(), -kBubbleSidePadding),
                _bubble->trailingAnchor().constraintLessThanOrEqual(trailingAnchor(), -kOtherBubbleTrailing),
                _nameTextField->leadingAnchor().constraint(_messageTextView->leadingAnchor()),
                _timestampTextField->leadingAnchor().constraint(_nameTextField->trailingAnchor(), 6),
            });
    }
    kit::LayoutConstraint::activate(constraints);
}

void ChatMessageCellView::setObjectValue(std::any value)
{
    kit::TableCellView::setObjectValue(value);
    // An empty value, as the table's data source gives for a row out of range, leaves the previous
    // content in place.
    if (!value.has_value())
        return;
    // The cast matches the exact type: even a shared pointer to a const entry would fail it and
    // end in the fatal error, as does a null entry.
    const auto* entry = std::any_cast<std::shared_ptr<ChatPanelEntry>>(&value);
    if (!entry || !*entry)
        foundation::fatalError("A chat row's object value is not a chat entry");
    // Kept because `updateOwnAlignment` measures the text again whenever the row is laid out.
    _entry = *entry;
    configure(**entry);
}

void ChatMessageCellView::configure(const ChatPanelEntry& entry)
{
    _nameTextField->setStringValue(entry.name());
    _timestampTextField->setStringValue(entry.timestamp());
    _messageTextView->setString(entry.messageText());
    // Assistive tools read a message as text, not as a field to edit.
    _messageTextView->setAccessibilityRole(kit::AccessibilityRole::label);
    _messageTextView->setAccessibilityLabel(entry.messageText());
    // Text checking only marks links while the view is editable.
    _messageTextView->setEditable(true);
    _messageTextView->checkTextInDocument();
    _messageTextView->setEditable(false);

    kit::TextAttributes attributes;
    attributes.font = regularFont();
    const kit::AttributedString text(entry.messageText(), attributes);
    // The text is measured unwrapped and rounded up, so that a fraction of a point can't make the
    // bubble too narrow: 100.3 becomes 101, and the bubble 119.
    _chatBubbleWidthConstraint->setConstant(std::ceil(text.size().width) + kBubbleExtraWidth);
    updateOwnAlignment();
}

void ChatMessageCellView::layout()
{
    kit::TableCellView::layout();
    // The table gives a row its width after configuring it, and again when the panel is resized.
    updateOwnAlignment();
}

void ChatMessageCellView::updateOwnAlignment()
{
    if (!_self || !_entry)
        return;
    // Taken from the row's own frame and the same insets as the text view's constraints, so the
    // result doesn't depend on the text view having been laid out. A row 300 wide leaves 226; one
    // of 74 or less leaves nothing to measure.
    const kit::CGFloat textWidth = frame().width() - kSelfTextLeading - kSelfTextTrailing;
    if (textWidth <= 0)
        return; // not placed yet
    // An own message that wraps onto a second line is aligned left. The font's one line is the
    // measure (this font's line is taller than 15 points).
    kit::TextAttributes attributes;
    attributes.font = regularFont();
    const kit::CGFloat height =
        kit::AttributedString(_entry->messageText(), attributes).boundingRect({textWidth, 0}).height();
    const kit::CGFloat oneLine = kit::AttributedString("X", attributes).boundingRect({textWidth, 0}).height();
    // The half point absorbs rounding. If one line measures 16, a height of 16 stays right-aligned
    // and 32 turns left. A line break typed into the message raises the height too and so counts
    // as wrapping.
    const auto alignment = height > oneLine + 0.5 ? kit::TextAlignment::left : kit::TextAlignment::right;
    // This runs on each layout pass, so the text view is touched just when the alignment differs.
    if (_messageTextView->alignment() != alignment)
        _messageTextView->setAlignment(alignment);
}

// Hiding alone would leave the labels' space in the layout, hence the zero heights and the smaller
// set of top distances. Whatever is changed here must be undone in `prepareForReuse`, or a
// recycled cell would show a later message without its name and time.
void ChatMessageCellView::hideDescriptiveInfo()
{
    _nameTextFieldTopConstraint->setConstant(ChatPanelEntry::NameTextFieldHiddenTopConstraint);
    _messageTextViewTopConstraint->setConstant(ChatPanelEntry::MessageTextViewHiddenTopConstraint);
    _nameZeroHeightConstraint->setActive(true);
    _timestampZeroHeightConstraint->setActive(true);
    _nameTextField->setHidden(true);
    _timestampTextField->setHidden(true);
}

void ChatMessageCellView::prepareForReuse()
{
    kit::TableCellView::prepareForReuse();
    // The name, time and bubble width keep their old values until `configure` overwrites them.
    _messageTextView->setString("");
    _nameTextFieldTopConstraint->setConstant(ChatPanelEntry::NameTextFieldVisibleTopConstraint);
    _messageTextViewTopConstraint->setConstant(ChatPanelEntry::MessageTextViewVisibleTopConstraint);
    _nameZeroHeightConstraint->setActive(false);
    _timestampZeroHeightConstraint->setActive(false);
    _nameTextField->setHidden(false);
    _timestampTextField->setHidden(false);
    // A wrapped message may have left the text left-aligned; this returns it to the state `build`
    // set.
    if (_self)
        _messageTextView->setAlignment(kit::TextAlignment::right);
}

std::optional<std::string> ChatMessageCellView::accessibilityText() const
{
    return _messageTextView->string();
}

bool ChatMessageCellView::textViewClickedOnLink(kit::TextView&, const std::string& link, std::size_t)
{
    // False tells the text view that the click was not handled here; true, after the handler has
    // run, that it was.
    if (!_linkHandler)
        return false;
    _linkHandler(link);
    return true;
}

} // namespace app
