/*
 * Builds the Outlook permission card in code rather than from a file, then fills in its texts and
 * wires its two buttons. The constructor registers a builder under `NibName`; when that nib is
 * loaded, the builder lays out the panel and sets the controller's outlets, and `viewDidLoad`
 * relies on those outlets being set. Both button handlers pass the click on to the model and leave
 * the controller's own state alone.
 */
#include "app/calendar/Meeting_Auth/OutlookPermissionDialogViewController.h"

#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/ImageEmbeddedString.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"

namespace app {

using stockdialog::required;

namespace {

// The card's metrics, in points.
struct Metrics {
    // The card has a fixed width and no fixed height. The vertical gaps, the button and the bottom
    // margin add up to 36 + 20 + 4 + 14 + 24 + 40 + 32 = 170 points, and the heights of the four
    // texts come on top.
    static constexpr kit::CGFloat width = 420;
    static constexpr kit::CGFloat inset = 32;
    static constexpr kit::CGFloat titleTop = 36;
    static constexpr kit::CGFloat stepsTop = 20;
    static constexpr kit::CGFloat detailTop = 4;
    static constexpr kit::CGFloat stepGap = 14;
    static constexpr kit::CGFloat buttonTop = 24;
    static constexpr kit::CGFloat buttonHeight = 40;
    static constexpr kit::CGFloat buttonMinimumWidth = 200;
    static constexpr kit::CGFloat bottom = 32;
    static constexpr kit::CGFloat closeInset = 12;
    static constexpr kit::CGFloat closeSize = 20;
};

// Makes an empty wrapping label; `viewDidLoad` supplies the words later. The face must exist,
// since the font is looked up by `requiredNamed`.
std::shared_ptr<kit::TextField> makeText(const char* face, kit::CGFloat size, kit::TextAlignment alignment)
{
    auto text = kit::TextField::wrappingLabelWithString("");
    text->setAlignment(alignment);
    text->setFont(kit::Font::requiredNamed(face, size));
    text->setTextColor(Colors::fiftyShadesDarker());
    // Lines wrap at 420 - 2 * 32 = 356 points, the same width the leading and trailing constraints
    // give the label. If the two differed, the label would work out its height for another width
    // than it gets.
    text->setPreferredMaxLayoutWidth(Metrics::width - 2 * Metrics::inset);
    text->setTranslatesAutoresizingMaskIntoConstraints(false);
    return text;
}

} // namespace

// Without a model the controller makes its own, so `_model` is not null after construction. The
// nib registered here is the one called `NibName`, whatever `nibName` was passed.
OutlookPermissionDialogViewController::OutlookPermissionDialogViewController(
    std::string nibName, std::shared_ptr<OutlookPermissionDialogViewModel> model)
    : ContainerPassingViewController(std::move(nibName))
    , _model(model ? std::move(model) : std::make_shared<OutlookPermissionDialogViewModel>())
{
    registerNibIfNeeded();
    // The initializer of a function-local static runs once, so the class is described on the first
    // construction and later ones skip it. The cast to void keeps the unused variable from raising
    // a warning.
    static const bool reflected =
        foundation::reflectClass("OutlookPermissionDialogViewController",
                                 foundation::StoredProperties<OutlookPermissionDialogViewController>().add(
                                     "model", &OutlookPermissionDialogViewController::_model));
    (void)reflected;
}

OutlookPermissionDialogViewController::~OutlookPermissionDialogViewController() = default;

void OutlookPermissionDialogViewController::registerNibIfNeeded()
{
    const std::string name(NibName);
    // Each new controller comes through here, and from the second one on the name is already
    // taken.
    if (kit::Nib::isRegistered(name))
        return;
    // The closure holds its own copy of `name`, because it is kept after this function has
    // returned. The controller being loaded arrives as `owner`, so one registration serves every
    // instance.
    kit::Nib::registerNib(name, [name](kit::Responder* owner) {
        auto& controller = kit::Nib::ownerAs<OutlookPermissionDialogViewController>(owner, name);
        auto panel = std::make_shared<RoundedBackgroundFillView>();
        panel->setBackgroundColor(kit::Color::white());
        panel->setCornerRadius(8);
        panel->setAccessibilityRole(kit::AccessibilityRole::group);
        panel->setAccessibilityIdentifier("Outlook Permission Dialog");
        auto title = makeText("ProximaNova-Semibold", 16, kit::TextAlignment::center);
        auto step1 = makeText("ProximaNova-Regular", 13, kit::TextAlignment::left);
        auto step1Detail = makeText("ProximaNova-Bold", 13, kit::TextAlignment::left);
        auto step2 = makeText("ProximaNova-Regular", 13, kit::TextAlignment::left);
        auto open = BlueSubmitButton::create();
        open->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto close = SimpleButton::make<DialogCloseButton>();
        close->setTranslatesAutoresizingMaskIntoConstraints(false);
        close->accessibilityLabel->connect(
            std::optional<std::string>(foundation::localized("Close", "The close button of a dialog")));
        // The items are of different view types, so the list names the common pointer type; a bare
        // braced list could not deduce one.
        for (const std::shared_ptr<kit::View>& view :
             std::vector<std::shared_ptr<kit::View>>{title, step1, step1Detail, step2, open, close})
            panel->addSubview(view);

        // One chain runs from the panel's top through title, steps and button to the panel's
        // bottom, so a longer translation makes the card taller instead of overlapping. The button
        // is centred and may grow past 200 points for a long title. The trailing constants are
        // negative because they point inwards from the panel's right edge.
        std::vector<std::shared_ptr<kit::LayoutConstraint>> constraints{
            panel->widthAnchor().constraint(Metrics::width),
            title->topAnchor().constraint(panel->topAnchor(), Metrics::titleTop),
            step1->topAnchor().constraint(title->bottomAnchor(), Metrics::stepsTop),
            step1Detail->topAnchor().constraint(step1->bottomAnchor(), Metrics::detailTop),
            step2->topAnchor().constraint(step1Detail->bottomAnchor(), Metrics::stepGap),
            open->topAnchor().constraint(step2->bottomAnchor(), Metrics::buttonTop),
            open->centerXAnchor().constraint(panel->centerXAnchor()),
            open->heightAnchor().constraint(Metrics::buttonHeight),
            open->widthAnchor().constraintGreaterThanOrEqual(Metrics::buttonMinimumWidth),
            panel->bottomAnchor().constraint(open->bottomAnchor(), Metrics::bottom),
            close->topAnchor().constraint(panel->topAnchor(), Metrics::closeInset),
            close->trailingAnchor().constraint(panel->trailingAnchor(), -Metrics::closeInset),
            close->widthAnchor().constraint(Metrics::closeSize),
            close->heightAnchor().constraint(Metrics::closeSize),
        };
        // Left and right insets for the texts. These four share one type, so a plain braced list
        // is enough.
        for (const auto& text : {title, step1, step1Detail, step2}) {
            constraints.push_back(text->leadingAnchor().constraint(panel->leadingAnchor(), Metrics::inset));
            constraints.push_back(
                text->trailingAnchor().constraint(panel->trailingAnchor(), -Metrics::inset));
        }
        kit::LayoutConstraint::activate(constraints);

        // The outlets are weak and the locals end with this closure, so the views live on through
        // the panel that they were added to, and the panel through `setView` and the returned
        // list. An outlet added to the header needs its line here too.
        controller.dialog = panel;
        controller.titleText = title;
        controller.step1Text = step1;
        controller.step1Detail = step1Detail;
        controller.step2Text = step2;
        controller.openSystemPreferencesButton = open;
        controller.closeButton = close;
        controller.setView(panel);
        return std::vector<std::shared_ptr<kit::Responder>>{panel};
    });
}

// Runs after the nib has set the outlets. Each one is fetched through `required` together with its
// own name.
void OutlookPermissionDialogViewController::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    required(titleText, "titleText")
        ->setStringValue(foundation::localized("Allow Corvana to control Outlook", ""));
    // Kept in a local because the label's own font is handed to the image text, so the words match
    // the face the nib gave it. The text has one `{{ }}` marker and the list one image; a
    // translation has to keep the marker.
    auto step1 = required(step1Text, "step1Text");
    step1->setAttributedStringValue(kit::AttributedString(makeImageEmbeddedString(
        ImageEmbeddedStringConfig(
            foundation::localized("1. In preferences, check the box {{checkmark image}} next to Corvana",
                                  "Instructions to grant Outlook permissions, step 1 - please leave the "
                                  "characters '{{' '}}' alone"),
            {kit::Image::named("permission_checkmark")}),
        step1->font())));
    required(step1Detail, "step1Detail")
        ->setStringValue(
            foundation::localized("System Preferences > Security & Privacy > Privacy > Automation",
                                  "Instructions to grant Outlook permissions, step 1 - these "
                                  "strings must match the macOS System Preferences"));
    required(step2Text, "step2Text")
        ->setStringValue(
            foundation::localized("2. Come back to Corvana: your Outlook meetings are imported.",
                                  "Second step of the coaching for the permission to control Outlook"));

    // The handlers hold the model weakly, so a button does not prolong its life. A click that
    // comes after the model is gone does nothing.
    std::weak_ptr<OutlookPermissionDialogViewModel> weak = _model;
    auto open = required(openSystemPreferencesButton, "openSystemPreferencesButton");
    open->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 13));
    open->paddingX = 16;
    open->updateTextFontAndAlignment();
    open->text->connect(std::optional<std::string>(stockdialog::buttonTitle("Open System Preferences")));
    open->setAccessibilityIdentifier(foundation::localized("Open System Preferences", ""));
    open->setAction([weak](kit::Control&) {
        if (auto model = weak.lock())
            model->openSystemPreferences();
    });
    // Closing is left to the model; nothing here takes the card off the screen.
    required(closeButton, "closeButton")->setAction([weak](kit::Control&) {
        if (auto model = weak.lock())
            model->close();
    });
}

} // namespace app
