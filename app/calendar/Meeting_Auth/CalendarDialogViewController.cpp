/*
 * Builds the shared calendar card in code and lets a controller cut it down to the parts it needs.
 * The constructor registers a builder under the nib name; when the builder runs, it creates the
 * views and constraints and stores them in the controller's outlets. The setters and the dialog
 * type work on those outlets, so they must come after the view has loaded. Parts are removed by
 * collapsing them to zero size and closing the gap above or beside them, which leaves the chain of
 * constraints whole.
 */
#include "app/calendar/Meeting_Auth/CalendarDialogViewController.h"

#include "app/ui/controls/CloseButton.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Layer.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

using stockdialog::required;

namespace {

// The card's metrics, in points.
struct Metrics {
    static constexpr kit::CGFloat width = 400;
    static constexpr kit::CGFloat inset = 24;
    // The vertical values add up to the card's height, as the panel has no height constraint of
    // its own. With all parts shown that is 32 + 48 + 16 + 8 + 16 + 120 + 24 + 40 + 32 = 336
    // points plus the heights of the title and the detail text.
    static constexpr kit::CGFloat iconTop = 32;
    static constexpr kit::CGFloat iconSize = 48;
    static constexpr kit::CGFloat titleTop = 16;
    static constexpr kit::CGFloat detailTop = 8;
    static constexpr kit::CGFloat pictureTop = 16;
    static constexpr kit::CGFloat pictureHeight = 120;
    static constexpr kit::CGFloat buttonsTop = 24;
    static constexpr kit::CGFloat buttonsGap = 16;
    static constexpr kit::CGFloat buttonHeight = 40;
    static constexpr kit::CGFloat buttonMinimumWidth = 120;
    static constexpr kit::CGFloat bottom = 32;
    static constexpr kit::CGFloat closeInset = 12;
    static constexpr kit::CGFloat closeSize = 20;
};

std::shared_ptr<kit::TextField> makeText(const char* face, kit::CGFloat size, const kit::Color& color)
{
    auto text = kit::TextField::wrappingLabelWithString("");
    text->setAlignment(kit::TextAlignment::center);
    text->setFont(kit::Font::requiredNamed(face, size));
    text->setTextColor(color);
    // The wrap width starts at 400 - 2 * 24 = 352 points, the same as the detail's width
    // constraint. Code that changes one must change the other, as setWidth and setDetailWidth do.
    text->setPreferredMaxLayoutWidth(Metrics::width - 2 * Metrics::inset);
    return text;
}

} // namespace

CalendarDialogViewController::CalendarDialogViewController(std::string nibName)
    : ContainerPassingViewController(std::move(nibName))
{
    // The layout goes in under NibName whatever name the caller passed to the base, and before any
    // outlet is used.
    registerNibIfNeeded();
}

CalendarDialogViewController::~CalendarDialogViewController() = default;

