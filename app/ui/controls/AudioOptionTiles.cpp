/*
 * Builds the tiles of an audio choice dialog: a picture with waves, a title and a description over
 * a hover background, and either a radio button or a button covering the whole tile. A tile comes
 * from create(), which lays out empty parts, and is then filled by configureValues(), which sets
 * the texts, adds the picture and settles which of the two buttons stays in use. Clicks leave the
 * tile as events, and the pointer drives the hover background through a tracking area. A separate
 * container view can draw a thin dividing line.
 */
#include "app/ui/controls/AudioOptionTiles.h"

#include "app/ui/controls/SimpleButton.h"
#include "app/ui/controls/WaveAnimation.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/text/ParagraphStyle.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

struct Metrics {
    static constexpr kit::CGFloat pictureWidth = 96;
    static constexpr kit::CGFloat pictureHeight = 72;
    static constexpr kit::CGFloat waveSize = 132;
    static constexpr kit::CGFloat pictureTop = 34;
    static constexpr kit::CGFloat hoverInset = 6;
    static constexpr kit::CGFloat textWidth = 180;
    static constexpr kit::CGFloat radioSize = 20;
    static constexpr double hoverDuration = 0.15;
};

// Pins all four edges of `view` to `in`. The bottom and trailing constraints start from `in`, so
// one positive inset moves every edge inwards: with 6, `view` ends up 12 narrower and 12 lower
// than `in`. The two must already share a view tree, so add the subview before calling this.
void fill(kit::View& view, kit::View& in, kit::CGFloat inset = 0)
{
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    kit::LayoutConstraint::activate({
        view.topAnchor().constraint(in.topAnchor(), inset),
        in.bottomAnchor().constraint(view.bottomAnchor(), inset),
        view.leadingAnchor().constraint(in.leadingAnchor(), inset),
        in.trailingAnchor().constraint(view.trailingAnchor(), inset),
    });
}

} // namespace

std::shared_ptr<OptionImageIndicatorBaseView>
OptionImageIndicatorBaseView::instantiate(OptionImageIndicatorType type)
{
    auto picture = std::make_shared<OptionImageIndicatorBaseView>();
    auto wave = WaveAnimation::create({{0, 0}, {Metrics::waveSize, Metrics::waveSize}});
    wave->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto image = std::make_shared<kit::ImageView>();
    // Every type other than computerOnly gets the phone picture, so a new type needs its own case
    // here.
    image->setImage(kit::Image::named(type == OptionImageIndicatorType::computerOnly ? "audio_option_computer"
                                                                                     : "audio_option_phone"));
    image->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The waves go in first so that they lie behind the image.
    picture->addSubview(wave);
    picture->addSubview(image);
    kit::LayoutConstraint::activate({
        wave->widthAnchor().constraint(Metrics::waveSize),
        wave->centerXAnchor().constraint(picture->centerXAnchor()),
        wave->centerYAnchor().constraint(picture->centerYAnchor()),
        image->widthAnchor().constraint(Metrics::pictureWidth),
        image->heightAnchor().constraint(Metrics::pictureHeight),
        image->centerXAnchor().constraint(picture->centerXAnchor()),
        image->centerYAnchor().constraint(picture->centerYAnchor()),
    });
    // Held weakly, as the lock() in addPicture() shows; the picture's subviews are what keep the
    // waves alive.
    picture->waveAnimationView = wave;
    return picture;
}

// The layer has to be requested first, because the lines after it set up the object that layer()
// returns.
HoverView::HoverView(const kit::Rect& frame)
    : kit::View(frame)
{
    setWantsLayer(true);
    layer()->setBackgroundColor(kit::Color::fromBytes(245, 245, 245));
    layer()->setCornerRadius(4);
    layer()->setShadowOpacity(0.5);
    layer()->setShadowColor(kit::Color::black());
    layer()->setShadowOffset({0, -1});
    layer()->setShadowRadius(3);
}

// Scaling happens around the anchor point, so it is centred again whenever the layer updates; the
// hover effect would otherwise grow from wherever the anchor was left.
void HoverView::updateLayer()
{
    centerAnchorPoint(*layer());
}

