/*
 * Draws the overlays that lie on a video tile: one view with the participant's name, microphone
 * state and network level, and another with the stream's resolution. Both hold connectable
 * properties that start with empty or zero values, and update methods turn each new value into
 * text or an image. Each is created through make, which first gives the object a shared owner and
 * then adds its constraints and subscriptions. The name's font follows the tile's height at layout
 * time, and the band behind the name grows to hold it. Neither view takes clicks.
 */
#include "app/video/Video/VideoTileOverlays.h"

#include "app/ui/foundation/ImageHelpers.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

namespace {

namespace Metrics {
// A tile 540 points high gets a band of 86.4 points, and the microphone icon at 0.7 of that is
// about 60 points.
constexpr kit::CGFloat kBandHeightFraction = 0.16;
// The band keeps this much room above and below the name's line.
constexpr kit::CGFloat kBandPadding = 1;
// Below this the name cannot be read, however small the tile.
constexpr kit::CGFloat kMinimumNameFontSize = 8;
constexpr kit::CGFloat kInset = 6;
constexpr kit::CGFloat kIconFraction = 0.7;
constexpr kit::CGFloat kNetworkSize = 18;
// On a small tile the network icon shrinks to this share of the tile's height, clear of the name's band.
constexpr kit::CGFloat kNetworkFraction = 0.3;
constexpr kit::CGFloat kMetadataWidth = 120;
constexpr kit::CGFloat kMetadataHeight = 16;
} // namespace Metrics

constexpr const char* kNameFont = "ProximaNova-Regular";

std::string number(double value)
{
    // NaN and the infinities are handled first because their text has neither a point nor an
    // exponent, so the check below would turn them into "nan.0" and "inf.0".
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    // The shortest text that reads back as the value, with ".0" for whole numbers.
    std::string text = fmt::format("{}", value);
    // Text with an exponent is left alone, since a suffix after the exponent would no longer read
    // as a number.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::shared_ptr<kit::TextField> makeLabel()
{
    // Autoresizing constraints are turned off because the label is placed by explicit constraints,
    // with which they would conflict. Text too long for its space is cut at the end.
    auto label = kit::TextField::labelWithString("");
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setTextColor(kit::Color::white());
    label->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    return label;
}

std::shared_ptr<kit::ImageView> makeIcon()
{
    auto icon = std::make_shared<kit::ImageView>(kit::Rect::zero());
    icon->setTranslatesAutoresizingMaskIntoConstraints(false);
    icon->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
    return icon;
}

} // namespace

// Levels 4 and 5 share an image; a level outside 1 to 5 has none.
std::optional<std::string> networkLevelImageName(int level)
{
    switch (level) {
    case 1:
        return "badNetwork";
    case 2:
        return "okNetwork";
    case 3:
        return "goodNetwork";
    case 4:
    case 5:
        return "greatNetwork";
    default:
        return std::nullopt;
    }
}

// The order of the tests sets the priority. An unknown own state gives no icon, whatever the
// remote state is. The participant's own mute wins over a remote one, so true with true gives
// "mic_off", while false with true gives "mic_moderator_off". An unknown remote state counts as
// not muted.
std::optional<std::string> microphoneImageName(std::optional<bool> muted, std::optional<bool> remoteMuted)
{
    if (!muted)
        return std::nullopt;
    if (*muted)
        return "mic_off";
    if (remoteMuted.value_or(false))
        return "mic_moderator_off";
    return "mic_white";
}

// Whole numbers keep their decimal, so 1280 by 720 reads "1280.0 x 720.0".
std::string resolutionText(const clientcore::StreamResolution& resolution)
{
    return number(resolution.width) + " x " + number(resolution.height);
}

// --- VideoViewLabels ------------------------------------------------------------------------------

std::shared_ptr<VideoViewLabels> VideoViewLabels::make()
{
    std::shared_ptr<VideoViewLabels> labels(new VideoViewLabels());
    // Has to run after the shared_ptr takes ownership, because awake calls shared_from_this and
    // builds anchors.
    labels->awake();
    return labels;
}

VideoViewLabels::VideoViewLabels()
    : kit::View(kit::Rect::zero())
    , _name(std::make_shared<talvo::ConnectableProperty<std::optional<std::optional<std::string>>>>(
          std::nullopt))
    , _muted(std::make_shared<talvo::ConnectableProperty<std::optional<bool>>>(std::nullopt))
    , _remoteMuted(std::make_shared<talvo::ConnectableProperty<std::optional<bool>>>(std::nullopt))
    , _networkLevel(std::make_shared<talvo::ConnectableProperty<std::optional<int>>>(std::nullopt))
{
    _nameBackground = std::make_shared<kit::View>(kit::Rect::zero());
    _nameBackground->setTranslatesAutoresizingMaskIntoConstraints(false);
    _nameField = makeLabel();
    _muteImageView = makeIcon();
    _networkIndicator = makeIcon();
    addSubview(_nameBackground);
    // The microphone icon and the name are children of the band, so hiding the band hides them as
    // well. The network icon is attached to the overlay itself and does not depend on the name.
    _nameBackground->addSubview(_muteImageView);
    _nameBackground->addSubview(_nameField);
    addSubview(_networkIndicator);
}

void VideoViewLabels::awake()
{
    // Anchors need the views' shared owners, so constraints are made once the object is owned.
    using kit::LayoutConstraint;
    // The name starts after the microphone icon, and nothing here changes that constraint when the
    // icon is hidden, so the name does not move as the mute state comes and goes. The name's
    // trailing edge is only an upper limit: a short name keeps its own width, a long one is
    // truncated.
    LayoutConstraint::activate({
        _nameBackground->leadingAnchor().constraint(leadingAnchor()),
        _nameBackground->trailingAnchor().constraint(trailingAnchor()),
        _nameBackground->bottomAnchor().constraint(bottomAnchor()),
        _muteImageView->leadingAnchor().constraint(_nameBackground->leadingAnchor(), Metrics::kInset),
        _muteImageView->centerYAnchor().constraint(_nameBackground->centerYAnchor()),
        _muteImageView->heightAnchor().constraint(_nameBackground->heightAnchor(), Metrics::kIconFraction),
        _muteImageView->widthAnchor().constraint(_muteImageView->heightAnchor()),
        _nameField->leadingAnchor().constraint(_muteImageView->trailingAnchor(), Metrics::kInset),
        _nameField->trailingAnchor().constraintLessThanOrEqual(_nameBackground->trailingAnchor(),
                                                               -Metrics::kInset),
        _nameField->centerYAnchor().constraint(_nameBackground->centerYAnchor()),
        _networkIndicator->trailingAnchor().constraint(trailingAnchor(), -Metrics::kInset),
        _networkIndicator->topAnchor().constraint(topAnchor(), Metrics::kInset),
        _networkIndicator->widthAnchor().constraint(_networkIndicator->heightAnchor()),
        _networkIndicator->heightAnchor().constraintLessThanOrEqual(Metrics::kNetworkSize),
        _networkIndicator->heightAnchor().constraintLessThanOrEqual(heightAnchor(),
                                                                    Metrics::kNetworkFraction),
    });
    // The band is a share of the tile, but always as tall as the name's line and its padding, so that a
    // small tile shows its name whole; it never reaches out of the tile, and a tile with no room (out of
    // its row) has none.
    auto share = _nameBackground->heightAnchor().constraint(heightAnchor(), Metrics::kBandHeightFraction);
    // The priorities settle conflicts: the line's minimum at 750 beats the share at 500, and the
    // required limit to the tile's height beats both. In a tile 50 points high the share asks for
    // 8 points; if the name's line is 10 high, the band becomes 10 + 2 = 12.
    share->setPriority(kit::LayoutPriority(500));
    auto line = _nameBackground->heightAnchor().constraintGreaterThanOrEqual(_nameField->heightAnchor(), 1,
                                                                             2 * Metrics::kBandPadding);
    line->setPriority(kit::LayoutPriority(750));
    kit::LayoutConstraint::activate(
        {share, line, _nameBackground->heightAnchor().constraintLessThanOrEqual(heightAnchor())});
    // A preferred size that gives way to the required limits above. A tile 100 points high allows
    // 30, so the icon is 18; a tile 40 high allows 12, so the icon shrinks to 12. The full size is
    // reached at a height of 60.
    auto network = _networkIndicator->heightAnchor().constraint(Metrics::kNetworkSize);
    network->setPriority(kit::LayoutPriority(500));
    network->setActive(true);
    // The icons take their sizes from the tile, not from their images.
    for (auto orientation : {kit::LayoutOrientation::horizontal, kit::LayoutOrientation::vertical}) {
        for (const auto& icon : {_muteImageView, _networkIndicator}) {
            // 100 lies below the 500 and 750 used above, so an image's natural size loses to each
            // of those constraints.
            icon->setContentHuggingPriority(kit::LayoutPriority(100), orientation);
            icon->setContentCompressionResistancePriority(kit::LayoutPriority(100), orientation);
        }
    }
    setWantsLayer(true);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    _nameBackground->setWantsLayer(true);
    _nameBackground->layer()->setBackgroundColor(kit::Color(0, 0, 0, 0.3));

    std::weak_ptr<VideoViewLabels> weak = std::static_pointer_cast<VideoViewLabels>(shared_from_this());
    _name->onChange(_lifetime, [weak] {
        if (auto strong = weak.lock())
            strong->updateName();
    });
    // Applies the starting value at once, which hides the band until a name arrives.
    updateName();
    // Both mute states feed one icon, so a change in either recomputes it. The callbacks capture a
    // raw this and must therefore not outlive the view.
    _updater.keepUpToDate({_muted, _remoteMuted}, [this] { updateMuted(); });
    _updater.keepUpToDate({_networkLevel}, [this] { updateNetwork(); });
    addShadow(*_networkIndicator, kit::Color::black(), 4, {0, 2});
}

void VideoViewLabels::updateName()
{
    // Two levels are told apart here. An empty outer value hides the band and the field; a present
    // value with an empty inner name shows the localized "Unknown".
    const auto& name = _name->value();
    _nameBackground->setHidden(!name.has_value());
    _nameField->setHidden(!name.has_value());
    if (!name)
        return;
    _nameField->setStringValue(name->value_or(
        foundation::localized("Unknown", "An indication of something that is not known - endpoint "
                                         "type, name and call details")));
    // Reads the text back from the field, so the accessibility label also gets the "Unknown"
    // fallback.
    setAccessibilityLabel(_nameField->stringValue());
}

void VideoViewLabels::updateMuted()
{
    _muteImageName = microphoneImageName(_muted->value(), _remoteMuted->value());
    // Without an image name the view is hidden and keeps its previous image, which is replaced
    // before the icon is shown with another state.
    _muteImageView->setHidden(!_muteImageName);
    if (_muteImageName)
        _muteImageView->setImage(kit::Image::named(*_muteImageName));
}

void VideoViewLabels::updateNetwork()
{
    auto level = _networkLevel->value();
    if (!level)
        return;
    _networkImageName = networkLevelImageName(*level);
    // A level with no image of its own, such as 0 or 6, clears the icon.
    _networkIndicator->setImage(_networkImageName ? kit::Image::named(*_networkImageName) : nullptr);
}

// A height of 100 gives 20 / 1.5, about 13.3. From 175 upwards the cap of 35 holds the size at
// about 23.3, and at 60 or below the minimum of 8 applies.
kit::CGFloat VideoViewLabels::nameFontSize(kit::CGFloat height)
{
    return std::max(Metrics::kMinimumNameFontSize, std::min<kit::CGFloat>(35, 0.2 * height) / 1.5);
}

void VideoViewLabels::layout()
{
    auto size = nameFontSize(bounds().size.height);
    // The font is replaced only when the computed size differs, so repeated passes at one height
    // leave it alone. This comes before the base class's layout so that the pass works with the
    // new font.
    if (size != _fontSize && size > 0) {
        _fontSize = size;
        _nameField->setFont(kit::Font::requiredNamed(kNameFont, size));
    }
    kit::View::layout();
}

kit::View* VideoViewLabels::hitTest(kit::Point)
{
    // Clicks go to the tile below.
    return nullptr;
}

// --- MetadataLabels -------------------------------------------------------------------------------

std::shared_ptr<MetadataLabels> MetadataLabels::make()
{
    std::shared_ptr<MetadataLabels> labels(new MetadataLabels());
    // The callback uses a raw pointer because the updater belongs to the labels: capturing the
    // shared_ptr would make the object own itself and never be freed.
    labels->_updater.keepUpToDate({labels->_resolution}, [raw = labels.get()] { raw->updateResolution(); });
    labels->activateConstraints();
    return labels;
}

MetadataLabels::MetadataLabels()
    : kit::View(kit::Rect::zero())
    , _resolution(std::make_shared<talvo::ConnectableProperty<clientcore::StreamResolution>>(
          clientcore::StreamResolution{0, 0}))
{
    setWantsLayer(true);
    setTranslatesAutoresizingMaskIntoConstraints(false);
    _resolutionLabel = makeLabel();
    // A fixed size, unlike the name's font, which scales with the tile.
    _resolutionLabel->setFont(kit::Font::requiredNamed(kNameFont, 11));
    _resolutionLabel->setDrawsBackground(true);
    _resolutionLabel->setBackgroundColor(kit::Color(0, 0, 0, 0.5));
    addSubview(_resolutionLabel);
}

void MetadataLabels::activateConstraints()
{
    // The label is pinned to the top leading corner and has no trailing or bottom constraint, so
    // it grows with its text up to 120 points wide and is truncated beyond that. The height of 16
    // is a minimum.
    kit::LayoutConstraint::activate({
        _resolutionLabel->leadingAnchor().constraint(leadingAnchor(), Metrics::kInset),
        _resolutionLabel->topAnchor().constraint(topAnchor(), Metrics::kInset),
        _resolutionLabel->widthAnchor().constraintLessThanOrEqual(Metrics::kMetadataWidth),
        _resolutionLabel->heightAnchor().constraintGreaterThanOrEqual(Metrics::kMetadataHeight),
    });
}

void MetadataLabels::updateResolution()
{
    _resolutionLabel->setStringValue(resolutionText(_resolution->value()));
}

kit::View* MetadataLabels::hitTest(kit::Point)
{
    // Lets clicks pass through to what lies underneath.
    return nullptr;
}

} // namespace app
