/*
 * Declares the overlays that cover the displays while the user chooses what to share, with the
 * models behind them. ScreenShareSelectMetaController owns one selection: its model and the window
 * controllers of the overlays. Each overlay builds on ScreenShareCommonBaseController, which
 * supplies the window and views, while its subclass handles pointer and Esc. Input goes from a
 * controller to its own display model, and from there through a weak pointer to the
 * ScreenShareSelectViewModelProtocol shared by the whole selection. That is why the model has to
 * stay alive as long as an overlay can still report a choice or a cancel.
 */
#pragma once

#include "app/inmeeting/InMeeting_Root/InMeetingRootViewController.h"
#include "frameworks/clientcore/ShareableContent.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Panel.h"
#include "platform/kit/View.h"
#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <vector>

namespace basecore {
class Container;
}
namespace clientcore {
class ScreenEnumeratorProtocol;
}
namespace kit {
class Control;
class Screen;
class TextField;
class TrackingArea;
class WindowController;
} // namespace kit
namespace talvo {
template <typename T> class Property;
template <typename T> class StoredProperty;
template <typename T> class ConnectableProperty;
} // namespace talvo

namespace app {

class AppSharingViewController;
class ContentShareUIManagerProtocol;
class ScreenShareButton;

// A see-through window over one whole display, at the status level, without shadow; it lets the
// pointer through unless it takes input.
class ScreenShareCommonWindow final : public kit::Panel {
public:
    ScreenShareCommonWindow(const std::shared_ptr<kit::Screen>& screen, bool acceptsInput);
    bool acceptsInput() const { return _acceptsInput; }
    // Follows the same flag as the pointer input, so a window that lets clicks through cannot take
    // the keyboard focus from the window the user is working in.
    bool canBecomeKeyWindow() const override { return _acceptsInput; }

private:
    bool _acceptsInput = false;
};

// Draws the dimming (black at 0.6, or 0.1 when light) and the green band along the edges.
class ScreenShareCommonBackgroundView final : public kit::View {
public:
    // These three are plain fields that draw() depends on. Setting one does not request a redraw
    // by itself, so whoever changes them also has to have the view drawn again.
    bool darkBackground = false;
    bool greenBorder = false;
    bool hasBackground = true;
    void draw(const kit::Rect& dirtyRect) override;
};

// The overlay's root: it takes the keyboard, so that Esc reaches the overlay.
class ScreenShareCommonBaseView final : public kit::View {
public:
    using kit::View::View;
    // This is only half of what Esc needs: the window must also be able to become key, which
    // ScreenShareCommonWindow allows only when it accepts input.
    bool acceptsFirstResponder() const override { return true; }
};

// The overlay of one display: the dimmed background with either the message panel (title, share
// button, Esc hint) or the embedded share picker.
class ScreenShareCommonBaseController : public kit::ViewController {
public:
    // Without the picker.
    ScreenShareCommonBaseController(std::shared_ptr<kit::Screen> screen, bool acceptsInput);
    // With the picker, which is given the container.
    ScreenShareCommonBaseController(std::shared_ptr<kit::Screen> screen,
                                    std::shared_ptr<basecore::Container> container);
    ~ScreenShareCommonBaseController() override;

    void loadView() override;
    // Both subclasses override this again, so the setup done here reaches them only through a call
    // to this version from their own viewDidLoad.
    void viewDidLoad() override;
    // The overlay's window, shown; the caller keeps the controller and closes it to remove the overlay.
    virtual std::shared_ptr<kit::WindowController> createWindowWithController();

