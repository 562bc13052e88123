/*
 * Draws the coaching card and keeps its step area in line with the window around it. loadView
 * builds bare views and constraints with no model, containerSetAndViewDidLoad creates the model
 * from the container and fills those views, and viewDidLayout starts following the window once
 * there is one. makeSteps turns the model's entries into rows through makeStep, so it can run only
 * after the model exists. The constraints kept as fields let later code resize the card: the step
 * area through windowResized, the option button and the restart hint through the model's flags.
 */
#include "app/devices/MediaPermissionDialogViewController.h"

#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/StockDialogSupport.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Fatal.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/views/StackView.h"

#include <algorithm>

namespace app {

namespace {

namespace Metrics {
constexpr kit::CGFloat cardWidth = 520;
constexpr kit::CGFloat inset = 32;
// Two steps fill 2 * 92 = 184 points, the height loadView gives the step area, and four fill 368,
// just within the model's maximum of 370. A change here has to be matched in those numbers.
constexpr kit::CGFloat stepHeight = 92;
constexpr kit::CGFloat stepImageWidth = 140;
constexpr kit::CGFloat optionButtonWidth = 190;
constexpr kit::CGFloat restartHintHeight = 45;
} // namespace Metrics

// Steps read from the top.
class FlippedView final : public kit::View {
public:
    using kit::View::View;
    // With y growing downwards the document's origin is its top edge, so the scroll area opens on
    // the first step and not on the last.
    bool isFlipped() const override { return true; }
};

kit::Color textColor()
{
    return Colors::darkKnight();
}

// Puts the picture on the left and the title above the detail on its right. The row fixes its
// height but not its width, which makeSteps adds once the rows are in their stack.
std::shared_ptr<kit::View> makeStep(const PermissionDialogEntry& entry)
{
    auto row = std::make_shared<kit::View>();
    auto image = std::make_shared<kit::ImageView>();
    image->setImage(entry.image());
    image->setImageScaling(kit::ImageScaling::scaleProportionallyDown);
    auto title = kit::TextField::wrappingLabelWithString("");
    title->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    title->setTextColor(textColor());
    title->setAttributedStringValue(entry.title());
    auto detail = kit::TextField::wrappingLabelWithString(entry.detailedText().value_or(""));
    detail->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    detail->setTextColor(Colors::darkKnight().withAlphaComponent(0.6));
    for (const std::shared_ptr<kit::View>& view :
         std::initializer_list<std::shared_ptr<kit::View>>{image, title, detail}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        row->addSubview(view);
    }
    // 520 - 64 - 140 - 16 - 16 = 284 points. The first 16 is the gap after the picture; the text
    // then runs from 156 to 440 in the 456-point step area, and the second 16 stays free at the
    // right edge.
    const kit::CGFloat textWidth =
        Metrics::cardWidth - 2 * Metrics::inset - Metrics::stepImageWidth - 16 - 16;
    title->setPreferredMaxLayoutWidth(textWidth);
    detail->setPreferredMaxLayoutWidth(textWidth);
    kit::LayoutConstraint::activate({
        image->leadingAnchor().constraint(row->leadingAnchor()),
        image->topAnchor().constraint(row->topAnchor(), 6),
        image->widthAnchor().constraint(Metrics::stepImageWidth),
        image->heightAnchor().constraint(Metrics::stepHeight - 12),
        title->leadingAnchor().constraint(image->trailingAnchor(), 16),
        title->widthAnchor().constraint(textWidth),
        title->topAnchor().constraint(row->topAnchor(), 22),
        detail->leadingAnchor().constraint(title->leadingAnchor()),
        detail->widthAnchor().constraint(textWidth),
        detail->topAnchor().constraint(title->bottomAnchor(), 6),
        row->heightAnchor().constraint(Metrics::stepHeight),
    });
    return row;
}

} // namespace

void MediaPermissionDialogViewController::loadView()
{
    static const bool reflected =
        foundation::reflectClass("MediaPermissionDialogViewController",
                                 foundation::StoredProperties<MediaPermissionDialogViewController>().add(
                                     "model", &MediaPermissionDialogViewController::_model));
    (void)reflected;
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {Metrics::cardWidth, 420}});
    root->setWantsLayer(true);
    root->layer()->setBackgroundColor(kit::Color::white());
    root->layer()->setCornerRadius(8);
    coachingTitle = kit::TextField::wrappingLabelWithString("");
    coachingTitle->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 18));
    coachingTitle->setTextColor(textColor());
    coachingTitle->setAlignment(kit::TextAlignment::center);
    // 432 points, centred, leaves 44 on each side. The close button reaches 36 in from the right
    // edge, so a long title wraps before it gets there.
    coachingTitle->setPreferredMaxLayoutWidth(Metrics::cardWidth - 2 * Metrics::inset - 24);
    closeButton = SimpleButton::create(kit::Rect{{0, 0}, {24, 24}});
    collectionScrollView = std::make_shared<kit::ScrollView>();
    openPreferenceButton = BlueSubmitButton::create();
    optionsForMediaType = GreySubmitButton::create();
    restartLabelText = HypertextLabel::create();
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             coachingTitle, closeButton, collectionScrollView, openPreferenceButton, optionsForMediaType,
             restartLabelText}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    // This height and the two sizes below are kept as fields because their constants change after
    // loading. The hint starts at height 0, which keeps it in the layout chain without taking
    // space.
    collectionViewHeight = collectionScrollView->heightAnchor().constraint(184);
    mediaTypeOptionsButtonWidthConstraint =
        optionsForMediaType->widthAnchor().constraint(Metrics::optionButtonWidth);
    restartViewHeightConstraint = restartLabelText->heightAnchor().constraint(0);
    // From top to bottom the card measures 32 + title + 20 + 184 + 24 + 40 + 8 + 0 + 24, that is
    // 332 plus the title, so a change to the step area or the hint changes the card by the same
    // amount. Across, the preference button takes what the option button leaves: 520 - 64 - 12 -
    // 190 = 254 points.
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(Metrics::cardWidth),
        closeButton->topAnchor().constraint(root->topAnchor(), 12),
        closeButton->trailingAnchor().constraint(root->trailingAnchor(), -12),
        closeButton->widthAnchor().constraint(24),
        closeButton->heightAnchor().constraint(24),
        coachingTitle->topAnchor().constraint(root->topAnchor(), 32),
        coachingTitle->centerXAnchor().constraint(root->centerXAnchor()),
        coachingTitle->widthAnchor().constraint(Metrics::cardWidth - 2 * Metrics::inset - 24),
        collectionScrollView->topAnchor().constraint(coachingTitle->bottomAnchor(), 20),
        collectionScrollView->leadingAnchor().constraint(root->leadingAnchor(), Metrics::inset),
        collectionScrollView->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::inset),
        collectionViewHeight,
        openPreferenceButton->topAnchor().constraint(collectionScrollView->bottomAnchor(), 24),
        openPreferenceButton->heightAnchor().constraint(40),
        openPreferenceButton->widthAnchor().constraintGreaterThanOrEqual(200),
        optionsForMediaType->topAnchor().constraint(openPreferenceButton->topAnchor()),
        optionsForMediaType->heightAnchor().constraint(40),
        mediaTypeOptionsButtonWidthConstraint,
        optionsForMediaType->leadingAnchor().constraint(openPreferenceButton->trailingAnchor(), 12),
        // The two buttons centred together; the option button may collapse to nothing.
        openPreferenceButton->leadingAnchor().constraint(root->leadingAnchor(), Metrics::inset),
        optionsForMediaType->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::inset),
        restartLabelText->topAnchor().constraint(openPreferenceButton->bottomAnchor(), 8),
        restartLabelText->centerXAnchor().constraint(root->centerXAnchor()),
        restartViewHeightConstraint,
        restartLabelText->bottomAnchor().constraint(root->bottomAnchor(), -24),
    });
    setView(root);
}

