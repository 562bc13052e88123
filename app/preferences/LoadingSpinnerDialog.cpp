/*
 * Builds, in code, a 120-point square view with a 75-point spinner in its middle, and runs the
 * spinner from loading until the view disappears. loadView() creates the spinner, which
 * viewDidLoad() and viewDidDisappear() then use without testing for null.
 */
#include "app/preferences/LoadingSpinnerDialog.h"

#include "app/ui/foundation/SpinnerAnimation.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {
constexpr kit::CGFloat kSide = 120;
constexpr kit::CGFloat kSpinnerSide = 75;
} // namespace

// The spinner is null if the view was never loaded, hence the test.
LoadingSpinnerDialogViewController::~LoadingSpinnerDialogViewController()
{
    // Its delayed start and its animation hold it only weakly; nothing runs once the dialog is gone.
    if (_spinner)
        _spinner->stop();
}

void LoadingSpinnerDialogViewController::loadView()
{
    auto root = std::make_shared<kit::View>();
    _spinner = std::make_shared<SpinnerAnimation>(kit::Rect{{0, 0}, {kSpinnerSide, kSpinnerSide}});
    // Otherwise the frame at the origin would become constraints of its own and conflict with the
    // centring below, which leaves (120 - 75) / 2 = 22.5 points on each side.
    _spinner->setTranslatesAutoresizingMaskIntoConstraints(false);
    _spinner->setAccessibilityIdentifier("Loading Spinner");
    root->addSubview(_spinner);
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(kSide),
        root->heightAnchor().constraint(kSide),
        _spinner->centerXAnchor().constraint(root->centerXAnchor()),
        _spinner->centerYAnchor().constraint(root->centerYAnchor()),
        _spinner->widthAnchor().constraint(kSpinnerSide),
        _spinner->heightAnchor().constraint(kSpinnerSide),
    });
    setView(root);
}

void LoadingSpinnerDialogViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    _spinner->start();
}

void LoadingSpinnerDialogViewController::viewDidDisappear()
{
    kit::ViewController::viewDidDisappear();
    _spinner->stop();
}

} // namespace app
