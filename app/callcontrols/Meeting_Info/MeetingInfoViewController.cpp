/*
 * Builds the recording button and its announcement label, then ties both to a view model made from
 * the meeting container. `loadView` has to come first, since `containerSetAndViewDidLoad` uses the
 * views and the margin constraint created there. From then on state flows from the model's
 * properties into the views, while clicks and pointer movements flow back to the model, which
 * decides what they mean. The label's text and its visibility are handled apart: the text is
 * bound, and a fade makes it visible for a while.
 */
#include "app/callcontrols/Meeting_Info/MeetingInfoViewController.h"

#include "app/callcontrols/Meeting_Info/MeetingInfoViewModel.h"
#include "app/callcontrols/Meeting_Info/RecordingViews.h"
#include "app/ui/foundation/VisibilityBindings.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

MeetingInfoViewController::MeetingInfoViewController() = default;
MeetingInfoViewController::~MeetingInfoViewController() = default;

void MeetingInfoViewController::loadView()
{
    // A function-local static, so the class is registered once, at the first load, however many
    // controllers are made.
    static const bool reflected = foundation::reflectClass(
        "MeetingInfoViewController", foundation::StoredProperties<MeetingInfoViewController>().add(
                                         "model", &MeetingInfoViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 40}});
    root->setAccessibilityIdentifier("Meeting Info");
    _recordingButton = SimpleButton::make<RecordingButton>(kit::Rect{{0, 0}, {120, 24}});
    _recordingButton->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    _recordingLabel = std::make_shared<RecordingTextField>();
    _recordingLabel->setTextColor(kit::Color::white());
    _recordingLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 13));
    _recordingLabel->setAccessibilityIdentifier("Recording Announcement");
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_recordingButton, _recordingLabel}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // Kept in a member because the live-stream button's width changes this margin later; the other
    // constraints stay as they are set here.
    _recordingButtonLeftMarginConstraint =
        _recordingButton->leadingAnchor().constraint(root->leadingAnchor(), kButtonMargin);
    kit::LayoutConstraint::activate({
        _recordingButtonLeftMarginConstraint,
        _recordingButton->centerYAnchor().constraint(root->centerYAnchor()),
        _recordingButton->heightAnchor().constraint(24),
        _recordingLabel->leadingAnchor().constraint(_recordingButton->trailingAnchor(), 10),
        _recordingLabel->centerYAnchor().constraint(root->centerYAnchor()),
        _recordingLabel->trailingAnchor().constraintLessThanOrEqual(root->trailingAnchor()),
    });
    setView(root);
}

void MeetingInfoViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<MeetingInfoViewModel>(container());
    _recordingButton->canRecord->connect(_model->canRecord());
    _recordingButton->text->connect(_model->recordingButtonLabel());
    std::weak_ptr<MeetingInfoViewController> weakSelf =
        std::static_pointer_cast<MeetingInfoViewController>(shared_from_this());
    // The controller owns the button, so an action holding a strong pointer back to it would keep
    // both alive. Once the controller is gone, a click does nothing.
    _recordingButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->onRecordingButtonClick();
    });
    bindVisibility(_updater, _recordingButton, _model->recordingButtonVisible());
    _updater.bind(_recordingLabel, &kit::TextField::setStringValue, _model->recordingLabel());
    // The state the meeting had when the view loaded is not a change: no announcement for it.
    _updater.onTransition(_model->recordingOn(), [this](const std::optional<bool>& previous, bool) {
        if (previous)
            _recordingLabel->fadeOut([](bool) {});
    });
    // The margin is the room the live-stream button needs plus the control's own 16 points: an
    // offset of 100 puts the button at 116, an offset of 0 at 16.
    _updater.keepUpToDate({_model->recordingButtonLeftOffset()}, [this] {
        _recordingButtonLeftMarginConstraint->setConstant(_model->recordingButtonLeftOffset()->value() +
                                                          kButtonMargin);
    });
    // The rectangle can stay empty because the visible-rect option makes the area follow the
    // visible part of the view.
    view()->addTrackingArea(kit::TrackingArea::make(
        kit::Rect::zero(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect,
        shared_from_this()));
}

void MeetingInfoViewController::viewWillAppear()
{
    ContainerPassingViewController::viewWillAppear();
    // The label starts out transparent, although its text is already bound. Opacity is a property
    // of the layer, so the layer is requested first; `fadeOut` later sets the opacity to 1 when
    // there is a change to announce.
    _recordingLabel->setWantsLayer(true);
    if (const auto& layer = _recordingLabel->layer())
        layer->setOpacity(0);
}

// Reports a hover if the pointer lies outside the bands at the top and bottom edges. With a
// content view 600 points high and its origin at 0, a y of 10 is ignored and a y of 20 counts; the
// horizontal range is not narrowed. Without a model, window or content view the event goes no
// further than the base class.
void MeetingInfoViewController::mouseEntered(const kit::Event& event)
{
    ContainerPassingViewController::mouseEntered(event);
    auto* window = view()->window();
    if (!_model || !window || !window->contentView())
        return;
    const auto& content = window->contentView();
    const kit::Rect inset = content->frame().insetBy(0, kEdgeInset);
    // The event's position is in window coordinates and has to be converted before it is compared
    // with the content view's rectangle.
    if (inset.contains(content->convertPointFrom(event.locationInWindow(), nullptr)))
        _model->mouseEntered();
}

// There is no band check here: a hover must end wherever the pointer leaves, and clearing one that
// was never set changes nothing.
void MeetingInfoViewController::mouseExited(const kit::Event& event)
{
    ContainerPassingViewController::mouseExited(event);
    if (_model)
        _model->mouseExited();
}

void MeetingInfoViewController::onRecordingButtonClick()
{
    if (_model)
        _model->onRecordingButtonClick();
}

} // namespace app
