/*
 * Builds the vertical strip of four tab buttons and binds it to a view model. Loading the view
 * only creates and stacks the buttons; once the container is set, the view model is made and a
 * single table gives each button its look, label, shortcut and click action. Clicks go to the
 * model's switchToTab, and the outcome comes back through the connected state properties, so a
 * click handler never changes a button's look itself. Pointer entry and exit over the strip set
 * and clear the model's hover flag.
 */
#include "app/sidepanel/Panel/SidePanelControlViewController.h"

#include "app/sidepanel/Panel/SidePanelControlViewModel.h"
#include "app/sidepanel/Roster/SidePanelControlButton.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/drawing/Shadow.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/TrackingArea.h"
#include "platform/kit/layout/LayoutConstraint.h"

namespace app {

namespace {

constexpr kit::CGFloat kButtonHeight = 58;

// By the rules of the user's language, after localisation.
std::string upperCased(const std::string& text)
{
    // Looks the locale up on each call. Under Turkish rules, for example, a small i becomes a
    // dotted capital İ, which a plain ASCII conversion would miss.
    return foundation::Text::uppercased(text, foundation::Locale::current().identifier());
}

} // namespace

void SidePanelControlViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    // Makes repeated calls harmless: the first registration stays in place.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<SidePanelControlViewController>();
                       }}}});
}

SidePanelControlViewController::SidePanelControlViewController() = default;
SidePanelControlViewController::~SidePanelControlViewController() = default;

bool SidePanelControlViewController::insideHoverBand(const kit::Rect& contentFrame, kit::Point point)
{
    // Only the height shrinks. In a content frame at the origin and 600 high, y = 10 and y = 590
    // fall outside the band, while y = 300 is inside.
    return contentFrame.insetBy(0, kEdgeInset).contains(point);
}

void SidePanelControlViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, 4 * kButtonHeight}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityLabel(foundation::localized("Side panel tabs", "The side panel's tab bar"));
    _people = SidePanelControlButton::create();
    _chat = SidePanelControlButton::create();
    _apps = SidePanelControlButton::create();
    _settings = SidePanelControlButton::create();
    // Null only for the first button, which hangs from the root's top; each later button hangs
    // from the one before it.
    std::shared_ptr<kit::View> above;
    for (const std::shared_ptr<kit::View>& button :
         std::vector<std::shared_ptr<kit::View>>{_people, _chat, _apps, _settings}) {
        // Otherwise the autoresizing mask would add constraints that conflict with the ones below.
        button->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(button);
        kit::LayoutConstraint::activate({
            button->leadingAnchor().constraint(root->leadingAnchor()),
            button->trailingAnchor().constraint(root->trailingAnchor()),
            button->heightAnchor().constraint(kButtonHeight),
            button->topAnchor().constraint(above ? above->bottomAnchor() : root->topAnchor()),
        });
        above = button;
    }
    // After the loop `above` is the settings button. Tying it to the root's bottom closes the
    // chain and fixes the root's height at 4 × 58 = 232, matching its starting frame.
    above->bottomAnchor().constraint(root->bottomAnchor())->setActive(true);
    setView(root);
}

// Needs the buttons made by loadView, and a container from which the view model can resolve its
// services.
void SidePanelControlViewController::containerSetAndViewDidLoad()
{
    _model = std::make_shared<SidePanelControlViewModel>(container());
    view()->setShadow(kit::Shadow());

    struct Wiring {
        std::shared_ptr<SidePanelControlButton> button;
        SidePanelControlViewModel::State state;
        // Refers to the model's own image group, so a row must not outlive `_model`.
        const SidePanelControlImageGroup& icons;
        std::string label;
        SidePanelControlViewModel::Badge badge;
        std::string key;
        int tag;
        SidePanelTab tab;
    };
    // Rows follow the stacking order but the tags do not: apps has 8 and settings 7. Settings
    // passes a null badge, which the loop skips.
    const Wiring wirings[] = {
        {_people, _model->peopleState(), _model->peopleIcons, foundation::localized("People", ""),
         _model->peopleBadgeValue(), "p", 5, SidePanelTab::people},
        {_chat, _model->chatState(), _model->chatIcons, foundation::localized("Chat", ""),
         _model->chatBadgeValue(), "c", 6, SidePanelTab::chat},
        {_apps, _model->appsState(), _model->appsIcons, foundation::localized("Apps", ""),
         _model->appsBadgeValue(), "a", 8, SidePanelTab::apps},
        {_settings, _model->settingsState(), _model->settingsIcons, foundation::localized("Settings", ""),
         nullptr, ",", 7, SidePanelTab::settings},
    };
    // The actions hold the model weakly, so a button does not keep it alive and a click after it
    // is gone does nothing.
    std::weak_ptr<SidePanelControlViewModel> weakModel = _model;
    for (const auto& wiring : wirings) {
        auto& button = *wiring.button;
        button.displayState->connect(wiring.state);
        button.configureIcons(wiring.icons);
        button.configureLabel(upperCased(wiring.label));
        // Uses the localised label before upper-casing, so the identifier varies with the user's
        // language.
        button.setAccessibilityIdentifier(wiring.label);
        if (wiring.badge)
            button.badgeValue->connect(wiring.badge);
        button.setKeyEquivalent(wiring.key);
        button.setKeyEquivalentModifierMask(0);
        button.setTag(wiring.tag);
        // Copies the tab, because the table of rows is gone by the time anyone clicks.
        button.setAction([weakModel, tab = wiring.tab](kit::Control&) {
            if (auto model = weakModel.lock())
                model->switchToTab(tab);
        });
    }
    _people->configureBadge(normalColor(229, 232, 236, 1), Colors::fiftyShadesDarker(), Colors::paradise(),
                            kit::Color::white());
    _chat->configureBadge(Colors::watermelon(), kit::Color::white());
    _apps->configureBadge(Colors::watermelon(), kit::Color::white());
    _chat->enabledProperty->connect(_model->chatEnabled());
    _chat->tooltipText->connect(_model->chatToolTip());
    _apps->enabledProperty->connect(_model->appsEnabled());

    // trackingInVisibleRect keeps the area on the visible part of the view as it resizes, so the
    // bounds passed here need no later update.
    view()->addTrackingArea(kit::TrackingArea::make(
        view()->bounds(),
        kit::trackingMouseEnteredAndExited | kit::trackingActiveInKeyWindow | kit::trackingInVisibleRect,
        shared_from_this()));
}

void SidePanelControlViewController::mouseEntered(const kit::Event& event)
{
    ContainerPassingViewController::mouseEntered(event);
    auto* window = view()->window();
    if (!window || !window->contentView() || !_model)
        return;
    const auto& content = window->contentView();
    // The event's location is in window coordinates, which the null source view stands for.
    const auto point = content->convertPointFrom(event.locationInWindow(), nullptr);
    // An entry through the top or bottom margin leaves the hover flag unset.
    if (insideHoverBand(content->frame(), point))
        _model->mouseEntered();
}

void SidePanelControlViewController::mouseExited(const kit::Event& event)
{
    // Clears the flag wherever the pointer leaves, with no band check, so a hover that began
    // inside the band cannot stay set after an exit near the edge.
    ContainerPassingViewController::mouseExited(event);
    if (_model)
        _model->mouseExited();
}

} // namespace app