std::shared_ptr<kit::View> MediaPermissionDialogViewController::makeSteps()
{
    std::vector<std::shared_ptr<kit::View>> rows;
    for (const auto& entry : _model->dialogsEntries())
        rows.push_back(makeStep(*entry));
    const kit::CGFloat width =
        Metrics::cardWidth - 2 * Metrics::inset - kit::ScrollView::kLegacyScrollerWidth;
    // The document has a plain frame, with its height taken from the row count: two rows give 184,
    // four give 368.
    auto document = std::make_shared<FlippedView>(
        kit::Rect{{0, 0}, {width, Metrics::stepHeight * static_cast<kit::CGFloat>(rows.size())}});
    auto stack = kit::StackView::stackView(rows);
    stack->setOrientation(kit::LayoutOrientation::vertical);
    stack->setAlignment(kit::LayoutAttribute::leading);
    stack->setSpacing(0);
    stack->setTranslatesAutoresizingMaskIntoConstraints(false);
    document->addSubview(stack);
    kit::LayoutConstraint::activate({
        stack->topAnchor().constraint(document->topAnchor()),
        stack->leadingAnchor().constraint(document->leadingAnchor()),
        stack->widthAnchor().constraint(width),
    });
    // Nothing inside a row ties its trailing edge, so without this its width would be
    // undetermined.
    for (const auto& row : rows)
        row->widthAnchor().constraint(width)->setActive(true);
    return document;
}

