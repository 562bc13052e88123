/*
 * Builds the two-part join control, styles it and switches it between separate and merged. Loading
 * from a coder runs `customize()`, which adds the parts, their constraints and the line. The style
 * methods go through `configureButton()`, which feeds both parts the same colours and then sets
 * title and tooltips. `mergeButtons()` lays a pass-through view on top, moves hover tracking to it
 * and swaps the main part's action; `unmergeButtons()` reverses these steps. `_passThroughView`
 * doubles as the merged flag, and `_mainButtonDelegate` holds the displaced action in between.
 */
#include "app/ui/controls/ComboButton.h"

#include "app/ui/controls/CoderSupport.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <vector>

namespace app {

namespace {

// Lies over both parts while the control is merged: takes no clicks (they reach the part beneath)
// and hands its entered and exited events to the parts, so that they highlight together.
class PassThroughView final : public kit::View {
public:
    using kit::View::View;

    // Weak, so that the overlay does not keep the parts alive; a part that is gone is skipped.
    std::vector<std::weak_ptr<kit::View>> obscuredViews;

    kit::View* hitTest(kit::Point /*point*/) override { return nullptr; }
    void mouseEntered(const kit::Event& event) override
    {
        for (const auto& weak : obscuredViews) {
            if (auto view = weak.lock())
                view->mouseEntered(event);
        }
    }
    void mouseExited(const kit::Event& event) override
    {
        for (const auto& weak : obscuredViews) {
            if (auto view = weak.lock())
                view->mouseExited(event);
        }
    }
};

// Given to the parts when they are separated again. With visible-rect tracking the area follows
// the view as it resizes, so the bounds passed with it need no upkeep.
constexpr unsigned kPartTrackingOptions =
    kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect;

void removeAllTrackingAreas(kit::View& view)
{
    // Loops over a copy, because each removal changes the set of areas the view holds.
    const auto areas = view.trackingAreas();
    for (const auto& area : areas)
        view.removeTrackingArea(area);
}

} // namespace

std::shared_ptr<ComboButton> ComboButton::create(const kit::Rect& frame)
{
    return std::make_shared<ComboButton>(Token{}, frame);
}

std::shared_ptr<ComboButton> ComboButton::create(const kit::Coder& coder)
{
    // The recorded attributes go on before set-up runs. Set-up must wait until the shared pointer
    // exists, since `addSeparatingLine()` takes a weak pointer to this object, which would be
    // empty inside the constructor.
    auto control = std::make_shared<ComboButton>(Token{}, coder.frame);
    applyCoder(*control, coder);
    control->awakeFromNib();
    return control;
}

ComboButton::ComboButton(Token, const kit::Rect& frame)
    : kit::View(frame)
    , mainButton(SimpleButton::create())
    , popoverButton(SimpleButton::create())
    , separatingLine(std::make_shared<kit::View>())
{
}

ComboButton::~ComboButton() = default;

const std::shared_ptr<kit::Image>& ComboButton::whiteArrow()
{
    static const auto image = kit::Image::requiredNamed("down_arrow_white");
    return image;
}

const std::shared_ptr<kit::Image>& ComboButton::blueArrow()
{
    static const auto image = kit::Image::requiredNamed("down_arrow_blue");
    return image;
}

void ComboButton::awakeFromNib()
{
    customize();
}

void ComboButton::customize()
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::clear());
    // Half the height gives fully round ends: a control 30 points high gets a radius of 15. The
    // height is the one the frame has at set-up.
    layer()->setCornerRadius(frame().height() / 2);
    addSubview(mainButton);
    addSubview(popoverButton);
    // The parts are already subviews at this point, as the constraints tie them to this view and
    // to each other.
    setupConstraints();
    mainButton->paddingX = 10;
    popoverButton->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::center));
    addSeparatingLine();
}

