/*
 * Supplies the building blocks shared by the stage's video-absence screens. A screen makes a
 * column, adds its labels, buttons and containers, and passes the column to makeRoot, which
 * centres it on a dark background. Once its container is set, a screen can change the title font
 * for Japanese, embed the user's video or style the moderator button. These functions keep no
 * state of their own; their results live in the views and controllers they return or are given.
 */
#include "app/inmeeting/InMeeting_Stage/VideoAbsenceScreens/StageScreenParts.h"

#include "app/ui/controls/UnderlinedButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/video/Self_View/UniversalSelfViewController.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/StackView.h"

namespace app::stagescreen {

std::shared_ptr<kit::View> makeRoot(const std::shared_ptr<kit::StackView>& column)
{
    auto root = std::make_shared<BackgroundFillView>(kit::Rect{{0, 0}, {1024, 576}});
    root->setBackgroundColor(kit::Color::fromBytes(12, 12, 16));
    root->setWantsLayer(true);
    // The constraints below are meant to place the column alone; constraints translated from an
    // autoresizing mask would compete with them.
    column->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(column);
    // A minimum margin on the leading side is enough, because centring mirrors it on the trailing
    // side. In a root 1024 wide, the column can be at most 992 wide.
    kit::LayoutConstraint::activate({
        column->centerXAnchor().constraint(root->centerXAnchor()),
        column->centerYAnchor().constraint(root->centerYAnchor()),
        column->leadingAnchor().constraintGreaterThanOrEqual(root->leadingAnchor(), 16),
    });
    return root;
}

std::shared_ptr<kit::StackView> makeColumn()
{
    auto column = kit::StackView::stackView({});
    column->setOrientation(kit::LayoutOrientation::vertical);
    column->setAlignment(kit::LayoutAttribute::centerX);
    column->setSpacing(Metrics::columnSpacing);
    // A hidden view gives up its place in the column, so a row that a screen hides leaves no gap
    // behind.
    column->setDetachesHiddenViews(true);
    return column;
}

std::shared_ptr<kit::TextField> makeTitle(const std::string& text)
{
    auto label = kit::TextField::labelWithString(text);
    label->setTextColor(kit::Color::white());
    label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", Metrics::titleSize));
    label->setAlignment(kit::TextAlignment::center);
    return label;
}

std::shared_ptr<kit::TextField> makeMessage(const std::string& text)
{
    auto label = kit::TextField::wrappingLabelWithString(text);
    label->setTextColor(kit::Color::fromBytes(200, 204, 212));
    label->setFont(kit::Font::requiredNamed("ProximaNova-Regular", Metrics::messageSize));
    label->setAlignment(kit::TextAlignment::center);
    // Gives the wrapping label a width at which to break its lines, so a long message grows
    // downwards and not across the stage.
    label->setPreferredMaxLayoutWidth(Metrics::messageWidth);
    return label;
}

bool japaneseIsPreferred()
{
    const auto languages = foundation::Locale::preferredLanguages();
    // Only the first preference counts. "ja" and "ja-JP" match, while "jam" does not, because the
    // prefix includes the hyphen. An empty list gives false, and the test for it must come before
    // front() is called.
    return !languages.empty() && (languages.front() == "ja" || languages.front().rfind("ja-", 0) == 0);
}

void applyJapaneseTitleFont(kit::TextField& label)
{
    if (japaneseIsPreferred())
        label.setFont(kit::Font::systemFont(Metrics::japaneseTitleSize));
}

void embedSelfView(ContainerPassingViewController& host, const std::shared_ptr<kit::View>& into)
{
    auto selfView = kit::Storyboard::named(std::string(UniversalSelfViewController::StoryboardName))
                        ->instantiateInitialControllerAs<UniversalSelfViewController>();
    // Meeting type and container are handed over before view() is called, so both are in place
    // when the view is requested. The host must therefore have its own container by now.
    selfView->setMeetingType(MeetingType::InMeetingBig);
    selfView->setContainer(host.container());
    // The local pointer ends with this function and `into` receives only the view, so the
    // controller is attached to the host as a child.
    host.addChild(selfView);
    auto view = selfView->view();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    into->addSubview(view);
    kit::LayoutConstraint::activate({
        view->topAnchor().constraint(into->topAnchor()),
        view->bottomAnchor().constraint(into->bottomAnchor()),
        view->leadingAnchor().constraint(into->leadingAnchor()),
        view->trailingAnchor().constraint(into->trailingAnchor()),
    });
}

void configureStartAsModeratorButton(SimpleButton& button)
{
    button.backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    const auto title = foundation::localized("Start meeting as moderator", "");
    const kit::AttributedString attributed(
        title, UnderlinedButton::titleAttributes(kit::Font::requiredNamed("ProximaNova-Semibold", 14),
                                                 kit::Color::white()));
    button.textAttributed->connect(ButtonStateSet<std::optional<kit::AttributedString>>::all(attributed));
    // Uses the same localized string as the visible title, so what is read out and what is shown
    // stay equal.
    button.accessibilityLabel->connect(std::optional<std::string>(title));
}

} // namespace app::stagescreen
