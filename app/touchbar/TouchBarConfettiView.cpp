/*
 * Builds and runs the Touch Bar greeting: two centred text lines with an emitter layer raining
 * confetti over them. The registered nib factory creates the view and its labels, which are found
 * again later by tag. The view starts hidden; starting it shows it, fills in the greeting from the
 * user session and adds a new emitter, and stopping it cuts the births while leaving the view and
 * its text in place.
 */
#include "app/touchbar/TouchBarConfettiView.h"

#include "app/services/ContainerProvider.h"
#include "app/session/UserSessionFirstName.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/basecore/UserSessionProtocol.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"
#include "platform/foundation/Time.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/EmitterLayer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

#include <numbers>

namespace app {

namespace {

// The app's part of the Touch Bar, where a custom item may stretch.
struct Metrics {
    static constexpr kit::CGFloat width = 685;
    static constexpr kit::CGFloat height = 30;
    // The line the particles are born on lies this far above the bar's top edge.
    static constexpr kit::CGFloat emitterLift = 20;
};

// Every cell alike but for its colour.
struct Cell {
    // This rate is per cell, and there is one cell per colour, so five colours give 5 * 37.5 =
    // 187.5 particles a second.
    static constexpr double birthRate = 37.5;
    static constexpr double lifetime = 7.0;
    static constexpr double velocity = -200;
    static constexpr double velocityRange = 20;
    // Starting from rest, this pull alone would cover the 20 points of lift and the 30 of the bar
    // in about 0.58 s (half of 300 * 0.58 squared is about 50), so particles cross the bar well
    // within their lifetime.
    static constexpr double yAcceleration = -300;
    static constexpr double emissionLongitude = std::numbers::pi;
    static constexpr double emissionRange = std::numbers::pi / 4;
    static constexpr double spin = 1.75;
    static constexpr double spinRange = 2.0;
    static constexpr double scaleRange = 1.0;
    // A particle at scale 1 shrinks to nothing after 1 / 0.15, about 6.7 s, just inside the 7 s
    // lifetime; smaller ones vanish sooner.
    static constexpr double scaleSpeed = -0.15;
};

std::shared_ptr<kit::TextField> label(int tag, const std::string& text, const char* face, kit::CGFloat size)
{
    auto field = kit::TextField::labelWithString(text);
    field->setTag(tag);
    field->setFont(kit::Font::requiredNamed(face, size));
    field->setAlignment(kit::TextAlignment::center);
    // The labels are placed by constraints alone; constraints generated from the autoresizing mask
    // would conflict with them.
    field->setTranslatesAutoresizingMaskIntoConstraints(false);
    return field;
}

} // namespace

// Can be called repeatedly: once the name is registered, further calls return without replacing
// the factory.
void TouchBarConfettiView::registerNib()
{
    const std::string name(NibName);
    if (kit::Nib::isRegistered(name))
        return;
    kit::Nib::registerNib(name, [](kit::Responder*) {
        auto view =
            std::make_shared<TouchBarConfettiView>(kit::Rect{{0, 0}, {Metrics::width, Metrics::height}});
        // The welcome line starts empty because its text depends on the user's name, which is read
        // when the confetti starts.
        auto welcome = label(kWelcomeLabelTag, "", "ProximaNova-Semibold", 12);
        auto second = label(kSecondLabelTag,
                            foundation::localized("Your meetings are a tap away.",
                                                  "Second line of the Touch Bar welcome, under the greeting"),
                            "ProximaNova-Regular", 11);
        // Both labels must be in the view before the constraints are activated, since anchors can
        // only be related within one view hierarchy.
        view->addSubview(welcome);
        view->addSubview(second);
        // The second line's top sits 2 points above the welcome line's bottom, tightening the two
        // lines to fit the 30 point bar. Heights are left to the labels' own text.
        kit::LayoutConstraint::activate({
            welcome->centerXAnchor().constraint(view->centerXAnchor()),
            welcome->topAnchor().constraint(view->topAnchor()),
            second->centerXAnchor().constraint(view->centerXAnchor()),
            second->topAnchor().constraint(welcome->bottomAnchor(), -2),
        });
        return std::vector<std::shared_ptr<kit::Responder>>{view};
    });
}

TouchBarConfettiView::TouchBarConfettiView(const kit::Rect& frame)
    : kit::View(frame)
    , _userSession(appContainer()->resolveRequired<basecore::UserSessionProtocol>())
    , _colors{kit::Color::deviceRGB(0.95, 0.40, 0.27), kit::Color::deviceRGB(1.00, 0.78, 0.36),
              kit::Color::deviceRGB(0.48, 0.78, 0.64), kit::Color::deviceRGB(0.30, 0.76, 0.85),
              kit::Color::deviceRGB(0.58, 0.39, 0.55)}
    , _image(kit::Image::requiredNamed("confetti-touchbar"))
{
    // A plain view carries no tag, so that tag 0 finds the welcome line and not the view itself.
    setTag(-1);
    // The emitter is added as a sublayer of this view's layer, so the view has to be layer-backed.
    setWantsLayer(true);
    setHidden(true);
}

TouchBarConfettiView::~TouchBarConfettiView() = default;

// Fixed, whatever the current frame is, so the layout has a natural size to give the item.
kit::Size TouchBarConfettiView::intrinsicContentSize() const
{
    return {Metrics::width, Metrics::height};
}

// Each call creates a fresh emitter, which becomes the one that stopConfetti acts on.
void TouchBarConfettiView::startConfetti()
{
    setHidden(false);
    if (layer())
        layer()->setBackgroundColor(kit::Color::white(1, 0));
    setUpLabels();
    setUpEmitter();
}

void TouchBarConfettiView::stopConfetti()
{
    // The layer's birth rate multiplies those of its cells, so a single zero ends the births of
    // every colour. The layer is not removed, as that would make the particles in flight vanish at
    // once.
    if (_currentEmitter)
        _currentEmitter->setBirthRate(0);
}

void TouchBarConfettiView::setUpLabels()
{
    // A label that is missing, or is not a text field, is skipped without an error.
    if (auto* welcome = dynamic_cast<kit::TextField*>(viewWithTag(kWelcomeLabelTag))) {
        welcome->setTextColor(kit::Color::white());
        // Without a name the greeting has no place for one: no stray comma or doubled space.
        const auto name = firstName(*_userSession);
        // An empty name counts as no name. With "Ada" the line reads "Welcome to Corvana, Ada! 🎉";
        // without one it reads "Welcome to Corvana! 🎉".
        welcome->setStringValue(
            name && !name->empty()
                ? foundation::Text::format(
                      foundation::localized(
                          "Welcome to Corvana, %@! 🎉",
                          "Welcome message after upgrading or installing - name is passed in"),
                      *name)
                : foundation::localized("Welcome to Corvana! 🎉",
                                        "Welcome message after upgrading or installing - no name known"));
        welcome->setWantsLayer(true);
    }
    if (auto* second = dynamic_cast<kit::TextField*>(viewWithTag(kSecondLabelTag)))
        second->setTextColor(kit::Color::white());
}

void TouchBarConfettiView::setUpEmitter()
{
    const kit::CGFloat width = frame().width();
    const kit::CGFloat height = frame().height();
    _currentEmitter = kit::EmitterLayer::make();
    _currentEmitter->setEmitterPosition({width * 0.5, height + Metrics::emitterLift});
    _currentEmitter->setEmitterShape(kit::EmitterLayer::Shape::line);
    _currentEmitter->setEmitterSize({width, 1});
    std::vector<std::shared_ptr<kit::EmitterCell>> cells;
    for (const auto& color : _colors) {
        auto cell = kit::EmitterCell::make();
        cell->birthRate = Cell::birthRate;
        cell->lifetime = Cell::lifetime;
        cell->lifetimeRange = 0;
        cell->color = color;
        cell->velocity = Cell::velocity;
        cell->velocityRange = Cell::velocityRange;
        cell->yAcceleration = Cell::yAcceleration;
        cell->emissionLongitude = Cell::emissionLongitude;
        cell->emissionRange = Cell::emissionRange;
        cell->spin = Cell::spin;
        cell->spinRange = Cell::spinRange;
        cell->scaleRange = Cell::scaleRange;
        cell->scaleSpeed = Cell::scaleSpeed;
        cell->contents = _image;
        cell->contentsScale = 1;
        cells.push_back(std::move(cell));
    }
    // Starts the emitter's clock now. Otherwise it would act as if it had been running since time
    // zero, and the bar would open already full of particles.
    _currentEmitter->setBeginTime(foundation::currentMediaTime());
    _currentEmitter->setEmitterCells(std::move(cells));
    layer()->addSublayer(_currentEmitter);
}

} // namespace app