void ComboButton::setupConstraints()
{
    // The line is prepared here with the parts, though it joins the view tree and gets its own
    // constraints only in `addSeparatingLine()`. Left on, the autoresizing constraints would
    // compete with the explicit ones.
    for (const auto& view : {std::static_pointer_cast<kit::View>(mainButton),
                             std::static_pointer_cast<kit::View>(popoverButton), separatingLine})
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    // At the required priority the main part does not stretch beyond its content, so the control's
    // width follows from it: 90 points of main part plus the 32-point arrow part make 122.
    mainButton->setContentHuggingPriority(kit::LayoutPriority(1000), kit::LayoutOrientation::horizontal);
    kit::LayoutConstraint::activate({
        mainButton->leadingAnchor().constraint(leadingAnchor()),
        mainButton->heightAnchor().constraint(heightAnchor()),
        mainButton->trailingAnchor().constraint(popoverButton->leadingAnchor()),
        popoverButton->heightAnchor().constraint(heightAnchor()),
        popoverButton->trailingAnchor().constraint(trailingAnchor()),
        popoverButton->widthAnchor().constraint(popoverButtonWidth),
    });
}

void ComboButton::addSeparatingLine()
{
    separatingLine->setWantsLayer(true);
    // As a child of the main part, the line sits at that part's trailing edge, right where the
    // arrow part begins. It is 10 points shorter than the part and centred, so a height of 30
    // gives a line of 20 with 5 free above and below.
    mainButton->addSubview(separatingLine);
    kit::LayoutConstraint::activate({
        separatingLine->heightAnchor().constraint(mainButton->heightAnchor(), 1, -10),
        separatingLine->centerYAnchor().constraint(mainButton->centerYAnchor()),
        separatingLine->widthAnchor().constraint(1),
        separatingLine->trailingAnchor().constraint(mainButton->trailingAnchor()),
    });
    // The callback is held by a property this control owns, so a strong capture would form a cycle
    // and keep the control alive.
    separatingLineColor->onChange([weak = weak_from_this()] {
        if (auto self = std::static_pointer_cast<ComboButton>(weak.lock()))
            self->separatingLine->layer()->setBackgroundColor(self->separatingLineColor->value());
    });
}

void ComboButton::configureButton(const ButtonStateSet<std::optional<kit::Color>>& backgroundColor,
                                  const ButtonStateSet<kit::Color>& textColor, const kit::Color& lineColor,
                                  const std::shared_ptr<kit::Image>& icon)
{
    // Both parts get the same sets, which makes them read as one pill although each follows its
    // own hover state until they are merged.
    mainButton->backgroundColor->connect(backgroundColor);
    popoverButton->backgroundColor->connect(backgroundColor);
    mainButton->textColor->connect(textColor);
    popoverButton->textColor->connect(textColor);
    // Repeated here because a control made from a frame alone has not run `addSeparatingLine()`,
    // and the next line needs the layer.
    separatingLine->setWantsLayer(true);
    separatingLine->layer()->setBackgroundColor(lineColor);
    popoverButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(icon));
    configureOpinionatedDefaults();
}

void ComboButton::configureOpinionatedDefaults()
{
    mainButton->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    mainButton->text->connect(std::optional<std::string>(
        foundation::Text::uppercased(foundation::localized("Join", "Join the meeting"))));
    addStandardSystemTooltips();
}

void ComboButton::addStandardSystemTooltips()
{
    mainButton->tooltipText->connect(
        std::optional<std::string>(foundation::localized("Join meeting", "Join the meeting")));
    popoverButton->tooltipText->connect(std::optional<std::string>(
        foundation::localized("More join options", "Other options for joining the meeting, ie: by phone")));
}

void ComboButton::configureAsDefaultBlueButton()
{
    const kit::Color white = kit::Color::white();
    configureButton(
        {Colors::paradise(), Colors::paradiseDisabled(), Colors::paradiseHover(), Colors::paradiseHover()},
        {white, kit::Color::white(1, 0.6), white, white}, white, whiteArrow());
}

void ComboButton::configureAsDefaultGreenButton()
{
    const kit::Color white = kit::Color::white();
    configureButton({Colors::peppermint(), Colors::peppermintDisabled(), Colors::peppermintHover(),
                     Colors::peppermintHover()},
                    {white, kit::Color::white(1, 0.6), white, white}, white, whiteArrow());
}

void ComboButton::configureAsDefaultWhiteButton()
{
    configureButton({kit::Color::white(), Colors::martinGreyDisabled(), Colors::martinGreyHover(),
                     Colors::martinGreyHover()},
                    ButtonStateSet<kit::Color>::all(Colors::paradise()), Colors::paradiseDisabled(),
                    blueArrow());
}

