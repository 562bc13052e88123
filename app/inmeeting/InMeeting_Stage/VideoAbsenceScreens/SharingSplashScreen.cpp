/*
 * Turns the state of content sharing into one line of text with an icon and keeps a label showing
 * it. The view model derives an attributed string from six properties of the share manager: title
 * picks the words and the icon, then the icon is embedded in the words or its placeholder is cut
 * out. The view controller creates the label in loadView and, once the container is set, creates
 * the model and rewrites the label as the string changes.
 */
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/SharingSplashScreen.h"

#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/StageScreenParts.h"
#include "app/ui/controls/ImageEmbeddedString.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentShareManager.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextFormat.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/StackView.h"

namespace app {

namespace {

constexpr kit::CGFloat kTitleSize = 32;

// The index counts from zero while the shown number counts from one: with two screens attached,
// index 1 gives "Screen 2", and index 2 fails the range check and gives "Your screen". With no
// screen value the name is empty.
std::string screenName(const std::optional<clientcore::ShareableScreen>& screen)
{
    if (!screen)
        return {};
    const auto attached = kit::Screen::screens();
    if (screen->index >= 0 && static_cast<std::size_t>(screen->index) < attached.size())
        return foundation::Text::format(
            foundation::localized("Screen %d", "The screen that is currently being shared."),
            screen->index + 1);
    return foundation::localized("Your screen",
                                 "When the screen number cannot be inferred - default to 'your screen'.");
}

// Without an icon the title reads as words alone: the icon's place goes with the space after it, so
// "You are sharing Editor" keeps one space between its parts.
void dropIconPlace(std::string& text)
{
    static constexpr std::string_view place = "{{ app icon }} ";
    // Only the first occurrence is removed. Text without this exact run, such as a translation
    // that altered the braces or the spacing, stays unchanged.
    if (const auto at = text.find(place); at != std::string::npos)
        text.erase(at, place.size());
}

} // namespace

const std::shared_ptr<kit::Image>& SharingSplashViewModel::sharingScreenIcon()
{
    // The image is looked up once, on the first call, and later calls share it. Being static, it
    // outlives the call, which is why a reference can be returned.
    static const std::shared_ptr<kit::Image> icon = kit::Image::named("share_screen");
    return icon;
}

SharingSplashViewModel::Title SharingSplashViewModel::title(
    bool isSharingApp, bool isSharingScreen, const std::shared_ptr<clientcore::ShareableApp>& sharedApp,
    const std::optional<clientcore::ShareableScreen>& sharedScreen, bool isSharingWindow,
    const std::shared_ptr<clientcore::ShareableWindow>& sharedWindow)
{
    const auto prefix = foundation::localized(
        "You are sharing", "The first part of the dialoge telling the user what is being shared");
    std::string name;
    std::shared_ptr<kit::Image> icon;
    // The order decides the title when several flags are set: a screen wins over an application,
    // and an application over a window. For those last two the flag is not enough, as the shared
    // object must be present too. If no branch applies, name and icon both stay empty.
    if (isSharingScreen) {
        icon = sharingScreenIcon();
        name = screenName(sharedScreen);
    } else if (sharedApp && isSharingApp) {
        name = sharedApp->name;
        icon = sharedApp->icon;
    } else if (sharedWindow && isSharingWindow) {
        // The window does not keep its owner alive, so lock may give null. The title then has no
        // icon, and a nameless window is called just "Window". With an owner named "Editor", the
        // same nameless window becomes "Editor Window" and carries the owner's icon.
        auto owner = sharedWindow->owner.lock();
        if (owner)
            icon = owner->icon;
        if (!sharedWindow->name.empty())
            name = sharedWindow->name;
        else if (owner)
            name = foundation::Text::format(
                foundation::localized("%@ Window",
                                      "placeholder for window sharing when window doesn't have a name"),
                owner->name);
        else
            name = foundation::localized("Window",
                                         "placeholder for window sharing when window doesn't have a name");
    }
    // The arguments fill the two %@ in order, prefix first. For an application named "Editor" the
    // text is "You are sharing {{ app icon }} Editor"; the part in braces is left for the
    // constructor's lambda to resolve.
    return {foundation::Text::format(
                foundation::localized("%@ {{ app icon }} %@",
                                      "The final title that will be shown when an app or window "
                                      "is being shared - please leave the characters '{{' '}}' "
                                      "alone"),
                prefix, name),
            std::move(icon)};
}

SharingSplashViewModel::SharingSplashViewModel(basecore::Container& container)
    : _contentShareManager(container.resolveRequired<clientcore::ContentShareManagerProtocol>())
{
    const auto& share = *_contentShareManager;
    // The lambda's parameters follow the order of the properties listed here, so both lists have
    // to change together. It captures nothing and works from these six values instead of reading
    // the manager again.
    _currentlySharingAttrText = talvo::derive(
        share.isSharingApp(), share.isSharingScreen(), share.sharedApp(), share.sharedScreen(),
        share.isSharingWindow(), share.sharedWindow(),
        [](bool isSharingApp, bool isSharingScreen, const std::shared_ptr<clientcore::ShareableApp>& app,
           const std::optional<clientcore::ShareableScreen>& screen, bool isSharingWindow,
           const std::shared_ptr<clientcore::ShareableWindow>& window) {
            auto shown = title(isSharingApp, isSharingScreen, app, screen, isSharingWindow, window);
            std::vector<std::shared_ptr<kit::Image>> images;
            // Keeps the placeholder and the image list in step: an icon is passed along with its
            // place in the text, and without an icon the place is removed and the list stays
            // empty.
            if (shown.icon)
                images.push_back(shown.icon);
            else
                dropIconPlace(shown.text);
            return kit::AttributedString(
                makeImageEmbeddedString(ImageEmbeddedStringConfig(std::move(shown.text), std::move(images)),
                                        kit::Font::requiredNamed("ProximaNova-Regular", kTitleSize)));
        });
}

void SharingSplashScreenViewController::registerStoryboard()
{
    stagescreen::registerScreenStoryboard<SharingSplashScreenViewController>(StoryboardName);
}

void SharingSplashScreenViewController::loadView()
{
    auto column = stagescreen::makeColumn();
    // Starts empty because the model that supplies the text does not exist until the container is
    // set.
    _appNameLabel = kit::TextField::labelWithString("");
    _appNameLabel->setTextColor(kit::Color::white());
    _appNameLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", kTitleSize));
    column->addArrangedSubview(_appNameLabel);
    column->addArrangedSubview(stagescreen::makeMessage(foundation::localized(
        "Everyone in the meeting sees what you share.", "Shown under the title while the user shares")));
    setView(stagescreen::makeRoot(column));
}

void SharingSplashScreenViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<SharingSplashViewModel>(*container());
    // The model has to be assigned before this call, since both the list of watched properties and
    // the callback read it.
    _updater.keepUpToDate({_model->currentlySharingAttrText()}, [this] {
        _appNameLabel->setAttributedStringValue(_model->currentlySharingAttrText()->value());
    });
    stagescreen::applyJapaneseTitleFont(*_appNameLabel);
}

} // namespace app