void CalendarDialogViewController::registerNibIfNeeded()
{
    const std::string name(NibName);
    // The registration is shared by all controllers of this layout: the first one made registers
    // it and later ones return here.
    if (kit::Nib::isRegistered(name))
        return;
    // The builder outlives this call and serves other controllers, so it captures a copy of the
    // name and not `this`; the controller to fill comes from the owner argument.
    kit::Nib::registerNib(name, [name](kit::Responder* owner) {
        auto& controller = kit::Nib::ownerAs<CalendarDialogViewController>(owner, name);
        // The dimmed dashboard behind the card; it takes the clicks that miss the card.
        auto root = std::make_shared<BackgroundFillView>();
        root->setBackgroundColor(kit::Color::black().withAlphaComponent(0.5));
        auto panel = std::make_shared<RoundedBackgroundFillView>();
        panel->setBackgroundColor(kit::Color::white());
        panel->setAccessibilityRole(kit::AccessibilityRole::group);
        panel->setAccessibilityIdentifier("Calendar Dialog");
        auto icon = std::make_shared<kit::ImageView>();
        icon->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
        icon->setImage(kit::Image::named("calendar_icon"));
        auto title = makeText("ProximaNova-Semibold", 16, Colors::fiftyShadesDarker());
        auto detail = makeText("ProximaNova-Regular", 13, Colors::fiftyShadesDarker());
        // Where the calendar is connected later: the Calendar tab of the preferences.
        auto picture = std::make_shared<kit::ImageView>();
        picture->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
        picture->setImage(kit::Image::named("calendar_preferences_tab"));
        auto row = std::make_shared<kit::View>();
        auto grey = SimpleButton::create();
        auto blue = BlueSubmitButton::create();
        auto close = SimpleButton::make<DialogCloseButton>();
        // Hidden until a controller shows it. It is pinned to the panel's corner and is no part of
        // the vertical chain, so showing it moves nothing else.
        close->setHidden(true);
        close->accessibilityLabel->connect(
            std::optional<std::string>(foundation::localized("Close", "The close button of a dialog")));

        for (const std::shared_ptr<kit::View>& view :
             std::vector<std::shared_ptr<kit::View>>{icon, title, detail, picture, row, close}) {
            // Constraints made from the autoresizing mask would conflict with the ones below. The
            // close button comes last in the list and so lies above its siblings.
            view->setTranslatesAutoresizingMaskIntoConstraints(false);
            panel->addSubview(view);
        }
        for (const std::shared_ptr<kit::View>& button : std::vector<std::shared_ptr<kit::View>>{grey, blue}) {
            button->setTranslatesAutoresizingMaskIntoConstraints(false);
            row->addSubview(button);
        }
        panel->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(panel);

        auto width = panel->widthAnchor().constraint(Metrics::width);
        auto iconTop = icon->topAnchor().constraint(panel->topAnchor(), Metrics::iconTop);
        auto iconWidth = icon->widthAnchor().constraint(Metrics::iconSize);
        auto iconHeight = icon->heightAnchor().constraint(Metrics::iconSize);
        auto titleTop = title->topAnchor().constraint(icon->bottomAnchor(), Metrics::titleTop);
        auto detailTop = detail->topAnchor().constraint(title->bottomAnchor(), Metrics::detailTop);
        auto detailWidth = detail->widthAnchor().constraint(Metrics::width - 2 * Metrics::inset);
        auto pictureTop = picture->topAnchor().constraint(detail->bottomAnchor(), Metrics::pictureTop);
        // The row hangs from the picture, the picture from the detail and the detail from the
        // title. A collapsed view must therefore stay in the panel, or everything below it would
        // lose its position.
        auto rowTop = row->topAnchor().constraint(picture->bottomAnchor(), Metrics::buttonsTop);
        auto gap = blue->leadingAnchor().constraint(grey->trailingAnchor(), Metrics::buttonsGap);
        // The sizes a layout's collapse overrides: they yield to its zero-size constraints.
        auto pictureHeight = picture->heightAnchor().constraint(Metrics::pictureHeight);
        auto rowHeight = row->heightAnchor().constraint(Metrics::buttonHeight);
        auto greyWidth = grey->widthAnchor().constraintGreaterThanOrEqual(Metrics::buttonMinimumWidth);
        auto blueWidth = blue->widthAnchor().constraintGreaterThanOrEqual(Metrics::buttonMinimumWidth);
        // Two required heights, such as 120 and 0 for the picture, could not both hold. At the
        // lower priority the layout drops the normal size without reporting a conflict.
        for (const auto& yielding : {pictureHeight, rowHeight, greyWidth, blueWidth})
            yielding->setPriority(kit::LayoutPriority::defaultHigh);
        // Activation comes after every addSubview call, because a constraint needs its two views
        // to share an ancestor. The panel is centred in the root, so a change of height grows it
        // equally up and down.
        kit::LayoutConstraint::activate({
            panel->centerXAnchor().constraint(root->centerXAnchor()),
            panel->centerYAnchor().constraint(root->centerYAnchor()),
            width,
            iconTop,
            icon->centerXAnchor().constraint(panel->centerXAnchor()),
            iconWidth,
            iconHeight,
            titleTop,
            title->leadingAnchor().constraint(panel->leadingAnchor(), Metrics::inset),
            title->trailingAnchor().constraint(panel->trailingAnchor(), -Metrics::inset),
            detailTop,
            detail->centerXAnchor().constraint(panel->centerXAnchor()),
            detailWidth,
            pictureTop,
            picture->centerXAnchor().constraint(panel->centerXAnchor()),
            pictureHeight,
            picture->widthAnchor().constraint(Metrics::width - 2 * Metrics::inset),
            rowTop,
            row->centerXAnchor().constraint(panel->centerXAnchor()),
            rowHeight,
            grey->leadingAnchor().constraint(row->leadingAnchor()),
            gap,
            blue->trailingAnchor().constraint(row->trailingAnchor()),
            grey->topAnchor().constraint(row->topAnchor()),
            grey->bottomAnchor().constraint(row->bottomAnchor()),
            blue->topAnchor().constraint(row->topAnchor()),
            blue->bottomAnchor().constraint(row->bottomAnchor()),
            greyWidth,
            blueWidth,
            panel->bottomAnchor().constraint(row->bottomAnchor(), Metrics::bottom),
            close->topAnchor().constraint(panel->topAnchor(), Metrics::closeInset),
            close->trailingAnchor().constraint(panel->trailingAnchor(), -Metrics::closeInset),
            close->widthAnchor().constraint(Metrics::closeSize),
            close->heightAnchor().constraint(Metrics::closeSize),
        });

        // The outlets must be filled before the view counts as loaded, since viewDidLoad reads the
        // dialog and the grey button. Only constraints that are adjusted later are handed over;
        // the rest stay with their views.
        controller.dialog = panel;
        controller.dialogImageView = icon;
        controller.detailedImageview = picture;
        controller.titleText = title;
        controller.detailMessage = detail;
        controller.blueSubmitButton = blue;
        controller.simpleButton = grey;
        controller.actionButtonsView = row;
        controller.closeButton = close;
        // The constraint named after the disclaimer is the gap above the detail text, and the one
        // named after the actual message is the gap above the title.
        controller.disclaimerMessageTextTopConstraint = detailTop;
        controller.actualMessageTextTopConstraint = titleTop;
        controller.detailImageviewTopConstraints = pictureTop;
        controller.actionButtonViewsTopConstraints = rowTop;
        controller.dialogViewWidthConstraints = width;
        controller.disclaimerMessageTextWidthConstraint = detailWidth;
        controller.dialogIconsTopConstraint = iconTop;
        controller.actionButtonsHorizontalSpaceConstraints = gap;
        controller.dialogImageViewWidthConstraint = iconWidth;
        controller.dialogImageViewHeightConstraint = iconHeight;
        controller.setView(root);
        return std::vector<std::shared_ptr<kit::Responder>>{root};
    });
}

