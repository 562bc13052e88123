#include "app/maintenance/UpdateWindowControllers.h"

#include "app/maintenance/ReleaseNotesText.h"
#include "app/maintenance/UpdateWindowViewModels.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/ProgressIndicator.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/Box.h"
#include "platform/kit/views/ScrollView.h"

#include <string>
#include <vector>

namespace app {

namespace {

// Design-time metrics of the two windows.
constexpr kit::CGFloat kConfirmationWidth = 520;
constexpr kit::CGFloat kInset = 20;
constexpr kit::CGFloat kNotesHeight = 220;
constexpr kit::CGFloat kStatusWidth = 360;
constexpr kit::CGFloat kIndicatorSize = 32;

std::shared_ptr<kit::TextField> makeLabel(const kit::Font& font, kit::CGFloat wrapWidth)
{
    auto label = kit::TextField::wrappingLabelWithString("");
    label->setFont(font);
    label->setTextColor(kit::Color::labelColor());
    label->setPreferredMaxLayoutWidth(wrapWidth);
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

kit::Font face(const char* name, kit::CGFloat size)
{
    return kit::Font::named(name, size).value_or(kit::Font::systemFont(size));
}

// Brings the window to the size its content's constraints give, keeping its top-left corner.
void fitWindowToContent(kit::Window& window)
{
    const auto& content = window.contentView();
    content->layoutSubtreeIfNeeded();
    const auto size = content->fittingSize();
    const auto frame = window.frame();
    window.setContentSize(size);
    const auto resized = window.frame();
    window.setFrameOrigin({frame.origin.x, frame.origin.y + frame.size.height - resized.size.height});
    content->layoutSubtreeIfNeeded();
}

// The window's delegate, held by the controller (the window holds it weakly).
class ConfirmationWindowDelegate final : public kit::WindowDelegate {
public:
    explicit ConfirmationWindowDelegate(UpdateConfirmationWindowController& controller)
        : _controller(controller)
    {
    }
    void windowDidResignMain(kit::Window& window) override { _controller.windowDidResignMain(window); }

private:
    UpdateConfirmationWindowController& _controller;
};

} // namespace

// ---- UpdateConfirmationWindowController ----

UpdateConfirmationWindowController::UpdateConfirmationWindowController()
    : UpdateConfirmationWindowController(std::make_shared<UpdateConfirmationWindowViewModel>())
{
}

UpdateConfirmationWindowController::UpdateConfirmationWindowController(
    std::shared_ptr<UpdateConfirmationWindowViewModel> model)
    : kit::WindowController(std::string(NibName))
    , _model(std::move(model))
{
    registerNibIfNeeded();
    _windowDelegate = std::make_shared<ConfirmationWindowDelegate>(*this);
    const auto& own = window();
    own->setDelegate(_windowDelegate);
    setShouldCascadeWindows(false);

    // The texts follow the model; the controller outlives neither its window nor its labels.
    _updater.keepUpToDate({_model->title(), _model->description(), _model->dontInstallButton()}, [this] {
        if (auto label = titleLabel.lock())
            label->setStringValue(_model->title()->value());
        if (auto label = descriptionLabel.lock())
            label->setStringValue(_model->description()->value());
        if (auto button = skipButton.lock())
            button->setTitle(_model->dontInstallButton()->value());
        if (auto& window = this->window())
            fitWindowToContent(*window);
    });
    _updater.keepUpToDate({_model->releaseNoteText(), _model->releaseNoteViewHidden()},
                          [this] { displayReleaseNotes(); });
    own->center();
    static const bool reflected =
        foundation::reflectClass("UpdateConfirmationWindowController",
                                 foundation::StoredProperties<UpdateConfirmationWindowController>().add(
                                     "model", &UpdateConfirmationWindowController::_model));
    (void)reflected;
}

UpdateConfirmationWindowController::~UpdateConfirmationWindowController()
{
    if (isWindowLoaded())
        window()->setDelegate(nullptr);
}

void UpdateConfirmationWindowController::registerNibIfNeeded()
{
    const std::string name(NibName);
    if (kit::Nib::isRegistered(name))
        return;
    kit::Nib::registerNib(name, [name](kit::Responder* owner) {
        auto& controller = kit::Nib::ownerAs<UpdateConfirmationWindowController>(owner, name);
        auto window = std::make_shared<kit::Window>(kit::Rect(0, 0, kConfirmationWidth, 400),
                                                    kit::WindowStyleMask::titled);
        window->setReleasedWhenClosed(false);
        window->setTitle(foundation::localized("Software Update"));
        auto root = std::make_shared<kit::View>(kit::Rect(0, 0, kConfirmationWidth, 400));
        window->setContentView(root);

        const kit::CGFloat textWidth = kConfirmationWidth - 2 * kInset;
        auto title = makeLabel(face("ProximaNova-Bold", 15), textWidth);
        title->setAccessibilityIdentifier("Update Title");
        auto description = makeLabel(face("ProximaNova-Regular", 13), textWidth);
        description->setAccessibilityIdentifier("Update Description");

        auto container = std::make_shared<kit::Box>();
        container->setBoxType(kit::BoxType::custom);
        container->setBorderWidth(1);
        container->setCornerRadius(4);
        container->setTitlePosition(kit::TitlePosition::noTitle);
        container->setContentViewMargins({0, 0});
        container->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto scroll = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, textWidth, kNotesHeight));
        scroll->setHasVerticalScroller(true);
        scroll->setAutohidesScrollers(true);
        auto notes = std::make_shared<kit::TextView>(kit::Rect(0, 0, textWidth, kNotesHeight));
        notes->setEditable(false);
        notes->setSelectable(true);
        notes->setTextContainerInset({8, 8});
        notes->setAutoresizingMask(kit::viewWidthSizable);
        notes->setAccessibilityIdentifier("Release Notes");
        scroll->setDocumentView(notes);
        container->setContentView(scroll);

        auto install = kit::Button::withTitle(foundation::localized("Install Update"),
                                              [&controller](kit::Control&) { controller.installNow(); });
        install->setKeyEquivalent("\r");
        install->setAccessibilityIdentifier("Install Update");
        install->setTranslatesAutoresizingMaskIntoConstraints(false);
        auto skip = kit::Button::withTitle("", [&controller](kit::Control&) { controller.doNotInstall(); });
        skip->setAccessibilityIdentifier("Don't Install");
        skip->setTranslatesAutoresizingMaskIntoConstraints(false);

        for (const std::shared_ptr<kit::View>& view :
             std::vector<std::shared_ptr<kit::View>>{title, description, container, install, skip})
            root->addSubview(view);

        auto notesHeight = container->heightAnchor().constraint(kNotesHeight);
        kit::LayoutConstraint::activate({
            root->widthAnchor().constraint(kConfirmationWidth),
            title->topAnchor().constraint(root->topAnchor(), kInset),
            title->leadingAnchor().constraint(root->leadingAnchor(), kInset),
            title->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
            description->topAnchor().constraint(title->bottomAnchor(), 8),
            description->leadingAnchor().constraint(root->leadingAnchor(), kInset),
            description->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
            container->topAnchor().constraint(description->bottomAnchor(), 14),
            container->leadingAnchor().constraint(root->leadingAnchor(), kInset),
            container->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
            notesHeight,
            install->topAnchor().constraint(container->bottomAnchor(), 16),
            install->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
            install->bottomAnchor().constraint(root->bottomAnchor(), -kInset),
            install->widthAnchor().constraintGreaterThanOrEqual(120),
            skip->centerYAnchor().constraint(install->centerYAnchor()),
            skip->trailingAnchor().constraint(install->leadingAnchor(), -12),
            skip->widthAnchor().constraintGreaterThanOrEqual(120),
        });

        controller.setWindow(window);
        controller.titleLabel = title;
        controller.descriptionLabel = description;
        controller.installButton = install;
        controller.skipButton = skip;
        controller.releaseNotesContainer = container;
        controller.releaseNotesTextView = notes;
        controller.releaseNoteViewHeightConstraint = notesHeight;
        return std::vector<std::shared_ptr<kit::Responder>>{window};
    });
}