    // The getters from here on that return a shared_ptr return a reference to the member. Code
    // that needs the object beyond the controller's life must copy the pointer, not keep the
    // reference.
    const std::shared_ptr<kit::Screen>& screen() const { return _screen; }
    bool acceptsInput() const { return _acceptsInput; }
    const std::shared_ptr<ScreenShareCommonBackgroundView>& backgroundView() const { return _backgroundView; }
    const std::shared_ptr<kit::View>& screenShareMessageArea() const { return _screenShareMessageArea; }
    const std::shared_ptr<kit::View>& shareScreenButtonView() const { return _shareScreenButtonView; }
    const std::shared_ptr<kit::TextField>& shareScreenTitleLabel() const { return _shareScreenTitleLabel; }
    const std::shared_ptr<kit::TextField>& pressEscTitleLabel() const { return _pressEscTitleLabel; }
    const std::shared_ptr<kit::View>& appShareContainerView() const { return _appShareContainerView; }
    const std::shared_ptr<AppSharingViewController>& appShareVC() const { return _appShareVC; }
    const std::shared_ptr<kit::View>& blurView() const { return _blurView; }
    const std::shared_ptr<kit::TextField>& blurViewTextLabel() const { return _blurViewTextLabel; }

protected:
    // These three have no public getter. They are open to the subclasses, while outside code gets
    // at the panel through the views and labels above.
    std::shared_ptr<ScreenShareButton> _shareScreenButton;
    std::shared_ptr<kit::View> _shareScreenTitleView;
    std::shared_ptr<kit::View> _pressEscTitleView;

private:
    std::shared_ptr<kit::Screen> _screen;
    bool _acceptsInput = false;
    bool _appShareInitialization = false;
    // Comes from the constructor with the picker; the other constructor takes no container. Shared
    // ownership keeps it alive as long as the overlay.
    std::shared_ptr<basecore::Container> _container;
    std::shared_ptr<ScreenShareCommonBackgroundView> _backgroundView;
    std::shared_ptr<kit::View> _screenShareMessageArea;
    std::shared_ptr<kit::TextField> _shareScreenTitleLabel;
    std::shared_ptr<kit::View> _shareScreenButtonView;
    std::shared_ptr<kit::TextField> _pressEscTitleLabel;
    std::shared_ptr<kit::View> _appShareContainerView;
    std::shared_ptr<AppSharingViewController> _appShareVC;
    std::shared_ptr<kit::View> _blurView;
    std::shared_ptr<kit::TextField> _blurViewTextLabel;
};

// What the overlays of one selection report to.
class ScreenShareSelectViewModelProtocol {
public:
    virtual ~ScreenShareSelectViewModelProtocol() = default;
    // A selection has two outcomes, this one with a display and cancel() without. Any overlay can
    // report either of them for the whole selection.
    virtual void screenSelected(const std::shared_ptr<kit::Screen>& screen) = 0;
    virtual void cancel() = 0;
};

// The model of the whole selection, one level above the models of the single displays, which see
// it only as ScreenShareSelectViewModelProtocol.
class ScreenShareSelectViewModel final : public ScreenShareSelectViewModelProtocol {
public:
    // The container is taken by reference and no member keeps it; the members below hold shared
    // pointers to what the model goes on using.
    explicit ScreenShareSelectViewModel(basecore::Container& container);
    // Handed out as a pointer to const, so that callers can read and observe the value while
    // changing it stays with its owner.
    std::shared_ptr<const talvo::Property<bool>> showSelectScreenOnlyUI() const
    {
        return _showSelectScreenOnlyUI;
    }
    // The displays that can be shared, in the enumerator's order.
    std::vector<std::shared_ptr<kit::Screen>> getScreens() const;
    // Takes the kit's screen object, not its index. ShareScreens.cpp converts between the kit's
    // screens and clientcore::ShareableScreen, and that conversion can fail once a display has
    // gone.
    void screenSelected(const std::shared_ptr<kit::Screen>& screen) override;
    void cancel() override;

private:
    std::shared_ptr<ContentShareUIManagerProtocol> _contentShareUIManager;
    std::shared_ptr<clientcore::ScreenEnumeratorProtocol> _screenEnumerator;
    std::shared_ptr<const talvo::Property<bool>> _showSelectScreenOnlyUI;
};

// The state of one click-to-share overlay. Being active and being highlighted are separate
// properties, so either can change without the other, and each has its own pair of methods.
class ScreenShareSelectScreenViewModel final {
public:
    ScreenShareSelectScreenViewModel(std::shared_ptr<kit::Screen> screen,
                                     std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel);
    const std::shared_ptr<talvo::StoredProperty<bool>>& active() const { return _active; }
    const std::shared_ptr<talvo::StoredProperty<bool>>& highlight() const { return _highlight; }
    void activate();
    void deactivate();
    void showHighlight();
    void hideHighlight();
    void share();
    void cancel();

private:
    std::shared_ptr<talvo::StoredProperty<bool>> _active;
    std::shared_ptr<talvo::StoredProperty<bool>> _highlight;
    std::shared_ptr<kit::Screen> _screen;
    // Weak, because the selection owns the overlays and they in turn lead here: a strong pointer
    // would let a display's model prolong the life of the selection. It has to be locked before
    // each report, and the lock yields null once the selection is gone.
    std::weak_ptr<ScreenShareSelectViewModelProtocol> _parentModel;
};

// The click-to-share overlay of a display: dim, lit with the green band under the pointer; a click
// anywhere shares the display, Esc cancels.
class ScreenShareSelectScreenController final : public ScreenShareCommonBaseController {
public:
    // Takes neither a container nor an acceptsInput flag, so the constructor itself settles what
    // the base class is told about input.
    ScreenShareSelectScreenController(std::shared_ptr<kit::Screen> screen,
                                      std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel);
    void viewDidLoad() override;
    void viewWillAppear() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseMoved(const kit::Event& event) override;
    // Acts on the release of the button, not on the press. The same gesture means the opposite in
    // AppShareSelectAppController, where it cancels.
    void mouseUp(const kit::Event& event) override;
    void cancelOperation(const std::any& sender) override;
    void startScreenShare(kit::Control& sender);
    const std::shared_ptr<ScreenShareSelectScreenViewModel>& model() const { return _model; }

private:
    void updateHighlight();
    void focusOnActivate();
    bool isOwnTrackingTag(const kit::Event& event) const;
    std::shared_ptr<ScreenShareSelectScreenViewModel> _model;
    int _trackingAreaTag = 0;
    // Declared after _model and therefore destroyed before it, so the model still exists while the
    // updater is being torn down. Keep this order.
    talvo::TalvoUpdater _updater;
};

// The counterpart for the display with the picker. It has no share(), only cancel(), since here
// the choice is made in the embedded picker and not by clicking the display.
class AppShareSelectAppViewModel final {
public:
    AppShareSelectAppViewModel(std::shared_ptr<kit::Screen> screen,
                               std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel);
    const std::shared_ptr<talvo::ConnectableProperty<bool>>& hightlight() const { return _hightlight; }
    const std::shared_ptr<talvo::StoredProperty<bool>>& active() const { return _active; }
    void activate();
    void deactivate();
    void cancel();

private:
    std::shared_ptr<talvo::ConnectableProperty<bool>> _hightlight;
    std::shared_ptr<talvo::StoredProperty<bool>> _active;
    std::shared_ptr<kit::Screen> _screen;
    std::weak_ptr<ScreenShareSelectViewModelProtocol> _parentModel;
};

// The display of the main window: the share picker over a dimmed display; a click beside it or Esc
// cancels.
class AppShareSelectAppController final : public ScreenShareCommonBaseController {
public:
    // The container is needed here because this overlay embeds the picker; the click-to-share
    // overlay does without one.
    AppShareSelectAppController(std::shared_ptr<kit::Screen> screen,
                                std::weak_ptr<ScreenShareSelectViewModelProtocol> parentModel,
                                std::shared_ptr<basecore::Container> container);
    void viewDidLoad() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseUp(const kit::Event& event) override;
    void cancelOperation(const std::any& sender) override;
    const std::shared_ptr<AppShareSelectAppViewModel>& model() const { return _model; }

private:
    void updateHighlight();
    void focusOnActivate();
    std::shared_ptr<AppShareSelectAppViewModel> _model;
    // Last for the same reason as in ScreenShareSelectScreenController: it goes before the model
    // it may be watching.
    talvo::TalvoUpdater _updater;
};

// All the overlays of one selection: created together, one per display, removed together.
class ScreenShareSelectMetaController final : public InMeetingRootViewController::ScreenShareSelect {
public:
    ScreenShareSelectMetaController(std::shared_ptr<basecore::Container> container,
                                    std::shared_ptr<kit::Window> appWindow);
    ~ScreenShareSelectMetaController();
    void dismissScreenSelectUI() override;
    const std::vector<std::shared_ptr<kit::WindowController>>& screenShareSelectControllers() const
    {
        return _screenShareSelectControllers;
    }
    const std::shared_ptr<ScreenShareSelectViewModel>& model() const { return _model; }

private:
    // Private, so code outside cannot open the overlays a second time on the same object.
    void showScreenSelectUI();
    // The display models point to this object only weakly, so this pointer is what keeps their
    // reports arriving. It is declared before the window controllers and thus released after them
    // when the members are destroyed.
    std::shared_ptr<ScreenShareSelectViewModel> _model;
    std::vector<std::shared_ptr<kit::WindowController>> _screenShareSelectControllers;
    std::shared_ptr<basecore::Container> _container;
    // A strong pointer: the application's window stays alive at least as long as the selection.
    std::shared_ptr<kit::Window> _appWindow;
};

} // namespace app
