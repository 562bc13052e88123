/*
 * Builds the issue report window in code and ties its controls to a LogUploadViewModel.
 * `registerStoryboard` describes a window with this controller as its content, `loadView` creates
 * the controls, `viewDidLoad` fills and binds them, and `submit` hands the typed text to the
 * model. What is shown follows the model's properties: the form, the progress bar, the success
 * image and the closing of the window. `loadView` must run before `viewDidLoad`, and a shared_ptr
 * must own the controller by then.
 */
#include "app/maintenance/LogUploadDialogViewController.h"

#include "app/maintenance/LogUploadViewModel.h"
#include "app/ui/controls/QVXTextField.h"
#include "app/ui/controls/QVXTextView.h"
#include "app/ui/foundation/Colors.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/Window.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/WindowController.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/controls/ProgressIndicator.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Color.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/editing/TextView.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/ScrollView.h"

namespace app {

namespace {
// Frames are measured from the bottom edge: the title at 360 - 52 = 308 sits near the top, the
// submit button at 24 near the bottom.
constexpr kit::CGFloat kWidth = 460;
constexpr kit::CGFloat kHeight = 360;
constexpr kit::CGFloat kMargin = 30;
} // namespace

LogUploadDialogViewController::LogUploadDialogViewController()
    : LogUploadDialogViewController(LogUploadViewModel::create())
{
}

// Takes the model from outside; the default constructor, used by the storyboard, passes in a new
// one.
LogUploadDialogViewController::LogUploadDialogViewController(std::shared_ptr<LogUploadViewModel> model)
    : _model(std::move(model))
{
    static const bool reflected = foundation::reflectClass(
        "LogUploadDialogViewController", foundation::StoredProperties<LogUploadDialogViewController>().add(
                                             "model", &LogUploadDialogViewController::_model));
    (void)reflected;
}

void LogUploadDialogViewController::registerStoryboard()
{
    // Makes repeated calls harmless: only the first one registers.
    if (kit::Storyboard::isRegistered(WindowStoryboard))
        return;
    // Registering builds no window. Each run of the factory makes a new window controller, and the
    // loader inside it creates the window, this controller and its model.
    kit::Storyboard::registerStoryboard(
        WindowStoryboard,
        {"window", {{"window", [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                         auto controller = std::make_shared<kit::WindowController>();
                         controller->setWindowLoader([](kit::WindowController& windowController) {
                             auto window = std::make_shared<kit::Window>(kit::Rect{{0, 0}, {kWidth, kHeight}},
                                                                         kit::WindowStyleMask::titled |
                                                                             kit::WindowStyleMask::closable);
                             window->setTitle(foundation::localized("Report Issue", "Issue report title"));
                             // Closing must not release the window, because shared pointers own
                             // it.
                             window->setReleasedWhenClosed(false);
                             windowController.setWindow(window);
                             windowController.setContentViewController(
                                 std::make_shared<LogUploadDialogViewController>());
                             // Centred last, so that a change of size from setting the content is
                             // taken into account.
                             window->center();
                         });
                         return controller;
                     }}}});
}

void LogUploadDialogViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kWidth, kHeight}});
    root->setAccessibilityIdentifier("Report Issue");
    // 460 - 2 * 30 = 400, the width shared by the labels, the fields and the progress bar.
    const kit::CGFloat inner = kWidth - 2 * kMargin;
    logUploadTitle = kit::TextField::labelWithString(std::string());
    logUploadTitle->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 18));
    logUploadTitle->setTextColor(Colors::fiftyShadesDarker());
    logUploadTitle->setAlignment(kit::TextAlignment::center);
    logUploadTitle->setFrame({{kMargin, kHeight - 52}, {inner, 24}});
    logUploadSecondaryMessage = kit::TextField::wrappingLabelWithString(std::string());
    logUploadSecondaryMessage->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 13));
    logUploadSecondaryMessage->setTextColor(Colors::fiftyShadesDarker());
    logUploadSecondaryMessage->setFrame({{kMargin, kHeight - 100}, {inner, 40}});
    logUploadSecondaryMessage->setAccessibilityIdentifier("Issue Report Status");
    emailAddress = QVXTextField::create(kit::Rect{{kMargin, kHeight - 136}, {inner, 26}});
    emailAddress->setPlaceholderColor(Colors::maxSteel());
    emailAddress->setPlaceholderString(
        foundation::localized("Email address", "Issue report e-mail placeholder"));
    emailAddress->setAccessibilityIdentifier("Issue Report Email");
    // The height is 360 - 216 = 144, so the box reaches from 70 to 214. That leaves 10 below the
    // e-mail field, which starts at 224, and 16 above the button, which ends at 54.
    commentsScrollView = std::make_shared<kit::ScrollView>(kit::Rect{{kMargin, 70}, {inner, kHeight - 216}});
    comments = std::make_shared<QVXTextView>(kit::Rect{{0, 0}, {inner, kHeight - 216}});
    comments->setAccessibilityIdentifier("Issue Report Comments");
    commentsScrollView->setDocumentView(comments);
    commentsScrollView->setHasVerticalScroller(true);
    // Weak, because the controller holds the button and the button holds the action; a strong
    // capture would form a cycle. `shared_from_this` needs a shared_ptr owner, so the view cannot
    // be loaded from the constructor.
    std::weak_ptr<LogUploadDialogViewController> weakSelf =
        std::static_pointer_cast<LogUploadDialogViewController>(shared_from_this());
    submitButton = kit::Button::withTitle(
        foundation::Text::uppercased(foundation::localized("Submit", "Issue report submit")),
        [weakSelf](kit::Control&) {
            if (auto self = weakSelf.lock())
                self->submit();
        });
    submitButton->setAccessibilityIdentifier("Submit Issue Button");
    // Aligned to the right margin: x is 460 - 30 - 120 = 310 and the right edge 430.
    submitButton->setFrame({{kWidth - kMargin - 120, 24}, {120, 30}});
    // The bar and the success image lie inside the area of the comment box and overlap each other
    // (150 to 162 and 130 to 178). They rely on the bindings in `viewDidLoad` to hide what is not
    // wanted.
    logUploadProgressBar = std::make_shared<kit::ProgressIndicator>(kit::Rect{{kMargin, 150}, {inner, 12}});
    logUploadProgressBar->setIndeterminate(false);
    // The range matches `logUploadProgressPercent`, whose value is passed on without scaling.
    logUploadProgressBar->setMinValue(0);
    logUploadProgressBar->setMaxValue(100);
    logUploadSuccessImage = std::make_shared<kit::ImageView>(kit::Rect{{(kWidth - 48) / 2, 130}, {48, 48}});
    logUploadSuccessImage->setImage(kit::Image::named("green_checkmark"));
    logUploadSuccessImage->setAccessibilityIdentifier("Issue Report Success");
    for (const std::shared_ptr<kit::View>& view : std::vector<std::shared_ptr<kit::View>>{
             logUploadTitle, logUploadSecondaryMessage, emailAddress, commentsScrollView, submitButton,
             logUploadProgressBar, logUploadSuccessImage})
        root->addSubview(view);
    // Handed over last, when all the controls that `viewDidLoad` uses exist.
    setView(root);
}

void LogUploadDialogViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    comments->configurePlaceholderFor(TextViewFeedbackLocation::logfeedback);
    emailAddress->setCornerRadius(4);
    emailAddress->setBorderWidth(1);
    // Both states get the same colour, so the border does not change between them.
    emailAddress->borderColor()->connect(
        TextFieldStateSet<std::optional<kit::Color>>{Colors::koala(), Colors::koala()});
    emailAddress->color()->connect(Colors::fiftyShadesDarker());
    logUploadTitle->setStringValue(_model->titleText());
    // Read once and not kept up to date, so a later change in the model does not overwrite what
    // the user has typed. A missing address shows as an empty field.
    emailAddress->setStringValue(_model->emailAddressText()->value().value_or(std::string()));
    auto secondary = _model->secondaryText();
    // The closures here capture `this` bare and rely on `_updater`, which belongs to the
    // controller, not to run them after it is gone. Each property is captured as a shared pointer
    // and so stays alive with its closure.
    _updater.keepUpToDate(
        {secondary}, [this, secondary] { logUploadSecondaryMessage->setStringValue(secondary->value()); });
    auto progressVisible = _model->logUploadProgressIndicatorVisible();
    _updater.keepUpToDate({progressVisible}, [this, progressVisible] {
        logUploadProgressBar->setHidden(!progressVisible->value());
        // The animation follows the visibility, so a hidden bar does not go on animating.
        if (progressVisible->value())
            logUploadProgressBar->startAnimation();
        else
            logUploadProgressBar->stopAnimation();
    });
    auto percent = _model->logUploadProgressPercent();
    _updater.keepUpToDate({percent},
                          [this, percent] { logUploadProgressBar->setDoubleValue(percent->value()); });
    auto success = _model->logUploadSuccessImageVisible();
    _updater.keepUpToDate({success},
                          [this, success] { logUploadSuccessImage->setHidden(!success->value()); });
    auto form = _model->commentsViewVisible();
    // The three form controls appear and vanish together. The message is aligned left above the
    // form, and centred when the form is gone.
    _updater.keepUpToDate({form}, [this, form] {
        const bool shown = form->value();
        commentsScrollView->setHidden(!shown);
        emailAddress->setHidden(!shown);
        submitButton->setHidden(!shown);
        logUploadSecondaryMessage->setAlignment(shown ? kit::TextAlignment::left
                                                      : kit::TextAlignment::center);
    });
    auto enabled = _model->submitEnabled();
    _updater.keepUpToDate({enabled}, [this, enabled] { submitButton->setEnabled(enabled->value()); });
    auto visible = _model->logUploadDialogVisible();
    _updater.keepUpToDate({visible}, [this, visible] {
        // Only the change to hidden is acted on; showing the window is left to whoever opens it.
        if (visible->value())
            return;
        // The view has no window before it is placed in one or after it is taken out, and then
        // there is nothing to close.
        if (auto* window = view()->window())
            window->close();
    });
}

// Checks nothing itself: the button is enabled only while the model's `submitEnabled` holds. The
// window stays open here and closes when `logUploadDialogVisible` turns false.
void LogUploadDialogViewController::submit()
{
    const auto email = emailAddress->stringValue();
    // An empty e-mail field becomes nullopt, so the model can tell that no address was given; the
    // comments are passed as they are, even when empty.
    _model->submitIssue(email.empty() ? std::nullopt : std::optional<std::string>(email), comments->string());
}

} // namespace app
