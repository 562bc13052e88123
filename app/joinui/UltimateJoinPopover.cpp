/*
 * Shows a small popover with a title and a message beside a given view. Constructing
 * `UltimateJoinPopover` registers a storyboard made in code, and each `show` instantiates a new
 * content controller from it, whose `loadView` builds the texts and fits the view to them.
 * `_popover` holds the current popover, so at most one is kept at a time, and `hide` lets it go.
 */
#include "app/joinui/UltimateJoinPopover.h"

#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

namespace {
constexpr kit::CGFloat kContentWidth = 240;
} // namespace

void UltimateJoinPopoverViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    // Every popover object calls this, but only the first call registers the factory.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<UltimateJoinPopoverViewController>();
                       }}}});
}

void UltimateJoinPopoverViewController::loadView()
{
    // The height of 96 is provisional; the fitted size replaces it below.
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kContentWidth, 96}});
    auto title = kit::TextField::labelWithString(
        foundation::localized("You're all set", "ultimate join popover - title"));
    title->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 14));
    title->setTextColor(Colors::darkKnight());
    auto message = kit::TextField::wrappingLabelWithString(
        foundation::localized("Check your video and audio, then click Join meeting now when you are ready.",
                              "ultimate join popover - message"));
    message->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    message->setTextColor(Colors::darkKnight());
    // A wrapping label needs its width to work out its height before layout: 240 less the margin
    // of 16 on both sides leaves 208.
    message->setPreferredMaxLayoutWidth(kContentWidth - 32);
    for (const std::shared_ptr<kit::View>& view :
         {std::shared_ptr<kit::View>(title), std::shared_ptr<kit::View>(message)}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // The vertical chain runs unbroken from top to bottom, which lets `fittingSize` derive the
    // height: a title 17 high and a message 45 high give 16 + 17 + 6 + 45 + 16 = 100.
    kit::LayoutConstraint::activate({
        title->topAnchor().constraint(root->topAnchor(), 16),
        title->leadingAnchor().constraint(root->leadingAnchor(), 16),
        message->topAnchor().constraint(title->bottomAnchor(), 6),
        message->leadingAnchor().constraint(root->leadingAnchor(), 16),
        message->trailingAnchor().constraint(root->trailingAnchor(), -16),
        message->bottomAnchor().constraint(root->bottomAnchor(), -16),
        root->widthAnchor().constraint(kContentWidth),
    });
    // The popover takes the view's frame as its size: as tall as the texts need at this width.
    root->setFrameSize(root->fittingSize());
    setView(root);
}

UltimateJoinPopover::UltimateJoinPopover()
{
    // Must precede the first `show`, which looks the storyboard up by name.
    UltimateJoinPopoverViewController::registerStoryboard();
}

void UltimateJoinPopover::show(kit::View& origin)
{
    // A popover needs a window to be anchored in; without one the call does nothing, and a popover
    // already open stays.
    if (!origin.window())
        return;
    // Closes the earlier popover first, so showing twice moves it to the new origin instead of
    // leaving two open.
    if (_popover) {
        _popover->performClose();
        _popover.reset();
    }
    auto popover = std::make_shared<kit::Popover>();
    popover->setContentViewController(
        kit::Storyboard::named(std::string(UltimateJoinPopoverViewController::StoryboardName))
            ->instantiateInitialControllerAs<UltimateJoinPopoverViewController>());
    popover->setBehavior(kit::PopoverBehavior::semitransient);
    // `shared_from_this` requires that a `shared_ptr` owns this object before `show` is called.
    popover->setDelegate(shared_from_this());
    // Keeps a reference beyond this call, for the local pointer ends with it and `hide` needs the
    // popover later.
    _popover = popover;
    popover->show(kit::Rect::zero(), origin, kit::RectEdge::minX);
}

void UltimateJoinPopover::hide()
{
    // The popover may have closed by itself in the meantime, so it is closed only if still shown,
    // but released either way. Calling this without an earlier `show` has no effect.
    if (_popover && _popover->isShown())
        _popover->performClose();
    _popover.reset();
}

bool UltimateJoinPopover::popoverShouldDetach(kit::Popover&)
{
    // Keeps the popover attached to its origin; dragging it does not turn it into a separate
    // window.
    return false;
}

} // namespace app