void ComboButton::configureAsDefaultTransparentButton()
{
    configureButton({kit::Color::white(1, 0.2), kit::Color::white(1, 0.05), kit::Color::white(1, 0.4),
                     kit::Color::white(1, 0.4)},
                    ButtonStateSet<kit::Color>::all(kit::Color::white()), kit::Color::white(1, 0.19),
                    whiteArrow());
    // This style alone outlines the whole pill, so it draws on the control's own layer, which
    // `customize()` asks for.
    layer()->setBorderColor(kit::Color::white(1, 0.19));
    layer()->setBorderWidth(1);
}

void ComboButton::setAccessibilityPrefix(const std::string& prefix)
{
    mainButton->setAccessibilityIdentifier(prefix + " Join Button");
    popoverButton->setAccessibilityIdentifier(prefix + " More Join Options");
}

ComboButton::SavedAction ComboButton::actionOf(const kit::Control& control)
{
    return {control.action(), control.actionIdentity(), control.actionName()};
}

// A named action takes precedence; the closure and its identity are put back only when the saved
// name is empty. If nothing was set, the control gets the empty action back.
void ComboButton::restoreAction(kit::Control& control, const SavedAction& saved)
{
    if (!saved.actionName.empty())
        control.setActionName(saved.actionName);
    else
        control.setAction(saved.action, saved.identity);
}

// The early return matters: a second pass would save the arrow part's action as the main part's
// own and shift the padding again.
void ComboButton::mergeButtons()
{
    if (_passThroughView)
        return;
    separatingLine->setHidden(true);
    auto overlay = std::make_shared<PassThroughView>(bounds());
    overlay->obscuredViews = {mainButton, popoverButton};
    overlay->setWantsLayer(true);
    overlay->layer()->setBackgroundColor(kit::Color::clear());
    addSubview(overlay, kit::WindowOrderingMode::above, nullptr);
    // Tracks at all times, unlike the parts' own areas after separation, which work only in the
    // key window.
    overlay->addTrackingArea(kit::TrackingArea::make(overlay->bounds(),
                                                     kit::trackingMouseEnteredAndExited |
                                                         kit::trackingMouseMoved | kit::trackingActiveAlways |
                                                         kit::trackingInVisibleRect,
                                                     overlay));
    _passThroughView = overlay;
    // With their own areas left in place, the parts would also react one by one as the pointer
    // crosses between them, and no longer light up as a unit.
    removeAllTrackingAreas(*mainButton);
    removeAllTrackingAreas(*popoverButton);

    // Saving must come before the overwrite on the next line. The arrow part's action is copied at
    // this moment, so one set on it later does not reach the main part while merged.
    _mainButtonDelegate = actionOf(*mainButton);
    restoreAction(*mainButton, actionOf(*popoverButton));

    // Moves 5 points from the general padding to the text's leading side: `paddingX` goes from its
    // set-up value of 10 to 5. `unmergeButtons()` adds and subtracts the same amounts, so change
    // both together.
    mainButton->paddingX -= 5;
    mainButton->textLeadingPadding += 5;
    mainButton->updateTextFontAndAlignment();
    mainButton->invalidateIntrinsicContentSize();
}

void ComboButton::unmergeButtons()
{
    if (!_passThroughView)
        return;
    _passThroughView->removeFromSuperview();
    _passThroughView = nullptr;
    separatingLine->setHidden(false);

    // The areas removed by merging were not kept, so each part gets a new one, with the part
    // itself as owner.
    mainButton->addTrackingArea(
        kit::TrackingArea::make(mainButton->bounds(), kPartTrackingOptions, mainButton));
    popoverButton->addTrackingArea(
        kit::TrackingArea::make(popoverButton->bounds(), kPartTrackingOptions, popoverButton));

    // Puts back the action saved at merge time, replacing whatever the main part was given in the
    // meantime.
    if (_mainButtonDelegate)
        restoreAction(*mainButton, *_mainButtonDelegate);
    _mainButtonDelegate.reset();

    mainButton->paddingX += 5;
    mainButton->textLeadingPadding -= 5;
    mainButton->updateTextFontAndAlignment();
    mainButton->invalidateIntrinsicContentSize();
}

} // namespace app
