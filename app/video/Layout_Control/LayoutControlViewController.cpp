/*
 * Builds and drives a floating control made of a slider and three video-layout buttons. loadView
 * creates the views and their constraints, and containerSetAndViewDidLoad, which needs those
 * views, creates the model and binds them to it. Clicks and drags end in the model's update, and
 * the model's properties come back through _updater to set selection, visibility, tooltips and the
 * knob's place. The knob's offset lives in _sliderKnobLeadingConstraintConstant: drags, snaps and
 * model changes write it, and one block copies it to the constraint and recolours the marks.
 */
#include "app/video/Layout_Control/LayoutControlViewController.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "app/video/Layout_Control/LayoutControlButton.h"
#include "app/video/Layout_Control/LayoutControlViewModel.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Layer.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/views/ImageView.h"

#include <algorithm>

namespace app {

namespace {

using Content = InMeetingContentLayout;
// Listed left to right as drawn. loadView stores the mark for entry i in _indicators[i], while
// indicator() looks it up by the enum's numeric value, so this order and the enum's values must
// agree.
constexpr Content kMarks[] = {Content::peopleOnly, Content::fiftyFifty, Content::contentAndPeople,
                              Content::contentOnly};

// Turns off the autoresizing mask's own constraints, which would conflict with the explicit ones,
// and hands the same pointer back so that it can wrap the creation of a view.
template <typename V> std::shared_ptr<V> constrained(std::shared_ptr<V> view)
{
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
}

} // namespace

LayoutControlViewController::LayoutControlViewController() = default;
LayoutControlViewController::~LayoutControlViewController() = default;

void LayoutControlViewController::loadView()
{
    // A function-local static, so the registration runs once per process however many controllers
    // load a view.
    static const bool reflected = foundation::reflectClass(
        "LayoutControlViewController", foundation::StoredProperties<LayoutControlViewController>().add(
                                           "model", &LayoutControlViewController::_model));
    (void)reflected;
    using M = Metrics;
    // The starting size matches the constraints below. Width: 12 + 120 + 12 for the slider, a gap
    // of 12 and 3 * 32 for the buttons, 252 in all. Height: 28 + 2 * 6 = 40. A change to Metrics
    // changes these sums too.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {252, 40}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(foundation::localized("Layout", "The layout control's accessible name"));

    _videoLayoutControlButtonsContainer = constrained(std::make_shared<kit::View>());
    _continuousPresenceButton = constrained(LayoutControlButton::create());
    _currentSpeakerButton = constrained(LayoutControlButton::create());
    _constantPresenceButton = constrained(LayoutControlButton::create());
    root->addSubview(_videoLayoutControlButtonsContainer);
    // The button placed before the current one. It is null for the first button, which is pinned
    // to the container's leading edge instead.
    std::shared_ptr<kit::View> previous;
    for (const auto& button : {_continuousPresenceButton, _currentSpeakerButton, _constantPresenceButton}) {
        _videoLayoutControlButtonsContainer->addSubview(button);
        kit::LayoutConstraint::activate({
            button->widthAnchor().constraint(M::buttonWidth),
            button->heightAnchor().constraint(M::buttonHeight),
            button->topAnchor().constraint(_videoLayoutControlButtonsContainer->topAnchor()),
            button->bottomAnchor().constraint(_videoLayoutControlButtonsContainer->bottomAnchor()),
            previous
                ? button->leadingAnchor().constraint(previous->trailingAnchor())
                : button->leadingAnchor().constraint(_videoLayoutControlButtonsContainer->leadingAnchor()),
        });
        previous = button;
    }
    // Closes the chain from the last button to the container, which gives the container its width
    // of 3 * 32 = 96; no width is set on it directly.
    previous->trailingAnchor()
        .constraint(_videoLayoutControlButtonsContainer->trailingAnchor())
        ->setActive(true);

    _layoutControlSliderContainer = constrained(std::make_shared<RoundedBackgroundFillView>());
    // The member is declared as a plain View, so the fill and corner setters need the concrete
    // type. The static cast holds because the object was created as that type just above.
    auto sliderBackground =
        std::static_pointer_cast<RoundedBackgroundFillView>(_layoutControlSliderContainer);
    sliderBackground->setBackgroundColor(kit::Color::fromBytes(255, 255, 255, 0.92));
    sliderBackground->setCornerRadius(4);
    root->addSubview(_layoutControlSliderContainer);
    _sliderBar = constrained(std::make_shared<RoundedBackgroundFillView>());
    _sliderBar->setBackgroundColor(kit::Color::fromBytes(200, 206, 216));
    _sliderBar->setCornerRadius(M::sliderBarHeight / 2);
    // The filled part of the track. It gets no width of its own: its leading edge is tied to the
    // track and its trailing edge to the knob's centre, so it grows and shrinks as the knob moves.
    _highlightedSliderBar = constrained(std::make_shared<RoundedBackgroundFillView>());
    _highlightedSliderBar->setBackgroundColor(Colors::paradise());
    _highlightedSliderBar->setCornerRadius(M::sliderBarHeight / 2);
    _layoutControlSliderContainer->addSubview(_sliderBar);
    _layoutControlSliderContainer->addSubview(_highlightedSliderBar);
    kit::LayoutConstraint::activate({
        _sliderBar->widthAnchor().constraint(M::sliderWidth),
        _sliderBar->heightAnchor().constraint(M::sliderBarHeight),
        _sliderBar->leadingAnchor().constraint(_layoutControlSliderContainer->leadingAnchor(), M::spacing),
        _sliderBar->trailingAnchor().constraint(_layoutControlSliderContainer->trailingAnchor(), -M::spacing),
        _sliderBar->centerYAnchor().constraint(_layoutControlSliderContainer->centerYAnchor()),
        _layoutControlSliderContainer->heightAnchor().constraint(M::buttonHeight),
        _highlightedSliderBar->leadingAnchor().constraint(_sliderBar->leadingAnchor()),
        _highlightedSliderBar->heightAnchor().constraint(M::sliderBarHeight),
        _highlightedSliderBar->centerYAnchor().constraint(_sliderBar->centerYAnchor()),
    });
    // The marks sit at the ends and the thirds of the track, left to right.
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        auto mark = constrained(std::make_shared<RoundedBackgroundFillView>());
        mark->setCornerRadius(M::markSize / 2);
        mark->setBackgroundColor(Colors::paradise());
        mark->setAccessibilityRole(kit::AccessibilityRole::image);
        mark->setAccessibilityLabel(contentLayoutName(kMarks[i]));
        _layoutControlSliderContainer->addSubview(mark);
        // Spreads the marks over the track less one mark's width, so that the last one ends flush
        // with the track: (120 - 8) * i / 3 gives left edges of 0, 37.33, 74.67 and 112.
        const kit::CGFloat fraction = static_cast<kit::CGFloat>(i) / 3;
        kit::LayoutConstraint::activate({
            mark->widthAnchor().constraint(M::markSize),
            mark->heightAnchor().constraint(M::markSize),
            mark->centerYAnchor().constraint(_sliderBar->centerYAnchor()),
            mark->leadingAnchor().constraint(_sliderBar->leadingAnchor(),
                                             fraction * (M::sliderWidth - M::markSize)),
        });
        _indicators[i] = mark;
    }
    // Added after the track and the marks so that it lies above them, both in drawing and when a
    // press is hit-tested.
    _sliderKnob = constrained(std::make_shared<kit::ImageView>());
    _layoutControlSliderContainer->addSubview(_sliderKnob);
    // Kept in a member because its constant is the knob's offset from the track's left edge. It
    // starts at 0, like the property that later feeds it.
    _sliderKnobLeadingConstraint = _sliderKnob->leadingAnchor().constraint(_sliderBar->leadingAnchor());
    kit::LayoutConstraint::activate({
        _sliderKnob->widthAnchor().constraint(M::knobSize),
        _sliderKnob->heightAnchor().constraint(M::knobSize),
        _sliderKnob->centerYAnchor().constraint(_sliderBar->centerYAnchor()),
        _sliderKnobLeadingConstraint,
        _highlightedSliderBar->trailingAnchor().constraint(_sliderKnob->centerXAnchor()),
    });

