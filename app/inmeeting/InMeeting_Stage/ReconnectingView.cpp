/*
 * Builds the reconnecting panel in code, registers it under a nib name and keeps its look and
 * animation in step with its state. The registered factory creates the view, its background,
 * spinner and label, and then fills in the weak outlets. Drawing reads the background outlet,
 * while hiding and unhiding read the spinner outlet, so both must be connected before those events
 * arrive.
 */
#include "app/inmeeting/InMeeting_Stage/ReconnectingView.h"

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ImageHelpers.h"
#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/Path.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {

// The vertical values add up from the top: the label begins at 28 + 48 + 18 = 94, which leaves 56
// of the panel's 150 for the label and the space under it.
struct Metrics {
    static constexpr kit::CGFloat width = 220;
    static constexpr kit::CGFloat height = 150;
    static constexpr kit::CGFloat spinnerSize = 48;
    static constexpr kit::CGFloat spinnerTop = 28;
    static constexpr kit::CGFloat labelGap = 18;
};

// Turns a weak outlet into a strong pointer for the length of the caller's use. An outlet that was
// never set, or whose view is gone, ends in a fatal error that names it, rather than in a null
// dereference.
template <typename T> std::shared_ptr<T> required(const std::weak_ptr<T>& outlet, const char* name)
{
    auto strong = outlet.lock();
    if (!strong)
        foundation::fatalError(std::string("ReconnectingView: the outlet ") + name + " is not connected");
    return strong;
}

} // namespace

void ReconnectingView::registerNib()
{
    const std::string name(NibName);
    // Repeated calls return here and leave the first factory in place.
    if (kit::Nib::isRegistered(name))
        return;
    // What is registered is a factory, so the panel is built and its texts are localized when the
    // factory runs, not at registration.
    kit::Nib::registerNib(name, [](kit::Responder*) {
        auto view = std::make_shared<ReconnectingView>(kit::Rect{{0, 0}, {Metrics::width, Metrics::height}});
        // The shadow path is set on the view's own layer in draw, which skips that step when there
        // is no layer.
        view->setWantsLayer(true);
        view->setAccessibilityRole(kit::AccessibilityRole::group);
        view->setAccessibilityLabel(foundation::localized("Reconnecting", "The call is being reconnected"));

        auto background = std::make_shared<BackgroundFillView>();
        background->setWantsLayer(true);
        background->setBackgroundColor(kit::Color::fromBytes(38, 38, 46));
        auto spinner = std::make_shared<SpinnerAnimation>();
        spinner->width = Metrics::spinnerSize;
        spinner->height = Metrics::spinnerSize;
        spinner->strokeWidth = 3;
        auto label = kit::TextField::labelWithString(
            foundation::localized("Reconnecting…", "Shown while the call is being reconnected"));
        label->setTextColor(kit::Color::white());
        label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 15));
        for (const std::shared_ptr<kit::View>& child :
             {std::static_pointer_cast<kit::View>(background), std::static_pointer_cast<kit::View>(spinner),
              std::static_pointer_cast<kit::View>(label)}) {
            // Must be off for each child, as the constraints below alone are meant to place them.
            child->setTranslatesAutoresizingMaskIntoConstraints(false);
            view->addSubview(child);
        }
        kit::LayoutConstraint::activate({
            view->widthAnchor().constraint(Metrics::width),
            view->heightAnchor().constraint(Metrics::height),
            background->topAnchor().constraint(view->topAnchor()),
            background->bottomAnchor().constraint(view->bottomAnchor()),
            background->leadingAnchor().constraint(view->leadingAnchor()),
            background->trailingAnchor().constraint(view->trailingAnchor()),
            spinner->widthAnchor().constraint(Metrics::spinnerSize),
            spinner->heightAnchor().constraint(Metrics::spinnerSize),
            spinner->centerXAnchor().constraint(view->centerXAnchor()),
            spinner->topAnchor().constraint(view->topAnchor(), Metrics::spinnerTop),
            label->centerXAnchor().constraint(view->centerXAnchor()),
            label->topAnchor().constraint(spinner->bottomAnchor(), Metrics::labelGap),
        });
        // The outlets are weak, so once the factory returns it is the view hierarchy that keeps
        // these children alive. Removing one from the panel without another owner would make the
        // next use of its outlet fatal.
        view->backgroundView = background;
        view->spinner = spinner;
        return std::vector<std::shared_ptr<kit::Responder>>{view};
    });
}

ReconnectingView::ReconnectingView(const kit::Rect& frame)
    : kit::View(frame)
{
}

ReconnectingView::~ReconnectingView() = default;

void ReconnectingView::draw(const kit::Rect& dirtyRect)
{
    kit::View::draw(dirtyRect);
    auto background = required(backgroundView, "backgroundView");
    // The corners go on the background's layer and the shadow on the panel's own, both using
    // cornerRadius so that the two outlines match. A new cornerRadius takes effect at the next
    // redraw.
    if (const auto& layer = background->layer())
        layer->setCornerRadius(cornerRadius);
    addShadow(*this, kit::Color::deviceRGB(0, 0, 0, 0.33), 4, {0, -3});
    // The path is a snapshot of the current bounds, so it has to be rebuilt here for the shadow to
    // fit after a resize.
    if (const auto& own = layer())
        own->setShadowPath(kit::Path::roundedRect(bounds(), cornerRadius, cornerRadius));
}

void ReconnectingView::viewDidUnhide()
{
    kit::View::viewDidUnhide();
    // The factory does not start the spinner; the change from hidden to shown does.
    required(spinner, "spinner")->start();
}

void ReconnectingView::viewDidHide()
{
    kit::View::viewDidHide();
    required(spinner, "spinner")->stop();
}

} // namespace app