void CalendarDialogViewController::viewDidLoad()
{
    ContainerPassingViewController::viewDidLoad();
    auto panel = required(dialog, "dialog");
    panel->setCornerRadius(8);
    panel->setNeedsDisplay(true);
    auto grey = required(simpleButton, "simpleButton");
    grey->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    grey->updateTextFontAndAlignment();
    grey->textColor->connect(ButtonStateSet<kit::Color>::all(Colors::fiftyShadesDarker()));
}

// Takes effect at once, so the view must be loaded. A type only hides parts and nothing here
// brings them back: no value leaves the card as it is, and a second type adds its collapses to
// those of the first.
void CalendarDialogViewController::setDialogType(std::optional<CalendarDialogType> type)
{
    _dialogType = type;
    hideViewsforDialog();
}

void CalendarDialogViewController::hideViewsforDialog()
{
    if (!_dialogType)
        return;
    // Each type hides what its name leaves out. For titleWithButtons the fixed height falls from
    // 336 to 336 - (16 + 120) - 8 = 192 points; titleOnly also loses the row's 24 + 40 and ends at
    // 128, both plus the title.
    switch (*_dialogType) {
    case CalendarDialogType::titleWithDetailTextAndButtons:
        hideDetailedImageView();
        break;
    // The one type that keeps the picture; it then follows the title at the picture's own 16
    // points.
    case CalendarDialogType::titleWithImageAndButtons:
        hideDisclaimerMessageText();
        break;
    case CalendarDialogType::titleWithButtons:
        hideDetailedImageView();
        hideDisclaimerMessageText();
        break;
    case CalendarDialogType::titleWithDetailText:
        hideActionButtonsOnDialog();
        hideDetailedImageView();
        break;
    case CalendarDialogType::titleOnly:
        hideActionButtonsOnDialog();
        hideDetailedImageView();
        hideDisclaimerMessageText();
        break;
    case CalendarDialogType::titleWithDetailTextAndSingleSubmitButton:
        hideDetailedImageView();
        hideGreySubmitButton();
        break;
    }
}

void CalendarDialogViewController::hideDetailedImageView()
{
    auto collapse = zeroHeightConstraint(required(detailedImageview, "detailedImageview"));
    // The picture's own height gives way to the collapse.
    collapse->setActive(true);
    // The zero height removes the picture but not the gap above it, which would remain as 16 empty
    // points.
    required(detailImageviewTopConstraints, "detailImageviewTopConstraints")->setConstant(0);
    _collapses.push_back(collapse);
}

