#pragma once

#include "app/ui/foundation/ContainerAware.h"
#include "frameworks/talvo/Lifetime.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/ViewController.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>

namespace app {

// What a controller shown through the dialog host implements: it hears of clicks on the dimmed area
// outside it (on mouse up), usually to close itself through its view model. A content with nothing to
// do implements it as an empty operation.
class DialogContentController {
public:
    virtual ~DialogContentController() = default;
    virtual void underlayClicked() = 0;
};

// Dialog content that a presenter knows only by its storyboard's name (its class lives in a library
// the presenter does not link): the presenter hands it its container, from which the content makes
// its model when its view loads, and presents it as any other content.
class DialogContentViewController : public kit::ViewController,
                                    public DialogContentController,
                                    public ContainerAware {
public:
    using kit::ViewController::ViewController;
    const std::shared_ptr<basecore::Container>& container() const override { return _container; }
    void setContainer(std::shared_ptr<basecore::Container> container) override
    {
        _container = std::move(container);
    }

private:
    std::shared_ptr<basecore::Container> _container;
};

template <typename Content>
concept DialogContent =
    std::derived_from<Content, kit::ViewController> && std::derived_from<Content, DialogContentController>;

// The modal dialog host: a layer over the presenter's whole view that dims it with black at half
// opacity, catches clicks on the dimmed area and holds the content on top, centred horizontally in
// the centre view and vertically as long as the content's top stays at least `topMargin` below the
// centre view's top (from there on it sits exactly that far down).
//
// Its views, back to front: the underlay (a `ClickableView` whose clicks reach the content's
// `underlayClicked()`), the dim view (which takes no hit, so every click on the dimmed area reaches
// the underlay), the content backstop (a `ClickableView` without subscriber under exactly the
// content's frame, which swallows clicks inside the content that no control takes) and the content.
//
// A host is made by `presentDialog` from the storyboard `StoryboardName` and lives until
// `dismissDialog`; it is never reused. Main thread only.
class DialogViewController : public kit::ViewController {
public:
    static constexpr std::string_view StoryboardName = "DialogViewController";
    static constexpr kit::CGFloat topMargin = 75;

    // Registers the host's storyboard, unless the program has one under that name already.
    static void registerStoryboardIfNeeded();

    // Creates the underlay and the dim view.
    void viewDidLoad() override;

    // Puts `content` into the host (as a child controller, its view in front), centred in `centerIn`
    // (null: the host's own view); an underlay click from now on reaches `content` (held weakly),
    // replacing any earlier receiver. `presentDialog` calls it; presenters do not.
    template <DialogContent Content>
    void showDialogContent(const std::shared_ptr<Content>& content,
                           const std::shared_ptr<kit::View>& centerIn = nullptr)
    {
        showContent(content, std::weak_ptr<DialogContentController>(content), centerIn);
    }

private:
    void showContent(const std::shared_ptr<kit::ViewController>& controller,
                     std::weak_ptr<DialogContentController> content,
                     const std::shared_ptr<kit::View>& centerIn);
    void clickedUnderlay();

    std::function<void()> _dialogViewUnderlayClicked;
    talvo::Lifetime _lifetime;
};

std::shared_ptr<DialogViewController> makeDialogHost(kit::ViewController& presenter,
                                                     const std::shared_ptr<kit::View>& above);
void finishPresenting(kit::ViewController& presenter, const std::shared_ptr<DialogViewController>& host);

// Presents `content` (not yet shown anywhere) over `presenter`'s view: a new host fills the
// presenter's view, ordered directly above `above` (a direct subview of the presenter's view; null:
// above all its subviews), with the content centred in `centerIn` (null: the whole view), and becomes
// a child controller of the presenter. Returns the host, to be handed to `dismissDialog` later.
// Presenting again without dismissing adds another host with its own dimming.
template <DialogContent Content>
std::shared_ptr<DialogViewController> presentDialog(kit::ViewController& presenter,
                                                    const std::shared_ptr<Content>& content,
                                                    const std::shared_ptr<kit::View>& above = nullptr,
                                                    const std::shared_ptr<kit::View>& centerIn = nullptr)
{
    auto host = makeDialogHost(presenter, above);
    host->showDialogContent(content, centerIn);
    finishPresenting(presenter, host);
    return host;
}

// Takes `host` (any child controller of `presenter`) and its view away. When the presenter's view is
// in a window whose keyboard focus was in the host, on the presenter or nowhere, and that window or
// the presenter accepts first responder, the presenter becomes the window's first responder;
// otherwise the first responder is left alone (a field the user types in beside the dialog keeps it).
void dismissDialog(kit::ViewController& presenter, const std::shared_ptr<kit::ViewController>& host);

} // namespace app