void UpdateConfirmationWindowController::installNow()
{
    _model->installNow();
}

void UpdateConfirmationWindowController::doNotInstall()
{
    _model->doNotInstall();
}

void UpdateConfirmationWindowController::windowDidResignMain(kit::Window& window)
{
    if (!window.isVisible())
        return;
    window.makeKeyAndOrderFront();
    window.makeMainWindow();
}

void UpdateConfirmationWindowController::displayReleaseNotes()
{
    const bool hidden = _model->releaseNoteViewHidden()->value();
    auto container = releaseNotesContainer.lock();
    auto notes = releaseNotesTextView.lock();
    if (container)
        container->setHidden(hidden);
    if (notes)
        notes->setHidden(hidden);
    if (hidden) {
        if (auto height = releaseNoteViewHeightConstraint.lock())
            height->setConstant(0);
    } else if (notes) {
        const auto& html = _model->releaseNoteText()->value();
        notes->setAttributedString(attributedReleaseNotes(html.value_or(std::string())));
        notes->scrollRangeToVisible({0, 0});
    }
    if (auto& window = this->window())
        fitWindowToContent(*window);
}

// ---- UpdateStatusWindowController ----

UpdateStatusWindowController::UpdateStatusWindowController()
    : UpdateStatusWindowController(std::make_shared<UpdateStatusWindowViewModel>())
{
}