    // The slider sits left of the buttons, so with the control pinned at its right edge the buttons keep
    // their place while the slider comes and goes.
    kit::LayoutConstraint::activate({
        root->heightAnchor().constraint(M::buttonHeight + 2 * M::padding),
        _layoutControlSliderContainer->leadingAnchor().constraint(root->leadingAnchor()),
        _layoutControlSliderContainer->centerYAnchor().constraint(root->centerYAnchor()),
        _videoLayoutControlButtonsContainer->leadingAnchor().constraint(
            _layoutControlSliderContainer->trailingAnchor(), M::spacing),
        _videoLayoutControlButtonsContainer->trailingAnchor().constraint(root->trailingAnchor()),
        _videoLayoutControlButtonsContainer->centerYAnchor().constraint(root->centerYAnchor()),
    });
    setView(root);
}

// Needs the container, from which the model is made, and the views from loadView. The model has to
// come first, since the bindings below read its properties.
void LayoutControlViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<LayoutControlViewModel>(*container());
    auto self = std::static_pointer_cast<LayoutControlViewController>(shared_from_this());
    using Sets = LayoutControlButton::ImageSets;
    using Colours = LayoutControlButton::BackgroundSets;
    // One row per button, so that the three are wired alike. The image sets are held by reference
    // because the rows are used just within this loop.
    struct ButtonSetUp {
        std::shared_ptr<LayoutControlButton> button;
        const LayoutControlButton::ImageSet& primary;
        const LayoutControlButton::ImageSet& secondary;
        std::shared_ptr<const talvo::Property<bool>> selected;
        void (LayoutControlViewController::*action)(kit::Control&);
    };
    for (const auto& setUp : {
             ButtonSetUp{_continuousPresenceButton, Sets::ContinuousPresencePrimary(),
                         Sets::ContinuousPresenceSecondary(), _model->continuousPresenceButtonSelected(),
                         &LayoutControlViewController::continuousPresenceButtonClicked},
             ButtonSetUp{_currentSpeakerButton, Sets::CurrentSpeakerPrimary(),
                         Sets::CurrentSpeakerSecondary(), _model->currentSpeakerButtonSelected(),
                         &LayoutControlViewController::currentSpeakerButtonClicked},
             ButtonSetUp{_constantPresenceButton, Sets::ConstantPresencePrimary(),
                         Sets::ConstantPresenceSecondary(), _model->constantPresenceButtonSelected(),
                         &LayoutControlViewController::constantPresenceButtonClicked},
         }) {
        setUp.button->configureImages(setUp.primary, setUp.secondary);
        setUp.button->configureBackgroundColors(Colours::Primary(), Colours::Secondary());
        // All three buttons follow the same enabled property, whereas the selected property on the
        // next line differs per button.
        setUp.button->enabledProperty->connect(_model->videoButtonsEnabled());
        setUp.button->inSecondaryState->connect(setUp.selected);
        setUp.button->setTarget(self, setUp.action);
    }
    // Rounds the outer corners of the row alone: left on the first button, right on the last. The
    // middle button is left out so that the three join into one strip.
    _continuousPresenceButton->roundedTopLeft->connect(true);
    _continuousPresenceButton->roundedBottomLeft->connect(true);
    _constantPresenceButton->roundedTopRight->connect(true);
    _constantPresenceButton->roundedBottomRight->connect(true);
    // The buttons' accessible names are their layouts' names, whatever the tooltips say.
    constexpr const char* layoutComment = "A video layout that the user can be in";
    _continuousPresenceButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("People view", layoutComment)));
    _currentSpeakerButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Speaker view", layoutComment)));
    _constantPresenceButton->accessibilityLabel->connect(
        std::optional<std::string>(foundation::localized("Gallery view", layoutComment)));

    // Makes the block below skip its first run. Recolouring compares frames, and if they were all
    // still zero, 0 >= 0 would hold for each mark and turn all four white. The flag is kept in the
    // lambda's own copy, hence mutable.
    bool first = true;
    _updater.keepUpToDate({_sliderKnobLeadingConstraintConstant}, [this, first]() mutable {
        if (std::exchange(first, false))
            return;
        recolourIndicators();
        _sliderKnobLeadingConstraint->setConstant(_sliderKnobLeadingConstraintConstant->value());
    });
    // Visibility is bound at three levels: the buttons and the slider can hide separately, and the
    // last binding hides the whole control.
    bindVisibility(_updater, _videoLayoutControlButtonsContainer, _model->videoLayoutControlsCanBeVisible());
    bindVisibility(_updater, _layoutControlSliderContainer, _model->sliderBarVisible());
    bindVisibility(_updater, view(), _model->layoutControlsCanBeVisible());
    _updater.keepUpToDate({_model->layoutControlsCanBeVisible(), _model->layoutControlsShouldFadeIn()},
                          [this] { fade(); });

    // Video tooltips are allowed once the view has appeared and both the control and its button
    // group can be visible. The slider's rule below is the same with the slider's visibility in
    // place of the buttons'.
    const auto videoTips = talvo::derive(
        _viewWillAppear, _model->layoutControlsCanBeVisible(), _model->videoLayoutControlsCanBeVisible(),
        [](bool appeared, bool visible, bool buttons) { return appeared && visible && buttons; });
    const auto sliderTips =
        talvo::derive(_viewWillAppear, _model->layoutControlsCanBeVisible(), _model->sliderBarVisible(),
                      [](bool appeared, bool visible, bool slider) { return appeared && visible && slider; });
    // Watches the text and the permission together, so a text that changed while tooltips were not
    // allowed is applied when they become allowed. Losing the permission leaves the last tooltip
    // in place.
    auto tooltip = [this](const std::shared_ptr<kit::View>& target,
                          const std::shared_ptr<const talvo::Property<std::string>>& text,
                          const std::shared_ptr<const talvo::Property<bool>>& allowed) {
        _updater.keepUpToDate({text, allowed}, [target, text, allowed] {
            if (allowed->value())
                target->setToolTip(text->value());
        });
    };
    tooltip(_continuousPresenceButton, _model->continuousPresenceButtonToolTip(), videoTips);
    tooltip(_currentSpeakerButton, _model->currentSpeakerButtonToolTip(), videoTips);
    tooltip(_constantPresenceButton, _model->constantPresenceButtonToolTip(), videoTips);
    tooltip(_sliderKnob, _model->sliderKnobToolTip(), sliderTips);
    // The marks do not go through the helper above because their text is optional, while the
    // helper takes a plain string property.
    for (std::size_t i = 0; i < std::size(kMarks); ++i) {
        auto text = _model->sliderBarIndicatorToolTip(kMarks[i]);
        _updater.keepUpToDate({text, sliderTips}, [mark = _indicators[i], text, sliderTips] {
            if (sliderTips->value())
                mark->setToolTip(text->value().value_or(std::string()));
        });
    }
    // Offsets are worked out from laid-out frames, so the knob is placed again on a layout signal
    // as well as on a new position from the model.
    _updater.keepUpToDate({_model->sliderKnobPosition(), _viewWillLayout}, [this] { positionKnob(); });
    _updater.keepUpToDate({_model->sliderKnobIcon()}, [this] {
        _sliderKnob->setImage(kit::Image::named(_model->sliderKnobIcon()->value()));
    });
    _updater.keepUpToDate({_model->sliderKnobImageScale()}, [this] {
        // The scale is a layer transform, so the view has to be layer-backed before its layer is
        // asked for.
        _sliderKnob->setWantsLayer(true);
        if (auto layer = _sliderKnob->layer()) {
            // Moves the anchor to the middle first; otherwise the knob would grow from another
            // point and drift off its stop when scaled.
            centerAnchorPoint(*layer);
            const auto scale = _model->sliderKnobImageScale()->value();
            layer->setTransform(kit::AffineTransform::scale(scale, scale));
        }
    });

    // Every part of the control reports the pointer, over its current frame, so leaving the control by
    // any side ends the forced call controls.
    for (auto* part : layoutControlViews()) {
        // The rectangle can stay empty because trackingInVisibleRect makes the area follow the
        // view's visible part. The controller is the owner, so events from all parts arrive at its
        // mouseEntered and mouseExited.
        auto area = kit::TrackingArea::make({},
                                            kit::trackingMouseEnteredAndExited |
                                                kit::trackingActiveInActiveApp | kit::trackingInVisibleRect,
                                            self);
        part->addTrackingArea(area);
        _trackingAreas.push_back(area);
    }
}

void LayoutControlViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    // Opens the gate for the tooltips: videoTips and sliderTips both stay false until this is set.
    _viewWillAppear->setValue(true);
}

void LayoutControlViewController::viewWillLayout()
{
    ContainerPassingViewController::viewWillLayout();
    _viewWillLayout->setValue(true);
}

// The parts that count as the control for hovering. The root and the two containers are left out,
// so the pointer over a gap between buttons and slider does not count. The pointers are borrowed
// from the members and are null until loadView has run.
std::vector<kit::View*> LayoutControlViewController::layoutControlViews() const
{
    return {_continuousPresenceButton.get(),
            _currentSpeakerButton.get(),
            _constantPresenceButton.get(),
            _sliderBar.get(),
            _highlightedSliderBar.get(),
            _sliderKnob.get(),
            _indicators[0].get(),
            _indicators[1].get(),
            _indicators[2].get(),
            _indicators[3].get()};
}

// Compares by identity and answers false for null, so the result of hitAt can be passed straight
// in.
bool LayoutControlViewController::isLayoutControlView(const kit::View* view) const
{
    const auto parts = layoutControlViews();
    return view && std::find(parts.begin(), parts.end(), view) != parts.end();
}

// Finds the deepest view under the event. hitTest expects a point in the superview's coordinates,
// so the window point is converted there first; without a superview the result is null. The caller
// does not own the returned view.
kit::View* LayoutControlViewController::hitAt(const kit::Event& event)
{
    auto* superview = view()->superview();
    if (!superview)
        return nullptr;
    return view()->hitTest(superview->convertPointFrom(event.locationInWindow(), nullptr));
}

