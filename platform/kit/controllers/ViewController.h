#pragma once

#include "platform/kit/Forward.h"
#include "platform/kit/Responder.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Binding;
class Storyboard;
class StoryboardSegue;
enum class ViewAppearance;

// How `ViewController::transition` changes from one child's view to another's; raw values are the
// platform's. `none` swaps at once.
enum ViewControllerTransitionOptions : unsigned {
    transitionNone = 0,
    transitionCrossfade = 0x1,
    transitionSlideUp = 0x10,
    transitionSlideDown = 0x20,
    transitionSlideLeft = 0x40,
    transitionSlideRight = 0x80,
    transitionSlideForward = 0x140,
    transitionSlideBackward = 0x180,
    transitionAllowUserInteraction = 0x1000,
};

// Manages one view and its life: the view is made when first asked for (`loadView`, then
// `viewDidLoad`), hears each entry into and exit from a shown window (`viewWillAppear` …
// `viewDidDisappear`, every time) and each layout pass (`viewWillLayout`, `viewDidLayout`).
//
// Controllers live in `std::shared_ptr` (make them with `std::make_shared`); a parent owns its
// children, and a child refers to its parent weakly.
//
// Responder chain: the controller is its view's next responder, and passes on to what the view would
// have passed to (its superview, or the window for a content view).
//
// Storyboard scenes: a factory may give the controller a view loader (building the view and setting
// outlets) and embed segues; the embedded controllers are made after `viewDidLoad` returns, each
// handed to `prepare(segue, sender)` before its own view loads, then added as a child with its view
// pinned inside its container view.
//
// Main thread only.
class ViewController : public Responder, public std::enable_shared_from_this<ViewController> {
public:
    ViewController();
    // Loads its view from the nib of that name (see Nib.h) with this controller as owner.
    explicit ViewController(std::string nibName);
    ~ViewController() override;

    // ---- The view ----
    // Loads the view first if needed.
    const std::shared_ptr<View>& view();
    void setView(std::shared_ptr<View> view);
    bool isViewLoaded() const { return _view != nullptr; }
    void loadViewIfNeeded();
    // Makes the view: the scene's loader, else the nib, else an empty view. Overrides set `view`.
    virtual void loadView();
    const std::string& nibName() const { return _nibName; }

    virtual void viewDidLoad() {}
    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
    virtual void viewWillLayout() {}
    virtual void viewDidLayout() {}
    // Whether the view is in a shown window now (between did appear and will disappear).
    bool isAppeared() const { return _appeared; }

    const std::any& representedObject() const { return _representedObject; }
    virtual void setRepresentedObject(std::any object) { _representedObject = std::move(object); }
    const std::string& title() const { return _title; }
    virtual void setTitle(std::string title) { _title = std::move(title); }

    // ---- Children ----
    const std::vector<std::shared_ptr<ViewController>>& children() const { return _children; }
    // Adding a child that has another parent moves it. Adding one twice changes nothing.
    void addChild(const std::shared_ptr<ViewController>& child);
    void insertChild(const std::shared_ptr<ViewController>& child, std::size_t index);
    void removeChild(std::size_t index);
    void removeFromParent();
    ViewController* parent() const { return _parent; }
    std::shared_ptr<ViewController> parentPtr() const;

    // Replaces `from`'s view (in its superview, at its frame) with `to`'s; both must be children.
    // Without options the swap is immediate and the completion runs at once; with crossfade or a slide
    // the change animates on the run loop's clock and the completion runs when it has ended.
    void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                    unsigned options, std::function<void()> completionHandler = {});

    // ---- Storyboards ----
    // The storyboard the controller came from; null for one made in code.
    const std::shared_ptr<Storyboard>& storyboard() const { return _storyboard; }
    void setStoryboard(std::shared_ptr<Storyboard> storyboard) { _storyboard = std::move(storyboard); }
    // Runs before each segue from this controller (embeds included) with its destination.
    virtual void prepare(StoryboardSegue& /*segue*/, Responder* /*sender*/) {}
    // For scene factories: builds the view in place of `loadView` (it must set `view`).
    void setViewLoader(std::function<void(ViewController&)> loader) { _viewLoader = std::move(loader); }
    // For scene factories: an embed segue run right after `viewDidLoad`. `container` names the view
    // (an outlet, read after loading) the destination's view fills.
    void addEmbedSegue(std::string identifier, std::function<std::shared_ptr<ViewController>()> destination,
                       std::function<std::shared_ptr<View>(ViewController&)> container);

    // ---- Presentation ----
    // Shows `controller`'s view in a sheet on this view's window; it stays a presented controller
    // until dismissed.
    void presentAsSheet(const std::shared_ptr<ViewController>& controller);
    // Ends the presentation of `controller` (a sheet of this controller).
    void dismiss(const std::shared_ptr<ViewController>& controller);
    // Ends this controller's own presentation.
    void dismiss();
    ViewController* presentingViewController() const { return _presenting; }
    const std::vector<std::shared_ptr<ViewController>>& presentedViewControllers() const
    {
        return _presented;
    }

    // ---- Bindings ----
    // Keeps a binding alive for as long as the controller lives (interface-file bindings).
    void keepBinding(std::shared_ptr<Binding> binding);

    // ---- Responder ----
    Responder* nextResponder() const override;
    std::shared_ptr<Responder> responderPtr() override { return weak_from_this().lock(); }

private:
    struct EmbedSegue;
    void attachView();
    void detachView();
    void appearanceChanged(ViewAppearance phase);
    void runEmbedSegues();

    std::string _nibName;
    std::string _title;
    std::shared_ptr<View> _view;
    std::any _representedObject;
    std::vector<std::shared_ptr<ViewController>> _children;
    ViewController* _parent = nullptr; // the parent owns this controller and clears it when letting go
    std::shared_ptr<Storyboard> _storyboard;
    std::function<void(ViewController&)> _viewLoader;
    std::vector<EmbedSegue> _embeds;
    std::vector<std::shared_ptr<ViewController>> _presented;
    ViewController* _presenting = nullptr;
    std::shared_ptr<Window> _sheet;
    std::vector<std::shared_ptr<Binding>> _bindings;
    bool _loading = false;
    bool _attached = false; // the view's callbacks reach this controller
    bool _appeared = false;
};

} // namespace kit