UpdateStatusWindowController::UpdateStatusWindowController(std::shared_ptr<UpdateStatusWindowViewModel> model)
    : kit::WindowController(std::string(NibName))
    , _model(std::move(model))
{
    registerNibIfNeeded();
    const auto& own = window();
    setShouldCascadeWindows(false);
    own->center();
    own->setTitle(_model->windowTitleText()->value());
    _updater.keepUpToDate({_model->title(), _model->statusText()}, [this] {
        if (auto label = titleLabel.lock())
            label->setStringValue(_model->title()->value());
        if (auto label = statusLabel.lock())
            label->setStringValue(_model->statusText()->value());
    });
    static const bool reflected = foundation::reflectClass(
        "UpdateStatusWindowController", foundation::StoredProperties<UpdateStatusWindowController>().add(
                                            "model", &UpdateStatusWindowController::_model));
    (void)reflected;
}

UpdateStatusWindowController::~UpdateStatusWindowController() = default;

void UpdateStatusWindowController::registerNibIfNeeded()
{
    const std::string name(NibName);
    if (kit::Nib::isRegistered(name))
        return;
    kit::Nib::registerNib(name, [name](kit::Responder* owner) {
        auto& controller = kit::Nib::ownerAs<UpdateStatusWindowController>(owner, name);
        constexpr kit::CGFloat height = 2 * kInset + kIndicatorSize + 8;
        auto window = std::make_shared<kit::Window>(kit::Rect(0, 0, kStatusWidth, height),
                                                    kit::WindowStyleMask::titled);
        window->setReleasedWhenClosed(false);
        auto root = std::make_shared<kit::View>(kit::Rect(0, 0, kStatusWidth, height));
        window->setContentView(root);

        auto indicator = std::make_shared<kit::ProgressIndicator>(
            kit::Rect(kInset, (height - kIndicatorSize) / 2, kIndicatorSize, kIndicatorSize));
        indicator->setStyle(kit::ProgressIndicator::Style::spinning);
        indicator->setAccessibilityIdentifier("Update Progress");
        const kit::CGFloat textLeft = kInset + kIndicatorSize + 14;
        const kit::CGFloat textWidth = kStatusWidth - textLeft - kInset;
        auto title = makeLabel(face("ProximaNova-Semibold", 13), textWidth);
        title->setAccessibilityIdentifier("Update Status Title");
        auto status = makeLabel(face("ProximaNova-Regular", 11), textWidth);
        status->setTextColor(kit::Color::secondaryLabelColor());
        status->setAccessibilityIdentifier("Update Status Text");
        root->addSubview(indicator);
        root->addSubview(title);
        root->addSubview(status);
        kit::LayoutConstraint::activate({
            title->leadingAnchor().constraint(root->leadingAnchor(), textLeft),
            title->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
            title->bottomAnchor().constraint(root->centerYAnchor(), 2),
            status->leadingAnchor().constraint(root->leadingAnchor(), textLeft),
            status->trailingAnchor().constraint(root->trailingAnchor(), -kInset),
            status->topAnchor().constraint(title->bottomAnchor(), 2),
        });

        controller.setWindow(window);
        controller.progressIndicator = indicator;
        controller.titleLabel = title;
        controller.statusLabel = status;
        controller.awakeFromNib();
        return std::vector<std::shared_ptr<kit::Responder>>{window};
    });
}

void UpdateStatusWindowController::awakeFromNib()
{
    if (auto indicator = progressIndicator.lock()) {
        indicator->setUsesThreadedAnimation(true);
        indicator->setIndeterminate(true);
        indicator->startAnimation();
    }
}

} // namespace app
