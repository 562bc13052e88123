/*
 * Builds the notice's views in code and connects them to a view model that supplies the icon, the
 * text and the click handling. `loadView` creates and lays out the views, then `viewDidLoad`
 * styles the buttons, sets their actions and binds the icon and label, so it relies on `loadView`
 * having run. The model exists from construction when a container was passed, otherwise only from
 * `viewDidLoad`. Clicks on the buttons and on the underlay are all forwarded to the model; nothing
 * here closes the dialog.
 */
#include "app/callcontrols/Mute/EnterpriseAudioPreferenceAppliedViewController.h"

#include "app/callcontrols/Mute/EnterpriseAudioPreferenceAppliedViewModel.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// Sizes shared by the constraints and the labels' wrapping width; changing `width` or `margin`
// moves both together.
struct Metrics {
    static constexpr kit::CGFloat width = 420;
    static constexpr kit::CGFloat margin = 28;
    static constexpr kit::CGFloat iconSize = 32;
    static constexpr kit::CGFloat buttonHeight = 44;
};

std::string upperCased(const std::string& text)
{
    return foundation::Text::uppercased(text);
}

} // namespace

void EnterpriseAudioPreferenceAppliedViewController::registerStoryboard()
{
    // The one name serves as the storyboard's name and as that of its single scene, so a lookup by
    // `Storyboard` finds both.
    const std::string name(Storyboard);
    // Makes repeated calls harmless and leaves a storyboard already registered under this name in
    // place.
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           // Made without a container, so the model waits until `viewDidLoad`;
                           // that leaves the presenter time to set its own container first.
                           return std::make_shared<EnterpriseAudioPreferenceAppliedViewController>();
                       }}}});
}

EnterpriseAudioPreferenceAppliedViewController::EnterpriseAudioPreferenceAppliedViewController(
    std::shared_ptr<basecore::Container> container)
{
    // A given container is also stored on the controller, and the model built here is kept, so
    // `viewDidLoad` does not consult `container()` again.
    if (container) {
        setContainer(container);
        _model = std::make_shared<EnterpriseAudioPreferenceAppliedViewModel>(container);
    }
    static const bool reflected = foundation::reflectClass(
        "EnterpriseAudioPreferenceAppliedViewController",
        foundation::StoredProperties<EnterpriseAudioPreferenceAppliedViewController>().add(
            "model", &EnterpriseAudioPreferenceAppliedViewController::_model));
    (void)reflected;
}

EnterpriseAudioPreferenceAppliedViewController::~EnterpriseAudioPreferenceAppliedViewController() = default;

