#include "platform/kit/controllers/ViewController.h"

#include "platform/foundation/Fatal.h"
#include "platform/foundation/Log.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Binding.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/layout/LayoutConstraint.h"

#include <algorithm>

namespace kit {

using foundation::precondition;

struct ViewController::EmbedSegue {
    std::string identifier;
    std::function<std::shared_ptr<ViewController>()> destination;
    std::function<std::shared_ptr<View>(ViewController&)> container;
};

ViewController::ViewController() = default;

ViewController::ViewController(std::string nibName)
    : _nibName(std::move(nibName))
{
}

ViewController::~ViewController()
{
    for (const auto& child : _children)
        child->_parent = nullptr;
    for (const auto& presented : _presented)
        presented->_presenting = nullptr;
    detachView();
}

const std::shared_ptr<View>& ViewController::view()
{
    loadViewIfNeeded();
    // A view set while the controller was being constructed (before a shared pointer owned it) hears
    // nothing yet: connect it now.
    if (_view && !_attached)
        attachView();
    return _view;
}

void ViewController::setView(std::shared_ptr<View> view)
{
    if (view == _view)
        return;
    detachView();
    _view = std::move(view);
    attachView();
}

void ViewController::attachView()
{
    if (!_view)
        return;
    _view->setNextResponder(this);
    _attached = !weak_from_this().expired();
    // The callbacks capture the controller weakly: the view may outlive it in someone else's tree.
    std::weak_ptr<ViewController> weak = weak_from_this();
    _view->setLayoutCallbacks(
        [weak] {
            if (auto self = weak.lock())
                self->viewWillLayout();
        },
        [weak] {
            if (auto self = weak.lock())
                self->viewDidLayout();
        });
    _view->setAppearanceCallback([weak](ViewAppearance phase) {
        if (auto self = weak.lock())
            self->appearanceChanged(phase);
    });
}

void ViewController::detachView()
{
    if (!_view)
        return;
    _attached = false;
    if (_view->nextResponder() == this) {
        _view->setNextResponder(nullptr);
        _view->setLayoutCallbacks({}, {});
        _view->setAppearanceCallback({});
    }
}

void ViewController::loadViewIfNeeded()
{
    if (_view || _loading)
        return;
    _loading = true;
    loadView();
    _loading = false;
    precondition(_view != nullptr, "a view controller's loadView must set its view");
    // A view made in loadView before the controller was owned by a shared pointer has no callbacks yet.
    attachView();
    viewDidLoad();
    runEmbedSegues();
}

void ViewController::loadView()
{
    if (_viewLoader) {
        auto loader = std::move(_viewLoader);
        loader(*this);
        return;
    }
    if (!_nibName.empty()) {
        auto nib = Nib::named(_nibName);
        nib->instantiate(this);
        precondition(_view != nullptr, "nib \"" + _nibName + "\" did not connect its owner's view");
        return;
    }
    setView(std::make_shared<View>());
}

void ViewController::appearanceChanged(ViewAppearance phase)
{
    switch (phase) {
    case ViewAppearance::willAppear:
        viewWillAppear();
        break;
    case ViewAppearance::didAppear:
        _appeared = true;
        viewDidAppear();
        break;
    case ViewAppearance::willDisappear:
        viewWillDisappear();
        break;
    case ViewAppearance::didDisappear:
        _appeared = false;
        viewDidDisappear();
        break;
    }
}

std::shared_ptr<ViewController> ViewController::parentPtr() const
{
    return _parent ? _parent->weak_from_this().lock() : nullptr;
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child)
{
    insertChild(child, _children.size());
}

void ViewController::insertChild(const std::shared_ptr<ViewController>& child, std::size_t index)
{
    precondition(child != nullptr && child.get() != this, "a view controller cannot be its own child");
    if (child->_parent == this)
        return;
    if (child->_parent)
        child->removeFromParent();
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->_parent = this;
}

void ViewController::removeChild(std::size_t index)
{
    precondition(index < _children.size(), "child index out of range");
    auto child = _children[index];
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
}

void ViewController::removeFromParent()
{
    if (!_parent)
        return;
    auto keepAlive = weak_from_this().lock();
    auto& siblings = _parent->_children;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it != siblings.end())
        siblings.erase(it);
    _parent = nullptr;
}