// Needs the views of loadView and a container. The model is made before anything is filled in,
// since the title, the steps and the heights are read from it.
void MediaPermissionDialogViewController::containerSetAndViewDidLoad()
{
    foundation::precondition(container() != nullptr, "the coaching dialog is given its container first");
    _model = std::make_shared<MediaPermissionDialogViewModel>(*container(), _place);

    kit::TextAttributes link;
    link.font = kit::Font::requiredNamed("ProximaNova-Bold", 13);
    link.foregroundColor = Colors::paradise();
    restartLabelText->hypertextAttributes = link;
    kit::TextAttributes general;
    general.font = kit::Font::requiredNamed("ProximaNova-Regular", 13);
    general.foregroundColor = textColor();
    restartLabelText->generalAttributes = general;
    restartLabelText->config->connect(HypertextLabelConfig(
        foundation::localized("All finished? {{Restart the app}} to continue with your meetings",
                              "Restart the app - translators please leave the characters '{{' '}}' alone")));
    // Held weakly because the controller owns the label: a strong reference in the label's handler
    // would keep both alive.
    std::weak_ptr<MediaPermissionDialogViewController> weakSelf =
        std::static_pointer_cast<MediaPermissionDialogViewController>(shared_from_this());
    restartLabelText->events().hypertextSelected.subscribe(_lifetime, [weakSelf](int) {
        if (auto self = weakSelf.lock())
            self->_model->restartApp();
    });

    _updater.bind(coachingTitle, &kit::TextField::setStringValue, _model->coachingDialogTitle());
    openPreferenceButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
    openPreferenceButton->paddingX = 10;
    openPreferenceButton->text->connect(stockdialog::buttonTitle(
        foundation::localized("Open System Preferences", "Triggers to open system preferences")));
    openPreferenceButton->setAccessibilityIdentifier("Open System Preferences Button");
    openPreferenceButton->updateTextFontAndAlignment();
    optionsForMediaType->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 12));
    optionsForMediaType->paddingX = 10;
    optionsForMediaType->updateTextFontAndAlignment();

    closeButton->cornerRadius = CornerRadius::manual(0);
    closeButton->backgroundColor->connect(
        ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    const auto normal = kit::Image::named("close");
    const auto hover = kit::Image::named("close_hover");
    closeButton->icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>{normal, normal, hover, hover});
    closeButton->setAccessibilityLabel(foundation::localized("Close", "coaching dialog close button"));
    closeButton->setHidden(_model->closeButtonHidden()->value());

    collectionScrollView->setDocumentView(makeSteps());
    collectionViewHeight->setConstant(_model->collectionViewHeight()->value());
    collectionScrollView->setHasVerticalScroller(_model->showScrollViewBar()->value());
    // A legacy scroller takes a strip of its own instead of lying over the content; makeSteps has
    // already left that strip out of the row width.
    collectionScrollView->setScrollerStyle(kit::ScrollerStyle::legacy);

    // Works in one direction: a true value collapses the option button, and a later false does not
    // bring it back.
    _updater.keepUpToDate({_model->showOnlyPreferenceButton()}, [this] {
        if (_model->showOnlyPreferenceButton()->value())
            showOnlyOpenPreferenceButton();
    });
    // The hint also just opens, from 0 to 45 points, which makes the card 45 points taller through
    // the constraint chain. A later false leaves it open.
    _updater.keepUpToDate({_model->showRestartTextView()}, [this] {
        if (_model->showRestartTextView()->value())
            restartViewHeightConstraint->animator().setConstant(Metrics::restartHintHeight);
    });
    // The first height windowResized compares against. It is 0 when the application gave none, and
    // the first resize then just records a height.
    _windowHeight = _model->applicationWindowHeight();
}

