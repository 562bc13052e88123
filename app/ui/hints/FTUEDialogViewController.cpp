#include "app/ui/hints/FTUEDialogViewController.h"

#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/Storyboarded.h"
#include "app/ui/hints/FTUEDialogViewModel.h"
#include "frameworks/talvo/Property.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/popovers/Popover.h"
#include "platform/kit/text/Font.h"

#include <vector>

namespace app {

namespace {

struct Metrics {
    static constexpr kit::CGFloat margin = 16;
    static constexpr kit::CGFloat buttonHeight = 28;
    static constexpr kit::CGFloat buttonWidth = 88;
};

} // namespace

void FTUEDialogViewController::registerStoryboard()
{
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<FTUEDialogViewController>();
                       }}}});
}

std::shared_ptr<FTUEDialogViewController> FTUEDialogViewController::instantiate()
{
    registerStoryboard();
    return instantiateFromStoryboard<FTUEDialogViewController>();
}

FTUEDialogViewController::FTUEDialogViewController() = default;
FTUEDialogViewController::~FTUEDialogViewController() = default;

void FTUEDialogViewController::loadView()
{
    auto root = std::make_shared<BackgroundFillView>();
    root->setBackgroundColor(kit::Color::white());
    const kit::CGFloat textWidth = kWidth - 2 * Metrics::margin;
    _titleLabel = kit::TextField::wrappingLabelWithString(std::string());
    _titleLabel->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 14));
    _titleLabel->setTextColor(Colors::darkGrey());
    _titleLabel->setPreferredMaxLayoutWidth(textWidth);
    _titleLabel->setAccessibilityIdentifier("FTUE Title");
    _messageLabel = kit::TextField::wrappingLabelWithString(std::string());
    _messageLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    _messageLabel->setTextColor(Colors::darkGrey());
    _messageLabel->setPreferredMaxLayoutWidth(textWidth);
    _messageLabel->setAccessibilityIdentifier("FTUE Message");
    _gotItButton = SimpleButton::create();
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_titleLabel, _messageLabel, _gotItButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    kit::LayoutConstraint::activate({
        root->widthAnchor().constraint(kWidth),
        _titleLabel->topAnchor().constraint(root->topAnchor(), Metrics::margin),
        _titleLabel->leadingAnchor().constraint(root->leadingAnchor(), Metrics::margin),
        _titleLabel->trailingAnchor().constraint(root->trailingAnchor(), -Metrics::margin),
        _messageLabel->topAnchor().constraint(_titleLabel->bottomAnchor(), 6),
        _messageLabel->leadingAnchor().constraint(_titleLabel->leadingAnchor()),
        _messageLabel->trailingAnchor().constraint(_titleLabel->trailingAnchor()),
        _gotItButton->topAnchor().constraint(_messageLabel->bottomAnchor(), 12),
        _gotItButton->trailingAnchor().constraint(_titleLabel->trailingAnchor()),
        _gotItButton->widthAnchor().constraint(Metrics::buttonWidth),
        _gotItButton->heightAnchor().constraint(Metrics::buttonHeight),
        _gotItButton->bottomAnchor().constraint(root->bottomAnchor(), -Metrics::margin),
    });
    setView(root);
}

void FTUEDialogViewController::viewDidLoad()
{
    static const bool reflected = foundation::reflectClass(
        "FTUEDialogViewController", foundation::StoredProperties<FTUEDialogViewController>().add(
                                        "model", &FTUEDialogViewController::model));
    (void)reflected;
    kit::ViewController::viewDidLoad();
    _gotItButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(Colors::green()));
    _gotItButton->text->connect(std::optional<std::string>(
        foundation::Text::uppercased(foundation::localized("Got it!", "FTUE dialog button"))));
    _gotItButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    _gotItButton->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 12));
    _gotItButton->updateTextFontAndAlignment();
    std::weak_ptr<FTUEDialogViewController> weakSelf =
        std::static_pointer_cast<FTUEDialogViewController>(shared_from_this());
    _gotItButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->gotItButtonClicked();
    });
    if (model) {
        _titleLabel->setStringValue(model->dialogTitle()->value());
        _messageLabel->setStringValue(model->dialogMessage()->value());
    }
    // The popover takes its size from the content's frame: the size the texts need.
    view()->setFrameSize(view()->fittingSize());
}

void FTUEDialogViewController::gotItButtonClicked()
{
    if (auto current = model)
        current->gotItClicked();
}

std::shared_ptr<kit::Popover> createStandaloneFTUEPopover(const std::shared_ptr<FTUEDialogViewModel>& model)
{
    auto controller = FTUEDialogViewController::instantiate();
    controller->model = model;
    auto popover = std::make_shared<kit::Popover>();
    popover->setContentViewController(controller);
    popover->setBehavior(kit::PopoverBehavior::semitransient);
    return popover;
}

} // namespace app
