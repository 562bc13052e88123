#pragma once

#include "app/ui/controls/CopyLinkButton.h"

#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/controllers/Storyboard.h"

#include <memory>
#include <string>
#include <string_view>

namespace kit {
class StackView;
class TextField;
class View;
} // namespace kit

namespace app {

// The pieces the stage's video-absence screens are built from: a dark full-area root with a centred
// column, their title and message labels, the underlined "Start meeting as moderator" link and the
// meeting-link copy button.
namespace stagescreen {

struct Metrics {
    static constexpr kit::CGFloat titleSize = 28;
    static constexpr kit::CGFloat japaneseTitleSize = 32;
    static constexpr kit::CGFloat messageSize = 16;
    static constexpr kit::CGFloat columnSpacing = 18;
    static constexpr kit::CGFloat messageWidth = 520;
    static constexpr kit::CGFloat buttonHeight = 40;
    static constexpr kit::CGFloat selfViewWidth = 400;
    static constexpr kit::CGFloat selfViewHeight = 225;
};

// The screen's root (the stage's background colour) holding `column` centred.
std::shared_ptr<kit::View> makeRoot(const std::shared_ptr<kit::StackView>& column);
std::shared_ptr<kit::StackView> makeColumn();
std::shared_ptr<kit::TextField> makeTitle(const std::string& text);
std::shared_ptr<kit::TextField> makeMessage(const std::string& text);
// The system font at 32 points when Japanese is the user's first language; otherwise nothing changes.
void applyJapaneseTitleFont(kit::TextField& label);
bool japaneseIsPreferred();

// The user's own video, large, filling `into`.
void embedSelfView(ContainerPassingViewController& host, const std::shared_ptr<kit::View>& into);

// Clear in every state, titled with the underlined white "Start meeting as moderator".
void configureStartAsModeratorButton(SimpleButton& button);

// Registers a storyboard of that name whose initial controller is a new `Screen`, unless the
// program has one already.
template <typename Screen> void registerScreenStoryboard(std::string_view storyboardName)
{
    const std::string name(storyboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<Screen>();
                       }}}});
}

} // namespace stagescreen

} // namespace app