// The text stays in the view, so setDetail may still be called, but it has no height to show in.
void CalendarDialogViewController::hideDisclaimerMessageText()
{
    auto collapse = zeroHeightConstraint(required(detailMessage, "detailMessage"));
    collapse->setActive(true);
    required(disclaimerMessageTextTopConstraint, "disclaimerMessageTextTopConstraint")->setConstant(0);
    _collapses.push_back(collapse);
}

// Both buttons are pinned to the row's top and bottom, so they shrink with it. The panel's bottom
// margin of 32 points is measured from the row and remains.
void CalendarDialogViewController::hideActionButtonsOnDialog()
{
    auto collapse = zeroHeightConstraint(required(actionButtonsView, "actionButtonsView"));
    collapse->setActive(true);
    required(actionButtonViewsTopConstraints, "actionButtonViewsTopConstraints")->setConstant(0);
    _collapses.push_back(collapse);
}

// The row runs from the grey button's leading edge to the blue one's trailing edge. With the grey
// width and the gap at zero it is just as wide as the blue button, which therefore sits in the
// centre. At minimum widths the row goes from 120 + 16 + 120 = 256 points to 120.
void CalendarDialogViewController::hideGreySubmitButton()
{
    auto collapse = zeroWidthConstraint(required(simpleButton, "simpleButton"));
    collapse->setActive(true);
    required(actionButtonsHorizontalSpaceConstraints, "actionButtonsHorizontalSpaceConstraints")
        ->setConstant(0);
    _collapses.push_back(collapse);
}

void CalendarDialogViewController::makeIconDisc(const std::optional<kit::Color>& color)
{
    auto icon = required(dialogImageView, "dialogImageView");
    // Must come first: without it the view may have no layer to colour or round.
    icon->setWantsLayer(true);
    if (color)
        icon->layer()->setBackgroundColor(*color);
    // Half the height gives a disc, 48 / 2 = 24, as long as width and height are equal. It is read
    // from the constraint because the frame may not be laid out yet, so a changed icon size must
    // be set before this call.
    icon->layer()->setCornerRadius(
        required(dialogImageViewHeightConstraint, "dialogImageViewHeightConstraint")->constant() / 2);
}

void CalendarDialogViewController::setButtonTitles(std::string_view blueEnglish, std::string_view greyEnglish,
                                                   std::string_view blueIdentifier,
                                                   std::string_view blueComment)
{
    auto blue = required(blueSubmitButton, "blueSubmitButton");
    blue->text->connect(std::optional<std::string>(stockdialog::buttonTitle(blueEnglish, blueComment)));
    // An empty identifier leaves the blue button's current one in place. The grey button has no
    // such choice and takes its localized title as its identifier.
    if (!blueIdentifier.empty())
        blue->setAccessibilityIdentifier(foundation::localized(blueIdentifier, ""));
    auto grey = required(simpleButton, "simpleButton");
    grey->text->connect(std::optional<std::string>(foundation::localized(greyEnglish, "")));
    grey->setAccessibilityIdentifier(foundation::localized(greyEnglish, ""));
}

void CalendarDialogViewController::setTitle(std::string text)
{
    auto title = required(titleText, "titleText");
    // The identifier has to be set first, because the next line moves the text away.
    title->setAccessibilityIdentifier(text);
    title->setStringValue(std::move(text));
}

void CalendarDialogViewController::setDetail(std::string text)
{
    required(detailMessage, "detailMessage")->setStringValue(std::move(text));
}

// Adjusts the panel, the title's wrapping and the detail together: a width of 500 gives 500 - 2 *
// 24 = 452 for both texts. The title's frame follows the panel through its edge constraints, so
// only its wrap width is set. This overwrites an earlier setDetailWidth, so a special detail width
// must be set afterwards.
void CalendarDialogViewController::setWidth(kit::CGFloat width)
{
    required(dialogViewWidthConstraints, "dialogViewWidthConstraints")->setConstant(width);
    required(titleText, "titleText")->setPreferredMaxLayoutWidth(width - 2 * Metrics::inset);
    setDetailWidth(width - 2 * Metrics::inset);
}

// The detail is centred in the panel, so a narrower width leaves equal margins on both sides.
void CalendarDialogViewController::setDetailWidth(kit::CGFloat width)
{
    required(disclaimerMessageTextWidthConstraint, "disclaimerMessageTextWidthConstraint")
        ->setConstant(width);
    // The text wraps where its frame ends, so no line runs past it.
    required(detailMessage, "detailMessage")->setPreferredMaxLayoutWidth(width);
}

} // namespace app
