/*
 * Sets up a flat image button whose click asks the main window's model to open help. It finds that
 * model through its window at click time, so it holds no reference to it.
 */
#include "app/shell/HelpButton.h"

#include "app/shell/MainWindowController.h"
#include "app/shell/MainWindowViewModel.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/Window.h"
#include "platform/kit/drawing/Image.h"

namespace app {

HelpButton::HelpButton(Construction construction, const kit::Coder& coder)
    : SimpleButton(construction, coder)
{
}

void HelpButton::customize()
{
    icon->connect(ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("help_black")));
    cornerRadius = CornerRadius::manual(0);
    backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    paddingX = 3;
    setTarget(std::static_pointer_cast<HelpButton>(shared_from_this()), &HelpButton::onClick);
    // An image button: assistive technology names it by this.
    setAccessibilityLabel(foundation::localized("Help", "accessibility label of the help button"));
}

// Outside a window, or in one run by a different kind of controller, the click does nothing: the
// cast then gives null.
void HelpButton::onClick(kit::Control& /*sender*/)
{
    auto* window = this->window();
    if (!window)
        return;
    if (auto* controller = dynamic_cast<MainWindowController*>(window->windowController()))
        controller->model()->openHelp();
}

} // namespace app
