/*
 * Shows a meeting ID with three faces stacked in one button: normal, hovering and copied.
 * `customize` builds all three once, then listens to `copied` and the hover state, and a change in
 * either runs `updateState`, which picks the face. The copied face comes and goes by alpha while
 * hover switches hidden flags, so the two don't overwrite each other. The background follows
 * `copied` through a derived property, whereas the border is set by hand along with the fades.
 * This code reads `copied` but never sets it.
 */
#include "app/dashboard/CopyPersonalMeetingButton.h"

#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <algorithm>

namespace app {

namespace {

// This and the two colours below are function-local statics, built on first call, so they don't
// depend on the order in which globals are initialised.
const kit::Color& normalBackgroundColor()
{
    static const auto color = kit::Color::white().withAlphaComponent(0.2);
    return color;
}

const kit::Color& hoverBackgroundColor()
{
    static const auto color = kit::Color::white().withAlphaComponent(0.4);
    return color;
}

const kit::Color& idleBorderColor()
{
    static const auto color = kit::Color::white().withAlphaComponent(0.19);
    return color;
}

std::shared_ptr<kit::TextField> makeLabel(const std::string& text, const kit::Font& font)
{
    auto label = kit::TextField::labelWithString(text);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setEditable(false);
    label->setBordered(false);
    label->setDrawsBackground(false);
    label->setTextColor(kit::Color::white());
    label->setFont(font);
    return label;
}

std::shared_ptr<kit::ImageView> makeIcon(const char* name)
{
    auto icon = kit::ImageView::imageView(kit::Image::named(name));
    icon->setTranslatesAutoresizingMaskIntoConstraints(false);
    return icon;
}

} // namespace

std::shared_ptr<CopyPersonalMeetingButton> CopyPersonalMeetingButton::create(const kit::Rect& frame)
{
    return make<CopyPersonalMeetingButton>(frame);
}

CopyPersonalMeetingButton::CopyPersonalMeetingButton(Construction construction, const kit::Rect& frame)
    : SimpleButton(construction, frame)
{
}

CopyPersonalMeetingButton::CopyPersonalMeetingButton(Construction construction, const kit::Coder& coder)
    : SimpleButton(construction, coder)
{
}

CopyPersonalMeetingButton::~CopyPersonalMeetingButton() = default;

// Needs a `shared_ptr` owner already in place for `shared_from_this`, so it can't be called from a
// constructor. The order of the builders matters too: `addCopiedUI` aligns its label with the one
// that `addNormalUI` creates.
void CopyPersonalMeetingButton::customize()
{
    // Once copied, every state gets the same green, so hovering no longer changes the fill.
    _derivedBackgroundColor = talvo::derive(copied, [](bool isCopied) {
        if (isCopied)
            return ColorSet::all(Colors::highlightGreen());
        return ColorSet{normalBackgroundColor(), normalBackgroundColor(), hoverBackgroundColor(),
                        hoverBackgroundColor()};
    });
    std::weak_ptr<CopyPersonalMeetingButton> weakSelf =
        std::static_pointer_cast<CopyPersonalMeetingButton>(shared_from_this());
    // The handler uses the label and constraint that `addNormalUI` makes further down, so
    // `meetingID` must not change before then.
    meetingID->onChange(lifetime(), [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateMeetingIDLabel();
    });
    cornerRadius = CornerRadius::manual(17);
    backgroundColor->connect(_derivedBackgroundColor);
    borderColor->connect(_borderColor);

    addNormalUI();
    addHoverUI();
    addCopiedUI();
    setContentHuggingPriority(750, kit::LayoutOrientation::horizontal);

    const auto refresh = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateState();
    };
    copied->onChange(lifetime(), refresh);
    hover()->onChange(lifetime(), refresh);
    // The normal and hover views are both built visible, so this first call is needed to hide one
    // of them.
    updateState();
}

// The view joins the button before its constraints are activated, since they need a common
// ancestor.
std::shared_ptr<kit::View> CopyPersonalMeetingButton::addFullSizeContentView()
{
    auto view = std::make_shared<kit::View>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(view);
    kit::LayoutConstraint::activate({
        view->leadingAnchor().constraint(leadingAnchor()),
        view->trailingAnchor().constraint(trailingAnchor()),
        view->topAnchor().constraint(topAnchor()),
        view->bottomAnchor().constraint(bottomAnchor()),
    });
    return view;
}

void CopyPersonalMeetingButton::addNormalUI()
{
    _normalView = addFullSizeContentView();
    addLinkIcon();
    addMeetingIDLabel();
}

void CopyPersonalMeetingButton::addLinkIcon()
{
    _linkIcon = makeIcon("link");
    _normalView->addSubview(_linkIcon);
    kit::LayoutConstraint::activate({
        _linkIcon->leadingAnchor().constraint(_normalView->leadingAnchor(), 22),
        _linkIcon->centerYAnchor().constraint(_normalView->centerYAnchor()),
    });
}

