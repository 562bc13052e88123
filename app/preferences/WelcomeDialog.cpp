/*
 * Builds the welcome dialog, keeps its logo bobbing and throws confetti. The view model turns both
 * answers, the button and a click on the underlay, into the same "shown" mark on the FTUE manager.
 * The controller creates its views in loadView and styles, binds and animates them in viewDidLoad,
 * which relies on the fields the first step filled. The confetti view is independent of both:
 * after startConfetti, timed blocks on the main queue carry the burst to its end.
 */
#include "app/preferences/WelcomeDialog.h"

#include "app/services/ContainerProvider.h"
#include "app/services/CustomBrandingManagerProtocol.h"
#include "app/services/FTUEManagerProtocol.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/foundation/Time.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/BasicAnimation.h"
#include "platform/kit/layers/EmitterLayer.h"
#include "platform/kit/layers/TimingFunction.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

#include <numbers>

namespace app {

namespace {

// The text column follows from these: 460 less a margin of 32 on either side leaves 396 points.
struct Metrics {
    static constexpr kit::CGFloat width = 460;
    static constexpr kit::CGFloat margin = 32;
    static constexpr kit::CGFloat logoSize = 160;
    static constexpr kit::CGFloat shadowWidth = 120;
    static constexpr kit::CGFloat shadowHeight = 16;
    static constexpr kit::CGFloat buttonHeight = 44;
};

// One leg lasts 1 s and the automatic reverse adds the way back, so a full cycle takes 2 s. It
// repeats without end, so whoever adds it to a layer must also remove it.
std::shared_ptr<kit::BasicAnimation> bobbing(const std::string& keyPath, double from, double to)
{
    auto animation = kit::BasicAnimation::make(keyPath);
    animation->fromValue = from;
    animation->toValue = to;
    animation->duration = 1;
    animation->autoreverses = true;
    animation->repeatCount = kit::Animation::kRepeatForever;
    animation->timingFunction = kit::TimingFunction::named(kit::TimingFunction::Name::easeInEaseOut);
    return animation;
}

} // namespace

// Both arguments read `container`, and their order of evaluation is unspecified, so it must not be
// moved into either of them.
WelcomeDialogViewModel::WelcomeDialogViewModel(std::shared_ptr<basecore::Container> container)
    : WelcomeDialogViewModel((container ? container : appContainer())->resolveRequired<FTUEManagerProtocol>(),
                             (container ? container : appContainer())
                                 ->resolveRequired<CustomBrandingManagerProtocol>()
                                 ->welcomeLogo())
{
}

WelcomeDialogViewModel::WelcomeDialogViewModel(
    std::shared_ptr<FTUEManagerProtocol> ftueManager,
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> logo)
    : _ftueManager(std::move(ftueManager))
    , _logo(std::move(logo))
{
    // A function-local static runs its initialiser once, so the class is registered by the first
    // instance and later ones skip it.
    static const bool reflected = foundation::reflectClass(
        "WelcomeDialogViewModel", foundation::StoredProperties<WelcomeDialogViewModel>());
    (void)reflected;
}

void WelcomeDialogViewModel::gotItClicked()
{
    _ftueManager->setFTUEShown(true, FTUELocation::upgradeWelcome);
}

void WelcomeDialogViewModel::dialogUnderlayClicked()
{
    _ftueManager->setFTUEShown(true, FTUELocation::upgradeWelcome);
}

// A null `model` is replaced by one built from the application's container, so `_model` is set
// from here on and the other methods use it unchecked.
WelcomeDialogViewController::WelcomeDialogViewController(std::shared_ptr<WelcomeDialogViewModel> model)
    : _model(model ? std::move(model) : std::make_shared<WelcomeDialogViewModel>())
{
    static const bool reflected = foundation::reflectClass(
        "WelcomeDialogViewController", foundation::StoredProperties<WelcomeDialogViewController>().add(
                                           "model", &WelcomeDialogViewController::_model));
    (void)reflected;
}

WelcomeDialogViewController::~WelcomeDialogViewController() = default;

void WelcomeDialogViewController::loadView()
{
    auto root = std::make_shared<BackgroundFillView>();
    root->setBackgroundColor(kit::Color::white());
    _logo = std::make_shared<kit::ImageView>();
    _logo->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
    _logo->setAccessibilityIdentifier("Welcome Image");
    _shadow = std::make_shared<kit::ImageView>();
    _shadow->setImage(kit::Image::requiredNamed("welcome_logo_shadow"));
    _shadow->setImageScaling(kit::ImageScaling::scaleAxesIndependently);
    auto title = kit::TextField::wrappingLabelWithString(foundation::localized("Welcome to Corvana!"));
    title->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 22));
    title->setTextColor(Colors::darkGrey());
    title->setAlignment(kit::TextAlignment::center);
    auto message = kit::TextField::wrappingLabelWithString(foundation::localized(
        "Join and host meetings with crystal-clear video and audio, right from your desktop."));
    message->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    message->setTextColor(Colors::darkGrey());
    message->setAlignment(kit::TextAlignment::center);
    // A wrapping label needs a width to work out its height. This is the 396 points that the
    // leading and trailing constraints below give it.
    message->setPreferredMaxLayoutWidth(Metrics::width - 2 * Metrics::margin);
    _gotItButton = SimpleButton::create();
    // The views must be under `root` before the constraints are activated, because a constraint
    // between two views needs a common ancestor.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_shadow, _logo, title, message, _gotItButton}) {
        // Left on, this would add constraints made from each view's frame, which would conflict
        // with the ones below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // An unbroken chain from top to bottom edge gives the root its height, as no constraint states
    // it: 32 + 160 + 8 + 16 + 20 + 10 + 28 + 44 + 32 = 350 points plus the heights of the two
    // texts. Taking a link out leaves the height undetermined. Constants at the trailing and
    // bottom edges are negative because they are offsets back into the root.
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(Metrics::width),
        _logo->topAnchor().constraint(root->topAnchor(), Metrics::margin),
        _logo->centerXAnchor().constraint(root->centerXAnchor()),
        _logo->widthAnchor().constraint(Metrics::logoSize),
        _logo->heightAnchor().constraint(Metrics::logoSize),
        _shadow->topAnchor().constraint(_logo->bottomAnchor(), 8),
        _shadow->centerXAnchor().constraint(root->centerXAnchor()),
        _shadow->widthAnchor().constraint(Metrics::shadowWidth),
        _shadow->heightAnchor().constraint(Metrics::shadowHeight),
        title->topAnchor().constraint(_shadow->bottomAnchor(), 20),
        title->leadingAnchor().constraint(root->leadingAnchor(), Metrics::margin),
        title->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::margin),
        message->topAnchor().constraint(title->bottomAnchor(), 10),
        message->leadingAnchor().constraint(title->leadingAnchor()),
        message->trailingAnchor().constraint(title->trailingAnchor()),
        _gotItButton->topAnchor().constraint(message->bottomAnchor(), 28),
        _gotItButton->centerXAnchor().constraint(root->centerXAnchor()),
        _gotItButton->heightAnchor().constraint(Metrics::buttonHeight),
        _gotItButton->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::margin),
    });
    setView(root);
}

void WelcomeDialogViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // animateLogo skips a view that has no layer, so both must ask for one before it is called at
    // the end of this method.
    _logo->setWantsLayer(true);
    _shadow->setWantsLayer(true);
    _gotItButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(Colors::paradise()));
    // Translated first and uppercased second: the lookup needs the key exactly as "Got it!".
    _gotItButton->text->connect(
        std::optional<std::string>(foundation::Text::uppercased(foundation::localized("Got it!"))));
    _gotItButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    _gotItButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    _gotItButton->textLeadingPadding = 0;
    _gotItButton->paddingX = 32;
    _gotItButton->updateTextFontAndAlignment();
    // The action holds the model weakly, so the button, which gotItButton() also hands out, does
    // not keep the model alive, and a click after the model is gone does nothing.
    std::weak_ptr<WelcomeDialogViewModel> weakModel = _model;
    _gotItButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->gotItClicked();
    });
    // loadView leaves the logo view without an image; it arrives only through this binding.
    _updater.bind(_logo, &kit::ImageView::setImage, _model->logo());
    animateLogo();
}

void WelcomeDialogViewController::viewWillAppear()
{
    kit::ViewController::viewWillAppear();
    // Scaling works around the anchor point. From the centre, the shadow at 0.9 draws in by 6
    // points at either end of its 120, rather than by 12 at one end. The logo only moves, so it
    // needs no such step.
    if (auto layer = _shadow->layer())
        centerAnchorPoint(*layer);
}

void WelcomeDialogViewController::viewDidDisappear()
{
    kit::ViewController::viewDidDisappear();
    // These keys must match the ones animateLogo uses, or the endless animations would stay on the
    // layers.
    for (const auto& [view, key] : {std::pair{_logo, "translateY"}, std::pair{_shadow, "scaleXY"}})
        if (auto layer = view->layer())
            layer->removeAnimation(key);
}

void WelcomeDialogViewController::underlayClicked()
{
    _model->dialogUnderlayClicked();
}

// Both animations share one duration and curve and start together, so they stay in step: when the
// logo is at -5, the shadow is at 0.9 of its size, 108 by 14.4 points.
void WelcomeDialogViewController::animateLogo()
{
    if (auto layer = _logo->layer())
        layer->add(bobbing("transform.translation.y", 0, -5), "translateY");
    if (auto layer = _shadow->layer())
        layer->add(bobbing("transform.scale", 1, 0.9), "scaleXY");
}