// Hiding a view does not free its space, so the width has to go to zero too. The 190-point
// constraint is still active and would conflict with the zero width, hence its constant is also
// set to 0. The preference button then widens to 520 - 64 - 12 = 444 points.
void MediaPermissionDialogViewController::showOnlyOpenPreferenceButton()
{
    zeroWidthConstraint(optionsForMediaType)->setActive(true);
    mediaTypeOptionsButtonWidthConstraint->setConstant(0);
    optionsForMediaType->setHidden(true);
}

// Layout runs many times, and may run before the view is in a window. The stored observer doubles
// as the mark that following has begun, so the window is registered once.
void MediaPermissionDialogViewController::viewDidLayout()
{
    ContainerPassingViewController::viewDidLayout();
    auto window = view()->window();
    if (_resizeObserver || !window)
        return;
    std::weak_ptr<MediaPermissionDialogViewController> weakSelf =
        std::static_pointer_cast<MediaPermissionDialogViewController>(shared_from_this());
    _resizeObserver = foundation::NotificationCenter::defaultCenter().addObserver(
        std::string(kit::Window::didResizeNotification), window->shared_from_this(),
        [weakSelf](const foundation::Notification&) {
            if (auto self = weakSelf.lock())
                self->windowResized();
        });
}

void MediaPermissionDialogViewController::windowResized()
{
    auto window = view()->window();
    // The single dialogs keep their height, as their two steps fit the initial 184 points.
    if (!window || !_model ||
        _model->permissionDialogType()->value() != PermissionCoachingType::audioAndVideo)
        return;
    const kit::CGFloat height = window->frame().size.height;
    if (_windowHeight && *_windowHeight == height)
        return;
    // The step area moves by as much as the window did. With 370 at a window height of 700,
    // shrinking to 600 gives 270, and a further shrink to 500 gives 170, which the clamp raises to
    // 260.
    if (_windowHeight && *_windowHeight != 0) {
        auto constant = collectionViewHeight->constant() + height - *_windowHeight;
        collectionViewHeight->setConstant(
            std::clamp(constant, MediaPermissionDialogViewModel::collectionViewMinHeight,
                       MediaPermissionDialogViewModel::collectionViewMaxHeight));
    }
    _windowHeight = height;
    // Below 370 the four rows, 368 in all, may no longer fit, so the scroller shows; at 370 they
    // fit and it goes.
    collectionScrollView->setHasVerticalScroller(MediaPermissionDialogViewModel::collectionViewMaxHeight >
                                                 collectionViewHeight->constant());
}

} // namespace app