void CopyPersonalMeetingButton::addMeetingIDLabel()
{
    _meetingIDLabel = makeLabel(meetingID->value(), kit::Font::requiredNamed("ProximaNova-Regular", 12));
    _meetingIDLabel->setAlignment(kit::TextAlignment::left);
    _meetingIDLabel->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _normalView->addSubview(_meetingIDLabel);
    // Kept in a member because `updateMeetingIDLabel` shifts the text vertically along with the
    // font size.
    _meetingIDLabelYConstraint = _meetingIDLabel->centerYAnchor().constraint(_normalView->centerYAnchor(), 1);
    kit::LayoutConstraint::activate({
        _meetingIDLabelYConstraint,
        _meetingIDLabel->leadingAnchor().constraint(_linkIcon->trailingAnchor(), 10),
    });
}

void CopyPersonalMeetingButton::addHoverUI()
{
    _hoverView = addFullSizeContentView();
    auto icon = makeIcon("link");
    auto label = makeLabel(foundation::Text::uppercased(foundation::localized("Click to copy", "")),
                           kit::Font::requiredNamed("ProximaNova-Bold", 14));
    label->setAlignment(kit::TextAlignment::left);
    label->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    _hoverView->addSubview(icon);
    _hoverView->addSubview(label);
    kit::LayoutConstraint::activate({
        icon->leadingAnchor().constraint(_hoverView->leadingAnchor(), 22),
        icon->centerYAnchor().constraint(_hoverView->centerYAnchor()),
        label->centerYAnchor().constraint(_hoverView->centerYAnchor(), -1),
        label->leadingAnchor().constraint(icon->trailingAnchor(), 10),
        label->trailingAnchor().constraint(_hoverView->trailingAnchor(), -15),
    });
}

void CopyPersonalMeetingButton::addCopiedUI()
{
    _copiedView = std::make_shared<kit::View>();
    _copiedView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(_copiedView);
    // No width is given here: the chain from checkmark to label sets it, so the pair stays centred
    // as a unit whatever the length of the translated text.
    kit::LayoutConstraint::activate({
        _copiedView->centerXAnchor().constraint(centerXAnchor()),
        _copiedView->topAnchor().constraint(topAnchor()),
        _copiedView->bottomAnchor().constraint(bottomAnchor()),
    });
    auto checkmark = makeIcon("checkmark");
    auto label = makeLabel(foundation::Text::uppercased(foundation::localized("Copied!", "")),
                           kit::Font::requiredNamed("ProximaNova-Bold", 14));
    _copiedView->addSubview(checkmark);
    _copiedView->addSubview(label);
    kit::LayoutConstraint::activate({
        checkmark->leadingAnchor().constraint(_copiedView->leadingAnchor()),
        checkmark->centerYAnchor().constraint(centerYAnchor()),
        label->bottomAnchor().constraint(_meetingIDLabel->bottomAnchor(), 1),
        label->leadingAnchor().constraint(checkmark->trailingAnchor(), 8),
        label->trailingAnchor().constraint(_copiedView->trailingAnchor()),
    });
    // Starts out of sight by alpha, not by the hidden flag, because `showCopiedUI` changes only
    // alpha.
    _copiedView->setAlphaValue(0);
}

void CopyPersonalMeetingButton::updateMeetingIDLabel()
{
    const auto& text = meetingID->value();
    _meetingIDLabel->setStringValue(text);
    // Spaces don't count, so grouping the digits doesn't affect the size. "123 456 789" is 11 long
    // less 2 spaces, which gives 9 and the 14-point font; "123 456 7890" is 12 less 2, which gives
    // 10 and the 12-point font. The count is in bytes, and an empty text takes the larger font.
    const auto characters = text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), ' '));
    if (characters < 10) {
        _meetingIDLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
        _meetingIDLabelYConstraint->setConstant(-1);
    } else {
        _meetingIDLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
        _meetingIDLabelYConstraint->setConstant(0);
    }
}

void CopyPersonalMeetingButton::updateState()
{
    // Copied outranks hover. While it is true, hover changes still arrive here but leave the
    // hidden flags alone; once it turns false, the hover value is read afresh. If the pointer
    // leaves while "Copied!" shows, the button therefore returns to the meeting ID, not to the
    // prompt.
    if (copied->value()) {
        showCopiedUI();
        return;
    }
    hideCopiedUI();
    updateHoverUI(hover()->value());
}

void CopyPersonalMeetingButton::updateHoverUI(bool hovering)
{
    _normalView->setHidden(hovering);
    _hoverView->setHidden(!hovering);
}

void CopyPersonalMeetingButton::showCopiedUI()
{
    _borderColor->setValue(ColorSet::all(Colors::highlightGreen()));
    _normalView->animator().setAlphaValue(0);
    _hoverView->animator().setAlphaValue(0);
    _copiedView->animator().setAlphaValue(1);
}

void CopyPersonalMeetingButton::hideCopiedUI()
{
    _borderColor->setValue(ColorSet::all(idleBorderColor()));
    // Both alphas go back to 1 although only one of these views should show; `updateHoverUI`,
    // which `updateState` calls next, hides the other by its flag.
    _normalView->animator().setAlphaValue(1);
    _hoverView->animator().setAlphaValue(1);
    _copiedView->animator().setAlphaValue(0);
}

} // namespace app
