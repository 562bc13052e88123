/*
 * Checks the one-button and two-button stock dialogs, from their nib defaults up to their look on
 * screen. Two small subclasses fill in texts in viewDidLoad, and the tests set their flags before
 * the view is loaded. Layout tests put the card in a roomy holder view and compare frames between
 * dialogs, or before and after a text is collapsed. The last test presents each dialog over a
 * coloured backdrop, renders the window and samples pixels inside and outside the card.
 */
#include "app/ui/controls/DualButtonDialogViewController.h"
#include "app/ui/controls/SingleButtonDialogViewController.h"

#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/Nibbed.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/drawing/ImageRep.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "platform/render/WindowRenderer.h"
#include "tests/app/support/ScreenCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace app;

namespace {

// A concrete dialog as the screens write them: fills itself in after the base's set-up.
class NoticeDialog final : public SingleButtonDialogViewController {
public:
    using SingleButtonDialogViewController::SingleButtonDialogViewController;
    // Runs once, when the view loads, so message, ownTitle and hideDisclaimer must be set before
    // loadViewIfNeeded or the first layOut. The base call comes first because its set-up gives the
    // stock title that ownTitle then replaces.
    void viewDidLoad() override
    {
        SingleButtonDialogViewController::viewDidLoad();
        // The outlets are weak pointers; they can be locked here because the loaded view hierarchy
        // owns the controls.
        dialogImageView.lock()->setImage(kit::Image::named("notification_exclamation"));
        actualMessageText.lock()->setStringValue(message);
        disclaimerMessageText.lock()->setStringValue("You can change this later in the preferences.");
        if (ownTitle)
            okayButton.lock()->text->connect(std::string("GOT IT"));
        if (hideDisclaimer)
            hideDisclaimerMessageText();
    }
    std::string message = "Your administrator has turned this feature off.";
    bool ownTitle = false;
    bool hideDisclaimer = false;
};

// Collapses its disclaimer from the start, so the message is the one text left to move the two
// buttons.
class ConfirmDialog final : public DualButtonDialogViewController {
public:
    using DualButtonDialogViewController::DualButtonDialogViewController;
    void viewDidLoad() override
    {
        DualButtonDialogViewController::viewDidLoad();
        dialogImageView.lock()->setImage(kit::Image::named("notification_exclamation"));
        actualMessageText.lock()->setStringValue("Join without audio? Others will not hear you.");
        hideDisclaimerMessageText();
    }
};

struct StockDialogFixture : ::testing::Test {
    foundation::TestClock clock;
    // The application object is shared by the whole process, so it is reset on both sides of a
    // test to keep windows and other state from leaking between them.
    StockDialogFixture() { kit::Application::shared().resetForTesting(); }
    ~StockDialogFixture() override { kit::Application::shared().resetForTesting(); }

    // Lays the dialog out as the host does: in a larger view, at the size its own constraints give.
    void layOut(kit::ViewController& dialog)
    {
        // Asking for the view loads it, which runs viewDidLoad with the flags set so far.
        const auto& card = dialog.view();
        if (!card->superview()) {
            // The holder is made on the first call alone; later calls find the superview and just
            // lay out again, so a test may call this after each change.
            auto holder = std::make_shared<kit::View>(kit::Rect{{0, 0}, {800, 800}});
            holders.push_back(holder);
            // Without this the card's current frame would be turned into constraints that compete
            // with its own.
            card->setTranslatesAutoresizingMaskIntoConstraints(false);
            holder->addSubview(card);
            // Just the top and leading edges are pinned. Width and height are left to the card's
            // own constraints, which is what the tests measure.
            kit::LayoutConstraint::activate({card->topAnchor().constraint(holder->topAnchor()),
                                             card->leadingAnchor().constraint(holder->leadingAnchor())});
        }
        card->superview()->layoutSubtreeIfNeeded();
    }
    // Keeps the holders alive for the length of the test, as a card reaches its superview through
    // a plain pointer that does not own it.
    std::vector<std::shared_ptr<kit::View>> holders;
    static kit::CGFloat topFromTop(const kit::View& view)
    {
        // The cards are flipped: y grows downwards from the top edge.
        return view.frame().minY();
    }
};

} // namespace