// Plays the hover effect in either direction. On entering, the call with 1, 0.95, 1, 0 gives the
// layer scale 1 and opacity 1 at once, while two animations of 0.15 seconds show it growing from
// 0.95 and fading in from 0. As the layer already holds the end values, nothing jumps back when
// the animations finish.
void hoverAnimationWithView(HoverView& view, double scaleTo, double scaleFrom, double alphaTo,
                            double alphaFrom)
{
    auto layer = view.layer();
    // The pointer can leave before the entering animation is over; dropping what still runs keeps
    // the two directions from mixing.
    layer->removeAllAnimations();
    centerAnchorPoint(*layer);
    // The resting values are the targets; the animations run from the fixed starting values to them.
    layer->setTransform(kit::AffineTransform::scale(scaleTo, scaleTo));
    layer->setOpacity(alphaTo);
    auto scale = kit::BasicAnimation::make("transform.scale");
    scale->fromValue = scaleFrom;
    scale->toValue = scaleTo;
    scale->duration = Metrics::hoverDuration;
    scale->timingFunction = kit::TimingFunction::linear();
    // The scale and the fade use different keys so that they run side by side; under a shared key
    // the second would replace the first.
    layer->add(scale, "scaleTo");
    auto fade = kit::BasicAnimation::make("opacity");
    fade->fromValue = alphaFrom;
    fade->toValue = alphaTo;
    fade->duration = Metrics::hoverDuration;
    fade->timingFunction = kit::TimingFunction::linear();
    layer->add(fade, "fadeTo");
}

// The constructor only records the flag; the layer and the line come from addDivider(), so a
// container made without this function has neither.
std::shared_ptr<DividerContainerView> DividerContainerView::create(bool wantsVisualDivider)
{
    auto view = std::make_shared<DividerContainerView>(kit::Rect::zero(), wantsVisualDivider);
    view->addDivider();
    return view;
}

DividerContainerView::DividerContainerView(const kit::Rect& frame, bool wantsVisualDivider)
    : kit::View(frame)
    , wantsVisualDivider(wantsVisualDivider)
{
}

void DividerContainerView::addDivider()
{
    setWantsLayer(true);
    // The container gets its layer in both cases; only the line is optional.
    if (!wantsVisualDivider)
        return;
    auto divider = std::make_shared<kit::View>();
    divider->setWantsLayer(true);
    divider->layer()->setBackgroundColor(kit::Color::fromBytes(233, 236, 243));
    divider->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(divider);
    // The line keeps its height of 150 whatever the container's height, and stays centred in it.
    kit::LayoutConstraint::activate({
        divider->widthAnchor().constraint(1),
        divider->heightAnchor().constraint(150),
        divider->centerXAnchor().constraint(centerXAnchor()),
        divider->centerYAnchor().constraint(centerYAnchor()),
    });
}

// build() calls shared_from_this(), which works only once a shared pointer owns the tile. That
// rules out calling it from the constructor, so tiles have to be made here.
std::shared_ptr<HorizontalDialogSelectionOptionView> HorizontalDialogSelectionOptionView::create()
{
    auto tile = std::make_shared<HorizontalDialogSelectionOptionView>();
    tile->build();
    return tile;
}

HorizontalDialogSelectionOptionView::HorizontalDialogSelectionOptionView()
    : kit::View(kit::Rect{{0, 0}, {kWidth, kHeight}})
{
}

