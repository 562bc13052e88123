#pragma once

#include "app/ui/controls/PopoverButton.h"
#include "frameworks/talvo/Lifetime.h"

#include <memory>

namespace kit {
class Animation;
class ShapeLayer;
} // namespace kit

namespace app {

class FTUEButtonViewModel;
class FTUEDialogViewController;

// A first-time hint's "?" button: it shows its model's image, hides while the model says so, and
// pulses an orange ring while the model says so and the button is in a window and not hidden. A
// click opens the hint in a popover; the model hears the popover open and close, and "Got it!" closes
// it. Without a model the button is hidden. Made with `create`. Main thread only.
class FTUEButton : public PopoverButton {
public:
    static constexpr kit::CGFloat kSize = 14;

    static std::shared_ptr<FTUEButton> create(const kit::Rect& frame = kit::Rect({0, 0}, {kSize, kSize}));
    using PopoverButton::PopoverButton;

    // Binds the button to `model` (none hides it), dropping any earlier model's bindings. The popover
    // shows the model's texts as they are now.
    virtual void configure(const std::shared_ptr<FTUEButtonViewModel>& model);

    const std::shared_ptr<FTUEButtonViewModel>& model() const { return _model; }
    const std::shared_ptr<FTUEDialogViewController>& ftueDialogViewController() const
    {
        return _ftueDialogViewController;
    }
    // The ring; none until the button had a layer to put it in.
    const std::shared_ptr<kit::ShapeLayer>& animationLayer() const { return _animationLayer; }
    bool animating() const { return _animating; }

    void customize() override;
    // The image's size: the ring is drawn for it.
    kit::Size intrinsicContentSize() const override { return {kSize, kSize}; }
    void draw(const kit::Rect& dirtyRect) override;
    void popoverWillShow(kit::Popover& popover) override;
    void popoverDidClose(kit::Popover& popover) override;
    void viewDidMoveToWindow() override;
    void viewDidHide() override;
    void viewDidUnhide() override;

    // The end of a pulse (told by the ring's animation).
    void animationDidStop(kit::Animation& animation, bool finished);

protected:
    virtual void updateAnimation();
    void setUpAnimationLayerIfNecessary();
    void startAnimating();
    void stopAnimating();

private:
    void updateVisibility();

    std::shared_ptr<FTUEButtonViewModel> _model;
    std::shared_ptr<FTUEDialogViewController> _ftueDialogViewController;
    bool _animating = false;
    std::shared_ptr<kit::ShapeLayer> _animationLayer;
    talvo::Lifetime _modelLifetime;
};

// A decorative "?" that always pulses and ignores clicks and models.
class UnclickableFTUEButton final : public FTUEButton {
public:
    static std::shared_ptr<UnclickableFTUEButton> create(const kit::Rect& frame = kit::Rect({0, 0},
                                                                                            {kSize, kSize}));
    using FTUEButton::FTUEButton;

    void customize() override;
    void mouseDown(const kit::Event& event) override;
    void configure(const std::shared_ptr<FTUEButtonViewModel>& model) override;

protected:
    void updateAnimation() override;
};

} // namespace app