// Measures in window coordinates, so it works whichever part received the event. With the track
// starting at window x 300, an event at 345 gives 45. The result is not clamped: left of the track
// it is negative, right of it greater than the width.
kit::CGFloat LayoutControlViewController::xInSliderBar(const kit::Event& event) const
{
    const auto origin = _sliderBar->convertPointTo(_sliderBar->bounds().origin, nullptr);
    return event.locationInWindow().x - origin.x;
}

// Reads the laid-out bounds rather than Metrics, so it is meaningful only after layout. The same
// goes for knobWidth.
kit::CGFloat LayoutControlViewController::trackWidth() const
{
    return _sliderBar->bounds().width();
}

kit::CGFloat LayoutControlViewController::knobWidth() const
{
    return _sliderKnob->bounds().width();
}

kit::CGFloat LayoutControlViewController::markMiddle(InMeetingContentLayout mark) const
{
    const auto& frame = indicator(mark)->frame();
    // The marks and the knob share the slider container; offsets are measured from the track's edge.
    return frame.midX() - _sliderBar->frame().minX();
}

// Turns the model's position into a knob offset. At full size W is 120 and K is 16. The end stops
// keep the knob inside the track, at 0 and 104; the inner ones centre it on a mark: 41.33 - 8 =
// 33.33 and 78.67 - 8 = 70.67.
void LayoutControlViewController::positionKnob()
{
    const auto W = trackWidth();
    const auto K = knobWidth();
    kit::CGFloat offset = 0;
    switch (_model->sliderKnobPosition()->value()) {
    case Content::peopleOnly:
        offset = 0;
        break;
    case Content::fiftyFifty:
        offset = markMiddle(Content::fiftyFifty) - K * 0.5;
        break;
    case Content::contentAndPeople:
        offset = markMiddle(Content::contentAndPeople) - K * 0.5;
        break;
    case Content::contentOnly:
        offset = W - K;
        break;
    }
    _sliderKnobLeadingConstraintConstant->setValue(offset);
}