TEST_F(StockDialogFixture, FreshDialogsShowTheStockTitlesAndIdentifiers)
{
    auto single = std::make_shared<SingleButtonDialogViewController>();
    single->loadViewIfNeeded();
    auto okay = single->okayButton.lock();
    ASSERT_TRUE(okay);
    EXPECT_EQ(okay->title(), "OKAY");
    EXPECT_EQ(okay->accessibilityIdentifier(), "Okay Button");
    // The dialogs set 13 points here, while the submit button classes start out at 14 in
    // SubmitButtonsTest.
    EXPECT_EQ(okay->font().pointSize(), 13);
    EXPECT_EQ(okay->font(), kit::Font::requiredNamed("ProximaNova-Bold", 13));
    EXPECT_EQ(single->actualMessageText.lock()->textColor(), Colors::darkKnight());
    EXPECT_EQ(single->disclaimerMessageText.lock()->textColor(), Colors::darkKnight());

    auto dual = std::make_shared<DualButtonDialogViewController>();
    dual->loadViewIfNeeded();
    auto blue = dual->blueSubmitButton.lock();
    auto grey = dual->graySubmitButton.lock();
    ASSERT_TRUE(blue && grey);
    EXPECT_EQ(blue->title(), "CONTINUE");
    EXPECT_EQ(grey->title(), "CANCEL");
    EXPECT_EQ(blue->accessibilityIdentifier(), "Continue Button");
    EXPECT_EQ(grey->accessibilityIdentifier(), "Cancel Button");
    EXPECT_EQ(blue->paddingX, 10);
    EXPECT_EQ(grey->paddingX, 10);
    EXPECT_EQ(grey->font(), kit::Font::requiredNamed("ProximaNova-Bold", 13));
}

TEST_F(StockDialogFixture, SubclassLoadsTheBaseNibAndMayRetitleItsButton)
{
    auto dialog = instantiateFromNib<NoticeDialog>();
    // A subclass has no nib of its own, so the name must resolve to that of the base class. It is
    // checked before the view is loaded.
    EXPECT_EQ(dialog->nibName(), "SingleButtonDialogViewController");
    dialog->ownTitle = true;
    dialog->loadViewIfNeeded();
    EXPECT_EQ(dialog->okayButton.lock()->title(), "GOT IT");
    // Retitling changes the visible text alone; the identifier stays as the base set it.
    EXPECT_EQ(dialog->okayButton.lock()->accessibilityIdentifier(), "Okay Button");

    auto confirm = instantiateFromNib<ConfirmDialog>();
    EXPECT_EQ(confirm->nibName(), "DualButtonDialogViewController");
}

TEST_F(StockDialogFixture, CollapsedTextsTakeNoRoomAndTheRestClosesUp)
{
    // The two dialogs differ in nothing but the flag, so a difference in their frames comes from
    // the collapsed disclaimer.
    auto shown = std::make_shared<NoticeDialog>();
    auto hidden = std::make_shared<NoticeDialog>();
    hidden->hideDisclaimer = true;
    layOut(*shown);
    layOut(*hidden);

    auto shownDisclaimer = shown->disclaimerMessageText.lock();
    // Guards the comparisons below: had the shown text no height, a collapse would prove nothing
    // about it.
    ASSERT_GT(shownDisclaimer->frame().height(), 0);
    EXPECT_DOUBLE_EQ(hidden->disclaimerMessageText.lock()->frame().height(), 0);
    EXPECT_DOUBLE_EQ(hidden->disclaimerMessageTextTopConstraint.lock()->constant(), 0);
    // A collapse frees the text's height and the 12-point gap above it. With a text 16 points
    // high, the button moves up by 28 and the card gets 28 shorter.
    const kit::CGFloat saved = shownDisclaimer->frame().height() + 12;
    EXPECT_DOUBLE_EQ(topFromTop(*hidden->okayButton.lock()), topFromTop(*shown->okayButton.lock()) - saved);
    EXPECT_DOUBLE_EQ(hidden->view()->frame().height(), shown->view()->frame().height() - saved);
    EXPECT_EQ(hidden->disclaimerMessageText.lock()->superview(), hidden->view().get())
        << "it stays in the view";

    // Collapsing twice changes nothing more; the two-button dialog collapses its message too.
    hidden->hideDisclaimerMessageText();
    // The constraints were touched again by the second collapse, so the frames are read after a
    // fresh layout pass.
    layOut(*hidden);
    EXPECT_DOUBLE_EQ(hidden->disclaimerMessageText.lock()->frame().height(), 0);

    auto confirm = std::make_shared<ConfirmDialog>();
    layOut(*confirm);
    // Both values are taken before the collapse, since the message's height is zero afterwards.
    // The 20 is the gap that goes with the message, as the 12 did with the disclaimer.
    const kit::CGFloat buttonsTop = topFromTop(*confirm->blueSubmitButton.lock());
    const kit::CGFloat message = confirm->actualMessageText.lock()->frame().height() + 20;
    confirm->hideActualMessageText();
    layOut(*confirm);
    EXPECT_DOUBLE_EQ(confirm->actualMessageText.lock()->frame().height(), 0);
    EXPECT_DOUBLE_EQ(topFromTop(*confirm->blueSubmitButton.lock()), buttonsTop - message);
    // The buttons share one row, so both must move by the same amount.
    EXPECT_DOUBLE_EQ(topFromTop(*confirm->graySubmitButton.lock()), buttonsTop - message);
}

