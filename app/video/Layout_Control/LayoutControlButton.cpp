/*
 * Styles the layout buttons and draws the view with the divider beside the left one. A button's
 * icon and background are derived from its secondary state, the background from its enabled state
 * too, so one configure call is enough and later state changes restyle it. The view recolours its
 * divider on request and reports the pointer entering and leaving through onHover.
 */
#include "app/video/Layout_Control/LayoutControlButton.h"

#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/kit/drawing/BezierPath.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/TrackingArea.h"

namespace app {

namespace {

using ImageSet = LayoutControlButton::ImageSet;
using ColorSet = LayoutControlButton::ColorSet;

// The four names share one type, so swapping two still compiles; keep the order normal, disabled,
// hover, down.
ImageSet images(const char* normal, const char* disabled, const char* hover, const char* down)
{
    return {kit::Image::named(normal), kit::Image::named(disabled), kit::Image::named(hover),
            kit::Image::named(down)};
}

} // namespace

const ImageSet& LayoutControlButton::ImageSets::ContinuousPresencePrimary()
{
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers. The other sets work the same way.
    static const auto set = images("speaker_participants_default", "speaker_participants_default",
                                   "speaker_participants_active", "speaker_participants_active");
    return set;
}
const ImageSet& LayoutControlButton::ImageSets::ContinuousPresenceSecondary()
{
    // A secondary set differs from its primary one only in the first image, where the active
    // picture replaces the default one.
    static const auto set = images("speaker_participants_active", "speaker_participants_default",
                                   "speaker_participants_active", "speaker_participants_active");
    return set;
}
const ImageSet& LayoutControlButton::ImageSets::CurrentSpeakerPrimary()
{
    static const auto set = images("speaker_default", "speaker_default", "speaker_active", "speaker_active");
    return set;
}
const ImageSet& LayoutControlButton::ImageSets::CurrentSpeakerSecondary()
{
    static const auto set = images("speaker_active", "speaker_default", "speaker_active", "speaker_active");
    return set;
}
const ImageSet& LayoutControlButton::ImageSets::ConstantPresencePrimary()
{
    static const auto set = images("gallery_default", "gallery_default", "gallery_active", "gallery_active");
    return set;
}
const ImageSet& LayoutControlButton::ImageSets::ConstantPresenceSecondary()
{
    static const auto set = images("gallery_active", "gallery_default", "gallery_active", "gallery_active");
    return set;
}

const ColorSet& LayoutControlButton::BackgroundSets::Primary()
{
    static const ColorSet set{kit::Color::white(), kit::Color::white(), Colors::paradiseHover(),
                              Colors::paradisePressed()};
    return set;
}
const ColorSet& LayoutControlButton::BackgroundSets::Secondary()
{
    // The pressed colour fills each place but the second, which is white as in the primary set.
    static const ColorSet set{Colors::paradisePressed(), kit::Color::white(), Colors::paradisePressed(),
                              Colors::paradisePressed()};
    return set;
}

std::shared_ptr<LayoutControlButton> LayoutControlButton::create(const kit::Rect& frame)
{
    return make<LayoutControlButton>(frame);
}

void LayoutControlButton::customize()
{
    // Runs first, so that the settings below replace the base's and not the other way round.
    RoundedCornerButton::customize();
    // An empty optional leaves the button without a title, showing its icon alone.
    text->connect(std::optional<std::string>());
    cornerRadius = CornerRadius::manual(4);
    _alphaUpdater.keepUpToDate({enabledProperty},
                               [this] { setAlphaValue(enabledProperty->value() ? 1.0 : 0.5); });
}

void LayoutControlButton::configureImages(const ImageSet& normal, const ImageSet& secondary)
{
    // The lambda copies both sets because it runs again on later state changes, when the reference
    // parameters may be gone.
    icon->connect(talvo::derive(inSecondaryState, [normal, secondary](bool inSecondary) {
        return inSecondary ? secondary : normal;
    }));
}

void LayoutControlButton::configureBackgroundColors(const ColorSet& normal, const ColorSet& secondary)
{
    backgroundColor->connect(
        talvo::derive(enabledProperty, inSecondaryState, [normal, secondary](bool enabled, bool inSecondary) {
            // Tested first, so a disabled button is white even in its secondary state; customize()
            // also fades it to half opacity.
            if (!enabled)
                return ColorSet::all(kit::Color::white());
            return inSecondary ? secondary : normal;
        }));
}

// Members are initialised in the order of their declaration, so colorWhite and colorGrey must be
// declared ahead of the two colours copied from them.
LayoutControlView::LayoutControlView(const kit::Rect& frame)
    : kit::View(frame)
    , colorGrey(normalColor(137, 146, 159, 0.2))
    , _colorBackground(colorWhite)
    , _colorDivider(colorGrey)
{
    addShadow(*this, kit::Color::fromBytes(28, 28, 29, 0.26), 5, {0, 2});
}

void LayoutControlView::toggleDivider(bool isVisible)
{
    // Hiding swaps in clear colours; draw() still paints both shapes, but they don't show.
    _colorBackground = isVisible ? colorWhite : kit::Color::clear();
    _colorDivider = isVisible ? colorGrey : kit::Color::clear();
    setNeedsDisplay(true);
}

void LayoutControlView::updateTrackingAreas()
{
    kit::View::updateTrackingAreas();
    // Without the removal each update would leave one more area behind, and a single entry would
    // be reported several times.
    if (_trackingArea)
        removeTrackingArea(_trackingArea);
    auto area = bounds();
    // Leaves the side padding out of the hover area: with a padding of 8, a view 100 wide is
    // tracked from 8 to 92.
    area.origin.x += containerPaddingX;
    area.size.width -= 2 * containerPaddingX;
    _trackingArea = kit::TrackingArea::make(
        area, kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow, shared_from_this());
    addTrackingArea(_trackingArea);
}

void LayoutControlView::mouseEntered(const kit::Event& event)
{
    kit::View::mouseEntered(event);
    // The callback is optional, so it is tested before the call.
    if (onHover)
        onHover(true);
}

void LayoutControlView::mouseExited(const kit::Event& event)
{
    kit::View::mouseExited(event);
    if (onHover)
        onHover(false);
}

void LayoutControlView::draw(const kit::Rect& dirtyRect)
{
    setWantsLayer(true);
    // Positions are measured down from the top edge. With a height of 40, a padding of 4 and
    // buttons 32 high, the strip spans y 4 to 36.
    const auto top = bounds().maxY();
    _colorBackground.setFill();
    kit::BezierPath::rect({{containerPaddingX + leftButtonWidth, top - (containerPaddingY + buttonsHeight)},
                           {1, buttonsHeight}})
        .fill();
    _colorDivider.setStroke();
    kit::BezierPath divider;
    // Runs along the strip's right edge. In the same example, a divider padding of 6 and height of
    // 20 draw it from y 30 down to 10.
    divider.move({containerPaddingX + leftButtonWidth + 1, top - (containerPaddingY + dividerPadding)});
    divider.line({containerPaddingX + leftButtonWidth + 1,
                  top - (containerPaddingY + dividerPadding + dividerHeight)});
    divider.stroke();
    kit::View::draw(dirtyRect);
}

} // namespace app