// Snaps to a stop by the pointer's x, not by the knob's place. With W = 120, T is 40 and the
// limits are 20, 60 and 100, each belonging to the stop on its left: x = 50 gives fiftyFifty, x =
// 60 still does, x = 61 gives contentAndPeople. Points beyond the track fall to the nearest end.
void LayoutControlViewController::positionSliderKnobInDefaultPositions(const kit::Event& event)
{
    const auto x = xInSliderBar(event);
    const auto W = trackWidth();
    const auto K = knobWidth();
    const auto T = W / 3;
    Content position = Content::contentOnly;
    kit::CGFloat offset = W - K;
    if (x <= 0.5 * T) {
        position = Content::peopleOnly;
        offset = 0;
    } else if (x <= 0.5 * T + T) {
        position = Content::fiftyFifty;
        offset = markMiddle(Content::fiftyFifty) - K * 0.5;
    } else if (x <= 0.5 * T + T + T) {
        position = Content::contentAndPeople;
        offset = markMiddle(Content::contentAndPeople) - K * 0.5;
    }
    // Written here rather than left to the model's answer: a drag released near its starting stop
    // leaves the position as it was, yet the knob still has to return to that stop.
    _sliderKnobLeadingConstraintConstant->setValue(offset);
    _model->update(position);
}