void ViewController::transition(const std::shared_ptr<ViewController>& from,
                                const std::shared_ptr<ViewController>& to, unsigned options,
                                std::function<void()> completionHandler)
{
    precondition(from && to && from->_parent == this && to->_parent == this,
                 "transition needs two children of the controller");
    auto oldView = from->view();
    auto newView = to->view();
    View* superview = oldView->superview();
    precondition(superview != nullptr, "transition needs the old view in a superview");
    const Rect frame = oldView->frame();
    newView->setFrame(frame);
    superview->addSubview(newView, WindowOrderingMode::above, oldView.get());

    if ((options & ~transitionAllowUserInteraction) == transitionNone) {
        oldView->removeFromSuperview();
        if (completionHandler)
            completionHandler();
        return;
    }

    // Slides start the new view one width or height away, on the side the slide comes from.
    Rect start = frame;
    const unsigned slide = options & 0x1f0;
    if (slide == transitionSlideLeft || slide == transitionSlideForward)
        start.origin.x += frame.size.width;
    else if (slide == transitionSlideRight || slide == transitionSlideBackward)
        start.origin.x -= frame.size.width;
    else if (slide == transitionSlideUp)
        start.origin.y -= frame.size.height;
    else if (slide == transitionSlideDown)
        start.origin.y += frame.size.height;
    Rect oldEnd = frame;
    oldEnd.origin.x += frame.origin.x - start.origin.x;
    oldEnd.origin.y += frame.origin.y - start.origin.y;
    newView->setFrame(start);
    const bool fades = (options & transitionCrossfade) != 0;
    if (fades)
        newView->setAlphaValue(0);

    std::weak_ptr<View> weakOld = oldView;
    AnimationContext::runAnimationGroup(
        [&](AnimationContext& context) {
            context.setDuration(0.25);
            newView->animator().setFrame(frame);
            if (slide)
                oldView->animator().setFrame(oldEnd);
            if (fades) {
                newView->animator().setAlphaValue(1);
                oldView->animator().setAlphaValue(0);
            }
        },
        [weakOld, frame, fades, completion = std::move(completionHandler)] {
            if (auto old = weakOld.lock()) {
                old->removeFromSuperview();
                old->setFrame(frame);
                if (fades)
                    old->setAlphaValue(1);
            }
            if (completion)
                completion();
        });
}

void ViewController::addEmbedSegue(std::string identifier,
                                   std::function<std::shared_ptr<ViewController>()> destination,
                                   std::function<std::shared_ptr<View>(ViewController&)> container)
{
    precondition(!isViewLoaded(), "embed segues are added before the view loads");
    _embeds.push_back({std::move(identifier), std::move(destination), std::move(container)});
}

void ViewController::runEmbedSegues()
{
    auto embeds = std::move(_embeds);
    _embeds.clear();
    for (auto& embed : embeds) {
        auto destination = embed.destination();
        precondition(destination != nullptr, "embed segue \"" + embed.identifier + "\" made no controller");
        if (!destination->storyboard())
            destination->setStoryboard(_storyboard);
        StoryboardSegue segue(embed.identifier, weak_from_this().lock(), destination);
        prepare(segue, this);
        addChild(destination);
        auto container = embed.container(*this);
        precondition(container != nullptr, "embed segue \"" + embed.identifier + "\" has no container view");
        auto& childView = destination->view();
        childView->setFrame(container->bounds());
        childView->setAutoresizingMask(viewWidthSizable | viewHeightSizable);
        container->addSubview(childView);
    }
}

void ViewController::presentAsSheet(const std::shared_ptr<ViewController>& controller)
{
    precondition(controller != nullptr, "nothing to present");
    Window* window = view()->window();
    precondition(window != nullptr, "a sheet needs the presenting view in a window");
    auto& content = controller->view();
    auto sheet = Window::make({{0, 0}, content->frame().size}, WindowStyleMask::titled);
    sheet->setContentView(content);
    sheet->setReleasedWhenClosed(false);
    controller->_sheet = sheet;
    controller->_presenting = this;
    _presented.push_back(controller);
    window->beginSheet(sheet);
}

void ViewController::dismiss(const std::shared_ptr<ViewController>& controller)
{
    auto it = std::find(_presented.begin(), _presented.end(), controller);
    if (it == _presented.end()) {
        LOG_WARNING("dismissing a view controller that this one does not present");
        return;
    }
    auto keepAlive = controller;
    _presented.erase(it);
    controller->_presenting = nullptr;
    if (auto sheet = std::move(controller->_sheet)) {
        if (Window* parent = sheet->sheetParent())
            parent->endSheet(sheet);
        sheet->close();
        sheet->setContentView(nullptr);
    }
}

void ViewController::dismiss()
{
    if (_presenting)
        _presenting->dismiss(weak_from_this().lock());
}

void ViewController::keepBinding(std::shared_ptr<Binding> binding)
{
    if (binding)
        _bindings.push_back(std::move(binding));
}

Responder* ViewController::nextResponder() const
{
    if (!_view)
        return nullptr;
    if (View* superview = _view->superview())
        return superview;
    if (Window* window = _view->window(); window && window->contentView() == _view)
        return window;
    return nullptr;
}

} // namespace kit