// Creates and stacks the parts from back to front: hover background, picture area and labels,
// radio button, covering button. Both buttons exist until configureValues() decides between them.
void HorizontalDialogSelectionOptionView::build()
{
    setWantsLayer(true);
    _hoverView = std::make_shared<HoverView>();
    _optionImageIndicatorContainerView = std::make_shared<kit::View>();
    _titleLabel = kit::TextField::labelWithString("");
    _titleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 16));
    _titleLabel->setTextColor(kit::Color::fromBytes(45, 52, 64));
    _titleLabel->setAlignment(kit::TextAlignment::center);
    _descriptionLabel = kit::TextField::wrappingLabelWithString("");
    _descriptionLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    _descriptionLabel->setTextColor(kit::Color::fromBytes(86, 98, 113));
    // The wrapping label needs this width to work out its height; it matches the width constraint
    // further down, and the two have to stay equal.
    _descriptionLabel->setPreferredMaxLayoutWidth(Metrics::textWidth);
    _optionButton = SimpleButton::create();
    addSubview(_hoverView);
    fill(*_hoverView, *this, Metrics::hoverInset);
    for (const auto& view : std::vector<std::shared_ptr<kit::View>>{_optionImageIndicatorContainerView,
                                                                    _titleLabel, _descriptionLabel}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    // The tile's own size yields to a width its dialog gives it.
    auto width = widthAnchor().constraint(kWidth);
    // 750 is below the required 1000, so a required width from the dialog wins without a conflict,
    // and with none the tile stays kWidth wide. The height is not relaxed in this way.
    width->setPriority(kit::LayoutPriority(750));
    // The column hangs from the top: 34 of space, a picture area 72 + 24 = 96 high, then 14, so
    // the title starts 144 below the tile's top. A longer description pushes the radio button
    // further down, while the tile's height stays kHeight.
    kit::LayoutConstraint::activate({
        width,
        heightAnchor().constraint(kHeight),
        _optionImageIndicatorContainerView->topAnchor().constraint(topAnchor(), Metrics::pictureTop),
        _optionImageIndicatorContainerView->centerXAnchor().constraint(centerXAnchor()),
        _optionImageIndicatorContainerView->widthAnchor().constraint(Metrics::waveSize),
        _optionImageIndicatorContainerView->heightAnchor().constraint(Metrics::pictureHeight + 24),
        _titleLabel->topAnchor().constraint(_optionImageIndicatorContainerView->bottomAnchor(), 14),
        _titleLabel->centerXAnchor().constraint(centerXAnchor()),
        _descriptionLabel->topAnchor().constraint(_titleLabel->bottomAnchor(), 6),
        _descriptionLabel->centerXAnchor().constraint(centerXAnchor()),
        _descriptionLabel->widthAnchor().constraint(Metrics::textWidth),
    });
    _radioButton = SimpleButton::make<HorizontalDialogRadioButton>();
    _radioButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    _radioButton->setTarget(std::static_pointer_cast<HorizontalDialogSelectionOptionView>(shared_from_this()),
                            &HorizontalDialogSelectionOptionView::radioButtonClicked);
    addSubview(_radioButton);
    // Kept in a member so that configureValues() can collapse the button. The width is tied to the
    // height, so this one constant controls both.
    _radioButtonHeightConstraint = _radioButton->heightAnchor().constraint(Metrics::radioSize);
    kit::LayoutConstraint::activate({
        _radioButton->topAnchor().constraint(_descriptionLabel->bottomAnchor(), 12),
        _radioButton->centerXAnchor().constraint(centerXAnchor()),
        _radioButton->widthAnchor().constraint(_radioButton->heightAnchor()),
        _radioButtonHeightConstraint,
    });
    // Added last, the covering button lies above everything else, the radio button included, and
    // takes the clicks over the whole tile while it is there.
    addSubview(_optionButton);
    fill(*_optionButton, *this);
}

HorizontalDialogRadioButton::HorizontalDialogRadioButton(Construction construction, const kit::Rect& frame)
    : StatefulButton(construction, frame)
{
}

void HorizontalDialogRadioButton::customize()
{
    // The base setup runs first so that the settings below replace its values instead of being
    // overwritten by them.
    StatefulButton::customize();
    // A round button with only its mark: no title, so the checkmark stands in the middle.
    text->connect(std::optional<std::string>());
    setAccessibilityRole(kit::AccessibilityRole::radioButton);
    textLeadingPadding = 0;
    borderColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(borderDefaultColor));
    // In this call and the one for the backgrounds, the first set is the unselected look and the
    // second the selected one: no mark on a clear or lightly tinted ground, then the checkmark on
    // green.
    configureImages(Images::all(nullptr), Images::all(kit::Image::named("audio_options_checkmark")));
    const auto tint = kit::Color::fromBytes(48, 202, 119, 0.4);
    configureBackgroundColors(Backgrounds{kit::Color::clear(), kit::Color::clear(), tint, tint},
                              Backgrounds::all(Colors::green()));
}

// Checkable is reported in both states and checked only in the secondary one, so an unselected
// radio button can be told from an ordinary button. The base class's flags are kept.
unsigned HorizontalDialogRadioButton::accessibilityStates() const
{
    unsigned states = StatefulButton::accessibilityStates() | kit::accessibilityCheckable;
    if (inSecondaryState->value())
        states |= kit::accessibilityChecked;
    return states;
}