// Both constructors end in setUp, so a decoded view gets the same colours, image and layer as one
// made from a frame.
ConfettiView::ConfettiView(const kit::Rect& frame)
    : kit::View(frame)
{
    setUp();
}

ConfettiView::ConfettiView(const kit::Coder& coder)
    : kit::View(coder)
{
    setUp();
}

void ConfettiView::setUp()
{
    _colors = {kit::Color::deviceRGB(0.95, 0.40, 0.27), kit::Color::deviceRGB(1.00, 0.78, 0.36),
               kit::Color::deviceRGB(0.48, 0.78, 0.64), kit::Color::deviceRGB(0.30, 0.76, 0.85),
               kit::Color::deviceRGB(0.58, 0.39, 0.55)};
    _image = kit::Image::requiredNamed("confetti");
    // startConfetti adds to `layer()` without a check, so the view has to be layer-backed from the
    // start.
    setWantsLayer(true);
}

const std::vector<ConfettiView::BirthRateStep>& ConfettiView::birthRateSchedule()
{
    // Five cells of 25 births a second make 125, so the steps give 625 a second from 0.3 s, 1875
    // from 1.0 s, 375 from 1.9 s and none from 2.3 s: about 2275 pieces in those two seconds.
    // Steps are in seconds from the start, not from the step before.
    static const std::vector<BirthRateStep> schedule{{0.3, 5}, {1.0, 15}, {1.9, 3}, {2.3, 0}};
    return schedule;
}

void ConfettiView::startConfetti()
{
    // The size is read once, so the view needs its final frame before the call; a later resize
    // does not move a running burst.
    const kit::CGFloat width = frame().width();
    const kit::CGFloat height = frame().height();
    auto emitter = kit::EmitterLayer::make();
    emitter->setEmitterPosition({width / 2, height + 20});
    emitter->setEmitterShape(kit::EmitterLayer::Shape::line);
    emitter->setEmitterSize({width, 1});
    // Without a begin time of now, the emitter would act as if it had been running for long and
    // show a full field of pieces at once.
    emitter->setBeginTime(foundation::currentMediaTime());
    std::vector<std::shared_ptr<kit::EmitterCell>> cells;
    for (const auto& color : _colors)
        cells.push_back(confettiEmitter(color));
    emitter->setEmitterCells(std::move(cells));
    layer()->addSublayer(emitter);
    // Once this method returns, the view's layer is what keeps the emitter alive. The blocks
    // capture neither it nor the view strongly, so a burst removed early is freed and its
    // remaining blocks do nothing.
    std::weak_ptr<kit::EmitterLayer> weak = emitter;
    for (const auto& step : birthRateSchedule())
        foundation::DispatchQueue::main().asyncAfter(step.after, [weak, multiplier = step.multiplier] {
            if (auto layer = weak.lock())
                layer->setBirthRate(multiplier);
        });
    // Births stopped 2.5 s earlier, and in that time the acceleration alone carries a piece 0.5 ×
    // 1000 × 2.5² = 3125 points down.
    foundation::DispatchQueue::main().asyncAfter(kBurstEnd, [weak] {
        if (auto layer = weak.lock())
            layer->removeFromSuperlayer();
    });
}

void ConfettiView::viewDidMoveToWindow()
{
    kit::View::viewDidMoveToWindow();
    // This is also called on entering a window; only leaving one goes on to the clean-up.
    if (window() || !layer())
        return;
    // Collected first and removed afterwards, since removal changes the list of sublayers being
    // walked. Sublayers of other kinds stay.
    std::vector<std::shared_ptr<kit::Layer>> bursts;
    for (const auto& sublayer : layer()->sublayers())
        if (std::dynamic_pointer_cast<kit::EmitterLayer>(sublayer))
            bursts.push_back(sublayer);
    for (const auto& burst : bursts)
        burst->removeFromSuperlayer();
}

std::shared_ptr<kit::EmitterCell> ConfettiView::confettiEmitter(const kit::Color& color) const
{
    auto cell = kit::EmitterCell::make();
    cell->birthRate = 25;
    // Longer than kBurstEnd, so pieces do not vanish in mid-air; they go with the emitter.
    cell->lifetime = 7;
    cell->lifetimeRange = 0;
    cell->color = color;
    cell->velocity = 300;
    cell->velocityRange = 40;
    cell->yAcceleration = -1000;
    cell->emissionLongitude = std::numbers::pi;
    cell->emissionRange = std::numbers::pi / 4;
    cell->spin = 1.75;
    cell->spinRange = 2;
    cell->scaleRange = 1.5;
    cell->scaleSpeed = -0.05;
    cell->contents = _image;
    return cell;
}

} // namespace app
