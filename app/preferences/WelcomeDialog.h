#pragma once

#include "app/ui/foundation/DialogViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/drawing/Color.h"

#include <memory>
#include <string_view>
#include <vector>

namespace basecore {
class Container;
}
namespace kit {
class EmitterCell;
class EmitterLayer;
class Image;
class ImageView;
} // namespace kit
namespace talvo {
template <typename T> class Property;
}

namespace app {

class FTUEManagerProtocol;
class SimpleButton;

// What the welcome dialog shows and does: the welcome image, and "Got it!" (or a click beside the
// dialog), which marks the welcome hint as shown; the dialog chain then stops asking for the dialog.
class WelcomeDialogViewModel final {
public:
    // Both from the application's container, or from `container` when given.
    explicit WelcomeDialogViewModel(std::shared_ptr<basecore::Container> container = nullptr);
    WelcomeDialogViewModel(std::shared_ptr<FTUEManagerProtocol> ftueManager,
                           std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> logo);

    void gotItClicked();
    void dialogUnderlayClicked();
    // The welcome image; follows later changes while the dialog is open.
    const std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>>& logo() const { return _logo; }

private:
    std::shared_ptr<FTUEManagerProtocol> _ftueManager;
    std::shared_ptr<const talvo::Property<std::shared_ptr<kit::Image>>> _logo;
};

// The welcome dialog, shown through the dialog host: the welcome image bobbing above its shadow, a
// greeting and "Got it!". It never dismisses itself. A new controller and model for each showing. The
// bobbing runs only while the dialog is on screen: it ends when the dialog leaves its window.
class WelcomeDialogViewController final : public kit::ViewController, public DialogContentController {
public:
    static constexpr std::string_view NibName = "WelcomeDialogViewController";

    explicit WelcomeDialogViewController(std::shared_ptr<WelcomeDialogViewModel> model = nullptr);
    ~WelcomeDialogViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidDisappear() override;
    void underlayClicked() override;

    const std::shared_ptr<WelcomeDialogViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::ImageView>& logo() const { return _logo; }
    const std::shared_ptr<kit::ImageView>& shadow() const { return _shadow; }
    const std::shared_ptr<SimpleButton>& gotItButton() const { return _gotItButton; }

private:
    void animateLogo();

    std::shared_ptr<WelcomeDialogViewModel> _model;
    std::shared_ptr<kit::ImageView> _logo;
    std::shared_ptr<kit::ImageView> _shadow;
    std::shared_ptr<SimpleButton> _gotItButton;
    talvo::TalvoUpdater _updater;
};

// The confetti behind the welcome dialog. Each `startConfetti()` is one burst from a line 20 points
// above the view's top: its births rise to 15 times the cells' rates, stop after 2.3 s, and the burst's
// emitter removes itself after 4.8 s. The view stays, empty, until its host removes it; taken out of
// its window, it drops its bursts at once, so that nothing goes on falling out of sight. Main thread.
class ConfettiView final : public kit::View {
public:
    explicit ConfettiView(const kit::Rect& frame = kit::Rect::zero());
    explicit ConfettiView(const kit::Coder& coder);

    // The particles' colours, one emitter cell each, in this order.
    const std::vector<kit::Color>& colors() const { return _colors; }
    const std::shared_ptr<kit::Image>& image() const { return _image; }

    void startConfetti();
    void viewDidMoveToWindow() override;
    // Takes no click: a click beside the dialog reaches the host's underlay.
    kit::View* hitTest(kit::Point) override { return nullptr; }

    // The births of a burst, as multipliers of the cells' rates, from its start (seconds).
    struct BirthRateStep {
        double after;
        double multiplier;
    };
    static const std::vector<BirthRateStep>& birthRateSchedule();
    // When a burst's emitter leaves the view's layer, from its start.
    static constexpr double kBurstEnd = 4.8;

private:
    void setUp();
    std::shared_ptr<kit::EmitterCell> confettiEmitter(const kit::Color& color) const;

    std::vector<kit::Color> _colors;
    std::shared_ptr<kit::Image> _image;
};

} // namespace app