// Builds the view tree without consulting the model, which may not exist yet. The icon has no
// image and the label is empty until `viewDidLoad` binds them.
void EnterpriseAudioPreferenceAppliedViewController::loadView()
{
    auto root = std::make_shared<BackgroundFillView>();
    root->setBackgroundColor(kit::Color::white());
    auto title = kit::TextField::wrappingLabelWithString(
        foundation::localized("Your organization has set your audio preference"));
    title->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 18));
    title->setTextColor(Colors::darkGrey());
    // Wrapping needs a width to compute the label's height: 420 - 2 * 28 = 364 points, the same
    // width the leading and trailing constraints leave it.
    title->setPreferredMaxLayoutWidth(Metrics::width - 2 * Metrics::margin);
    auto explanation = kit::TextField::wrappingLabelWithString(
        foundation::localized("Meetings now connect your audio with:"));
    explanation->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 14));
    explanation->setTextColor(Colors::darkGrey());
    explanation->setPreferredMaxLayoutWidth(Metrics::width - 2 * Metrics::margin);
    _icon = std::make_shared<kit::ImageView>();
    _text = kit::TextField::labelWithString(std::string());
    _text->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 15));
    _text->setTextColor(Colors::darkGrey());
    // An identifier for finding the label whatever text it shows; it is not localized and should
    // stay stable.
    _text->setAccessibilityIdentifier("Applied Audio Preference");
    _changePreferencesButton = SimpleButton::create();
    _gotItButton = SimpleButton::create();
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             title, explanation, _icon, _text, _changePreferencesButton, _gotItButton}) {
        // Otherwise each view's autoresizing mask would add constraints of its own that conflict
        // with those below.
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        // Every view must be under `root` before the constraints are activated, since a constraint
        // between views needs a common ancestor.
        root->addSubview(view);
    }
    // Only the width is fixed; the height follows from the unbroken chain from the title's top to
    // the button's bottom. Gaps, icon and button add up to 28 + 12 + 16 + 32 + 28 + 44 + 28 = 188
    // points, plus the heights of the two wrapping labels. Dropping a link of that chain leaves
    // the height undetermined. Trailing and bottom constants are negative because they point
    // inwards.
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(Metrics::width),
        title->topAnchor().constraint(root->topAnchor(), Metrics::margin),
        title->leadingAnchor().constraint(root->leadingAnchor(), Metrics::margin),
        title->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::margin),
        explanation->topAnchor().constraint(title->bottomAnchor(), 12),
        explanation->leadingAnchor().constraint(title->leadingAnchor()),
        explanation->trailingAnchor().constraint(title->trailingAnchor()),
        _icon->topAnchor().constraint(explanation->bottomAnchor(), 16),
        _icon->leadingAnchor().constraint(title->leadingAnchor()),
        _icon->widthAnchor().constraint(Metrics::iconSize),
        _icon->heightAnchor().constraint(Metrics::iconSize),
        _text->centerYAnchor().constraint(_icon->centerYAnchor()),
        _text->leadingAnchor().constraint(_icon->trailingAnchor(), 12),
        _gotItButton->topAnchor().constraint(_icon->bottomAnchor(), 28),
        _gotItButton->trailingAnchor().constraint(title->trailingAnchor()),
        _gotItButton->heightAnchor().constraint(Metrics::buttonHeight),
        _gotItButton->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::margin),
        _changePreferencesButton->trailingAnchor().constraint(_gotItButton->leadingAnchor(), -12),
        _changePreferencesButton->centerYAnchor().constraint(_gotItButton->centerYAnchor()),
        _changePreferencesButton->heightAnchor().constraint(Metrics::buttonHeight),
    });
    setView(root);
}

void EnterpriseAudioPreferenceAppliedViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // Left until now so that a container set after construction is still used; the application's
    // container is the last resort.
    if (!_model)
        _model = std::make_shared<EnterpriseAudioPreferenceAppliedViewModel>(container() ? container()
                                                                                         : appContainer());
    // `button` is a reference to the controller's member, so a `Style` must not outlive the
    // controller; here the values last only for the loop.
    struct Style {
        const std::shared_ptr<SimpleButton>& button;
        std::string text;
        int paddingX;
        kit::Color textColor;
        std::optional<kit::Color> background;
    };
    for (const Style& style : {Style{_changePreferencesButton, foundation::localized("Change preferences"),
                                     24, Colors::darkGrey(), kit::Color::white()},
                               Style{_gotItButton, foundation::localized("Got it!"), 44, kit::Color::white(),
                                     Colors::highlightPink()}}) {
        style.button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 16));
        // Upper-cased after translation, so the localization keys keep their normal spelling: "Got
        // it!" is looked up as such and its translation shown in capitals.
        style.button->text->connect(std::optional<std::string>(upperCased(style.text)));
        style.button->textLeadingPadding = 0;
        style.button->paddingX = style.paddingX;
        style.button->textColor->connect(ButtonStateSet<kit::Color>::all(style.textColor));
        style.button->backgroundColor->connect(
            ButtonStateSet<std::optional<kit::Color>>::all(style.background));
        // Comes last, once the font, text and paddings it works from are set.
        style.button->updateTextFontAndAlignment();
    }
    // The actions hold the model weakly, so a button that outlives this controller neither keeps
    // the model alive nor calls a destroyed one.
    std::weak_ptr<EnterpriseAudioPreferenceAppliedViewModel> weakModel = _model;
    _changePreferencesButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->changePreferencesClicked();
    });
    _gotItButton->setAction([weakModel](kit::Control&) {
        if (auto model = weakModel.lock())
            model->gotItClicked();
    });
    // Needs the views from `loadView` and the model from above. `_updater` is declared after the
    // views, so it is destroyed before the controller lets go of them.
    _updater.bind(_icon, &kit::ImageView::setImage, _model->connectionIcon());
    _updater.bind(_text, &kit::TextField::setStringValue, _model->connectionText());
}

// Without a container at construction there is no model until `viewDidLoad`; a click before that
// does nothing.
void EnterpriseAudioPreferenceAppliedViewController::underlayClicked()
{
    if (_model)
        _model->dialogUnderlayClicked();
}

} // namespace app
