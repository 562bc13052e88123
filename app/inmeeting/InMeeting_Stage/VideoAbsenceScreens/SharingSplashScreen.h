#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/text/AttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace clientcore {
class ContentShareManagerProtocol;
class ShareableApp;
class ShareableWindow;
struct ShareableScreen;
} // namespace clientcore
namespace kit {
class Image;
class TextField;
} // namespace kit

namespace app {

// What the user shares, as the title of the sharing splash: "You are sharing", the item's icon (the
// share-screen picture for a screen, the program's own icon for a program or one of its windows, none
// when the program shows none) and its name ("Screen 2", "Your screen" for a screen no longer
// attached, the application's or window's name, "<owner> Window" or "Window" for a nameless window).
// Follows the content-share manager. Main thread only.
class SharingSplashViewModel final {
public:
    explicit SharingSplashViewModel(basecore::Container& container);

    std::shared_ptr<const talvo::Property<kit::AttributedString>> currentlySharingAttrText() const
    {
        return _currentlySharingAttrText;
    }

    // The title's text (before the icon replaces its place) and icon for one state of the share.
    struct Title {
        std::string text;
        std::shared_ptr<kit::Image> icon;
    };
    static Title title(bool isSharingApp, bool isSharingScreen,
                       const std::shared_ptr<clientcore::ShareableApp>& sharedApp,
                       const std::optional<clientcore::ShareableScreen>& sharedScreen, bool isSharingWindow,
                       const std::shared_ptr<clientcore::ShareableWindow>& sharedWindow);
    static const std::shared_ptr<kit::Image>& sharingScreenIcon();

private:
    std::shared_ptr<clientcore::ContentShareManagerProtocol> _contentShareManager;
    std::shared_ptr<const talvo::Property<kit::AttributedString>> _currentlySharingAttrText;
};

// Covers the stage while the user shares anything but the whiteboard, saying what is shared.
class SharingSplashScreenViewController final : public ContainerPassingViewController {
public:
    static constexpr std::string_view StoryboardName = "SharingSplashScreenViewController";
    static void registerStoryboard();

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<SharingSplashViewModel>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& appNameLabel() const { return _appNameLabel; }

private:
    std::shared_ptr<kit::TextField> _appNameLabel;
    std::shared_ptr<SharingSplashViewModel> _model;
    talvo::TalvoUpdater _updater;
};

} // namespace app