// Turns a mark white once the knob's left edge reaches the mark's left edge, since the filled bar
// behind it has the marks' normal colour and would swallow it. At offset 70.67 the marks at 0 and
// 37.33 are white, those at 74.67 and 112 are not.
void LayoutControlViewController::recolourIndicators()
{
    const auto offset = _sliderKnobLeadingConstraintConstant->value();
    for (const auto& mark : _indicators) {
        const auto markLeft = mark->frame().minX() - _sliderBar->frame().minX();
        mark->setBackgroundColor(offset >= markLeft ? kit::Color::white() : Colors::paradise());
    }
}

// The three click handlers just pass the choice to the model. The button's look changes when the
// model's selected property reaches inSecondaryState.
void LayoutControlViewController::continuousPresenceButtonClicked(kit::Control&)
{
    _model->update(InMeetingVideoLayout::continuousPresence);
}

void LayoutControlViewController::currentSpeakerButtonClicked(kit::Control&)
{
    _model->update(InMeetingVideoLayout::currentSpeaker);
}

void LayoutControlViewController::constantPresenceButtonClicked(kit::Control&)
{
    _model->update(InMeetingVideoLayout::constantPresence);
}

void LayoutControlViewController::mouseDown(const kit::Event& event)
{
    ContainerPassingViewController::mouseDown(event);
    const auto x = xInSliderBar(event);
    // Start of a possible drag. Both this x and the knob's starting offset are recorded before the
    // press can move the knob; mouseDragged needs the pair.
    _initialLocationInFrame = kit::Point{x, 0};
    const auto W = trackWidth();
    const auto K = knobWidth();
    // Picks the offset a drag starts from. An offset outside the track is pulled to the nearer
    // end, and a press within one knob width of an end starts from that end. With W = 120 and K =
    // 16, x = 10 gives 0, x = 110 gives 104, and x = 45 keeps the current offset.
    const auto c = _sliderKnobLeadingConstraint->constant();
    if (c < 0)
        _initialLeadingConstrainConstant = 0;
    else if (c > W - K)
        _initialLeadingConstrainConstant = W - K;
    else if (x <= K)
        _initialLeadingConstrainConstant = 0;
    else if (x >= W - K)
        _initialLeadingConstrainConstant = W - K;
    else
        _initialLeadingConstrainConstant = c;
    // Without a superview hitAt returns null, which would pass the inequality tests below as a
    // press on the slider and move the knob.
    if (!view()->superview())
        return;
    auto* hit = hitAt(event);
    // A drag counts when the press began on the knob. A press on the track moves the knob at once
    // but does not start a drag.
    _mouseDraggedEventsValid = hit == _sliderKnob.get();
    if (hit != view().get() && hit != _sliderKnob.get() && hit != _continuousPresenceButton.get() &&
        hit != _currentSpeakerButton.get() && hit != _constantPresenceButton.get())
        positionSliderKnobInDefaultPositions(event);
    if (_mouseDraggedEventsValid)
        _model->isSliderKnobPressed()->setValue(true);
}