// Meant to be called once, after create(): each call adds another picture, and neither removing
// the covering button nor collapsing the radio button is undone by a later call.
void HorizontalDialogSelectionOptionView::configureValues(const std::string& title,
                                                          const std::string& description,
                                                          OptionImageIndicatorType optionImageIndicator,
                                                          bool wantsVisualDivider, bool wantsHoverAnimation,
                                                          bool wantsRadioButton)
{
    _titleLabel->setStringValue(title);
    _descriptionLabel->setStringValue(description);
    _wantsVisualDivider = wantsVisualDivider;
    _wantsHoverAnimation = wantsHoverAnimation;
    // The background starts hidden, at the opacity where the leaving animation ends. Without the
    // hover animation it stays visible, because the mouse handlers then return early.
    if (wantsHoverAnimation)
        _hoverView->layer()->setOpacity(0);
    // The line height limit needs attributed text. Such text brings its own attributes, so the
    // label's font, colour and centring are repeated here.
    kit::ParagraphStyle paragraph;
    paragraph.maximumLineHeight = 14;
    paragraph.alignment = kit::TextAlignment::center;
    kit::TextAttributes attributes;
    attributes.font = _descriptionLabel->font();
    attributes.foregroundColor = _descriptionLabel->textColor();
    attributes.paragraphStyle = paragraph;
    _descriptionLabel->setAttributedStringValue(kit::AttributedString(description, attributes));
    addPicture(optionImageIndicator);

    _optionButton->setAccessibilityIdentifier(foundation::localized("Selectable Option"));
    // Neither button shows a text, so both take the tile's title as their accessibility label.
    _optionButton->accessibilityLabel->connect(std::optional<std::string>(title));
    _radioButton->accessibilityLabel->connect(std::optional<std::string>(title));
    _optionButton->cornerRadius = CornerRadius::manual(0);
    _optionButton->paddingX = 0;
    // Clear in all button states, so the button covering the tile does not hide what lies beneath
    // it.
    _optionButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    _optionButton->setTarget(
        std::static_pointer_cast<HorizontalDialogSelectionOptionView>(shared_from_this()),
        &HorizontalDialogSelectionOptionView::optionButtonClicked);
    // With a radio button, the covering button has to go or it would take the clicks. Without one,
    // the radio button's height goes from 20 to 0 and its width follows; it remains a subview, so
    // the layout above it is unaffected.
    if (wantsRadioButton)
        _optionButton->removeFromSuperview();
    else
        _radioButtonHeightConstraint->setConstant(0);
}

// The waves start after kWaveStartDelay. The pending block captures the picture and not the tile,
// so the tile can be destroyed during the wait.
void HorizontalDialogSelectionOptionView::addPicture(OptionImageIndicatorType type)
{
    _picture = OptionImageIndicatorBaseView::instantiate(type);
    _optionImageIndicatorContainerView->addSubview(_picture);
    fill(*_picture, *_optionImageIndicatorContainerView);
    // The pending start keeps the picture alive for its second.
    foundation::DispatchQueue::main().asyncAfter(kWaveStartDelay, [picture = _picture] {
        // If the waves are already gone, lock() gives null and the start is skipped.
        if (auto wave = picture->waveAnimationView.lock())
            wave->animate(true);
    });
}

// Only reports the click; marking the choice is left to whoever listens.
void HorizontalDialogSelectionOptionView::optionButtonClicked(kit::Control&)
{
    _events.optionClicked.trigger();
}

// A separate event from optionClicked: tiles configured with a radio button lose their covering
// button, so their listeners need this one.
void HorizontalDialogSelectionOptionView::radioButtonClicked(kit::Control&)
{
    _events.radioButtonClicked.trigger();
}

// A tracking area has a fixed rectangle, so it is made again from the current bounds. The old one
// is removed first, or the tile would get enter and exit events for both; on the first call there
// is none.
void HorizontalDialogSelectionOptionView::updateTrackingAreas()
{
    kit::View::updateTrackingAreas();
    if (_trackingArea)
        removeTrackingArea(_trackingArea);
    _trackingArea = kit::TrackingArea::make(
        bounds(), kit::trackingMouseEnteredAndExited | kit::trackingActiveAlways, shared_from_this());
    addTrackingArea(_trackingArea);
}

void HorizontalDialogSelectionOptionView::mouseEntered(const kit::Event& event)
{
    // Events from any other tracking area are ignored, so only the pointer crossing the tile's own
    // bounds starts the effect.
    if (event.trackingArea() != _trackingArea || !_wantsHoverAnimation)
        return;
    hoverAnimationWithView(*_hoverView, 1, 0.95, 1, 0);
}

void HorizontalDialogSelectionOptionView::mouseExited(const kit::Event& event)
{
    if (event.trackingArea() != _trackingArea || !_wantsHoverAnimation)
        return;
    // The reverse of entering: scale 1 to 0.95 and opacity 1 to 0, which leaves the background
    // hidden as configureValues() first set it.
    hoverAnimationWithView(*_hoverView, 0.95, 1, 0, 1);
}

} // namespace app