TEST_F(StockDialogFixture, LongMessageWrapsAtItsLaidOutWidthInTheSamePass)
{
    auto shortOne = std::make_shared<NoticeDialog>();
    auto longOne = std::make_shared<NoticeDialog>();
    longOne->message = "This meeting is being recorded by its host. By staying in the meeting you agree that "
                       "your video, audio and the messages you send are part of the recording.";
    layOut(*shortOne);
    layOut(*longOne);

    auto text = longOne->actualMessageText.lock();
    // The card is 400 points wide with 32 on each side, which leaves 336 for the text.
    EXPECT_DOUBLE_EQ(text->frame().width(), 400 - 2 * 32);
    // A wrapping text takes its height from this width, so it has to follow the laid-out width or
    // the height would belong to another line count.
    EXPECT_DOUBLE_EQ(text->preferredMaxLayoutWidth(), text->frame().width());
    const kit::CGFloat oneLine = shortOne->actualMessageText.lock()->frame().height();
    // The limit of 2.5 lies between two lines and three, so small differences in line spacing do
    // not matter.
    EXPECT_GT(text->frame().height(), 2.5 * oneLine) << "three lines or more";
    EXPECT_DOUBLE_EQ(text->frame().height(), text->intrinsicContentSize().height)
        << "the height its width gives, after a single layout call";
    // The disclaimer starts at or below the message's bottom edge, so the extra lines push it down
    // and do not run over it.
    EXPECT_GE(topFromTop(*longOne->disclaimerMessageText.lock()), text->frame().maxY());
}

TEST_F(StockDialogFixture, SnapshotShowsTheStockDialogsOverADimmedPresenter)
{
    struct Shot {
        const char* file;
        std::shared_ptr<kit::ViewController> content;
    };
    auto notice = std::make_shared<NoticeDialog>();
    auto confirm = std::make_shared<ConfirmDialog>();
    for (const Shot& shot :
         {Shot{"stock-dialog-single.png", notice}, Shot{"stock-dialog-dual.png", confirm}}) {
        auto presenter = std::make_shared<kit::ViewController>();
        auto backdrop = std::make_shared<kit::View>(kit::Rect{{0, 0}, {640, 480}});
        backdrop->setWantsLayer(true);
        backdrop->layer()->setBackgroundColor(kit::Color(0.2, 0.6, 1.0, 1));
        presenter->setView(backdrop);
        // The window has the backdrop's size, so the dimmed presenter fills it and the point (10,
        // 10) lies on it.
        auto window = kit::Window::make({{0, 0}, {640, 480}});
        window->setContentView(backdrop);

        std::shared_ptr<DialogViewController> host;
        // The content is held by its base type here, so it is cast back to hand presentDialog the
        // concrete dialog. What is not a NoticeDialog can be nothing but the ConfirmDialog, which
        // makes the static cast valid.
        if (auto single = std::dynamic_pointer_cast<NoticeDialog>(shot.content))
            host = presentDialog(*presenter, single);
        else
            host = presentDialog(*presenter, std::static_pointer_cast<ConfirmDialog>(shot.content));

        apptest::checkScreen(window, std::filesystem::path(shot.file).stem().string() + "@2x");
        // At scale 1 one pixel is one point, so the window coordinates below can index the bitmap
        // directly.
        render::WindowRenderer renderer(window, 1);
        renderer.display();
        const auto png = renderer.pngRepresentation();
        const auto path = std::filesystem::path(::testing::TempDir()) / shot.file;
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // Ends the test if the file cannot be opened, before fwrite would be given a null pointer.
        ASSERT_TRUE(file);
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);

        const auto& bitmap = *renderer.bitmap();
        // Outside the card: the backdrop at half brightness.
        const kit::Color corner = bitmap.colorAt(10, 10);
        // Half of the backdrop's 0.2, 0.6 and 1.0 gives 0.1, 0.3 and 0.5; the tolerance absorbs
        // rounding to pixel values.
        EXPECT_NEAR(corner.redComponent(), 0.1, 0.02) << shot.file;
        EXPECT_NEAR(corner.greenComponent(), 0.3, 0.02) << shot.file;
        EXPECT_NEAR(corner.blueComponent(), 0.5, 0.02) << shot.file;
        // The card itself is white and undimmed, centred.
        const kit::Rect card = shot.content->view()->convertRectTo(shot.content->view()->bounds(), nullptr);
        // Half of the 640 by 480 window.
        EXPECT_DOUBLE_EQ(card.midX(), 320) << shot.file;
        EXPECT_DOUBLE_EQ(card.midY(), 240) << shot.file;
        // The sample lies 12 points in from the card's top left corner, clear of its edge. Window
        // y grows upwards and bitmap rows count downwards, hence 480 - maxY: a card whose top is
        // at 340 is sampled in row 152.
        const kit::Color inside =
            bitmap.colorAt(static_cast<int>(card.minX() + 12), static_cast<int>(480 - card.maxY() + 12));
        EXPECT_NEAR(inside.redComponent(), 1, 0.02) << shot.file;
        EXPECT_NEAR(inside.blueComponent(), 1, 0.02) << shot.file;
        // Takes the dialog down before the next round presents another one from a new window.
        dismissDialog(*presenter, host);
    }
}