void LayoutControlViewController::mouseDragged(const kit::Event& event)
{
    ContainerPassingViewController::mouseDragged(event);
    if (!_mouseDraggedEventsValid || !_initialLocationInFrame || !_initialLeadingConstrainConstant)
        return;
    // Adds the pointer's travel to the starting offset, so the knob keeps its distance to the
    // pointer instead of jumping under it. Pressed at 45 with the knob at 33.33, a move to 65
    // gives 53.33. The model hears nothing until the release.
    _sliderKnobLeadingConstraintConstant->setValue(xInSliderBar(event) - _initialLocationInFrame->x +
                                                   *_initialLeadingConstrainConstant);
}

void LayoutControlViewController::mouseUp(const kit::Event& event)
{
    ContainerPassingViewController::mouseUp(event);
    // Other presses were settled in mouseDown, so a release matters here only if it ends a press
    // on the knob.
    if (!_mouseDraggedEventsValid)
        return;
    positionSliderKnobInDefaultPositions(event);
    _mouseDraggedEventsValid = false;
    _model->isSliderKnobPressed()->setValue(false);
}

void LayoutControlViewController::mouseEntered(const kit::Event& event)
{
    ContainerPassingViewController::mouseEntered(event);
    // Decides by what lies under the pointer now, not by the tracking area that sent the event.
    // The knob sets its own hover flag as well as the control's.
    auto* hit = hitAt(event);
    if (!hit)
        return;
    if (hit == _sliderKnob.get())
        _model->isSliderKnobHovered()->setValue(true);
    if (isLayoutControlView(hit))
        _model->setLayoutControlsHovered(true);
}

void LayoutControlViewController::mouseExited(const kit::Event& event)
{
    ContainerPassingViewController::mouseExited(event);
    // Cleared on leaving any tracked part; only the hover state of the whole control depends on
    // where the pointer went.
    _model->isSliderKnobHovered()->setValue(false);
    if (view()->superview() && isLayoutControlView(hitAt(event)))
        return; // onto another part of the control
    _model->setLayoutControlsHovered(false);
}

void LayoutControlViewController::fade()
{
    // While the control cannot be visible there is nothing to fade. A change of that property
    // calls this again.
    if (!_model->layoutControlsCanBeVisible()->value())
        return;
    const double delay = _model->layoutControlsShouldFadeIn()->value() ? kFadeInDelay : 0;
    // The block may run after the controller is gone, so it holds a weak reference and does
    // nothing then. Even with a delay of 0 it goes through the main queue rather than running
    // inside the property update.
    std::weak_ptr<LayoutControlViewController> weakSelf =
        std::static_pointer_cast<LayoutControlViewController>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(delay, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->runFade();
    });
}

void LayoutControlViewController::runFade()
{
    // Read again when the block runs, not captured in fade. If the model turns to hiding during
    // the 0.2 s wait, the pending block fades out instead of showing the control.
    const bool fadeIn = _model->layoutControlsShouldFadeIn()->value();
    // A fade-in starts from fully transparent; a fade-out starts from whatever opacity the view
    // has.
    if (fadeIn)
        view()->setAlphaValue(0);
    auto target = view();
    kit::AnimationContext::runAnimationGroup([target, fadeIn](kit::AnimationContext& context) {
        context.setDuration(kFadeDuration);
        context.setTimingFunction(kit::AnimationTiming::easeInEaseOut);
        target->animator().setAlphaValue(fadeIn ? 1 : 0);
    });
}

} // namespace app
