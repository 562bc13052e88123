/*
 * Checks that an alert gives exactly one answer, whether run as a blocking modal or as a sheet,
 * and that its layout holds long texts. Because runModal does not return until it is answered, the
 * tests either inject an answer provider or queue a block on the main queue beforehand, which the
 * modal loop then runs. Sheets return at once and report through a completion. The test clock
 * drives what is delayed, and the fixture resets the shared application before and after each
 * test.
 */
#include "platform/kit/alerts/Alert.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/TestClock.h"
#include "platform/foundation/Timer.h"
#include "platform/kit/View.h"
#include "platform/kit/Window.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

#include <gtest/gtest.h>

using kit::Alert;
using kit::Event;
using kit::EventType;

namespace {

class AlertTest : public ::testing::Test {
protected:
    AlertTest() { kit::Application::shared().resetForTesting(); }
    ~AlertTest() override
    {
        // The provider is static, so one left in place would answer the alerts of later tests.
        Alert::setAnswerProviderForTesting({});
        kit::Application::shared().resetForTesting();
    }

    std::shared_ptr<Alert> makeAlert()
    {
        auto alert = std::make_shared<Alert>();
        alert->setMessageText("Leave the meeting?");
        alert->setInformativeText("The others stay.");
        alert->addButton("Leave");
        alert->addButton("Cancel");
        return alert;
    }
    void click(const std::shared_ptr<kit::View>& button)
    {
        // Events take window coordinates, so the button's bounds are converted with nullptr as the
        // target.
        const kit::Rect rect = button->convertRectTo(button->bounds(), nullptr);
        for (auto type : {EventType::leftMouseDown, EventType::leftMouseUp})
            kit::Application::shared().sendEvent(
                Event::mouseEvent(type, rect.mid(), 0, button->window()->weak_from_this().lock()));
    }

    foundation::TestClock clock;
};

} // namespace

TEST_F(AlertTest, InjectedAnswersEndRunModalAndTheAlertWasShownMeanwhile)
{
    int asked = 0;
    Alert::setAnswerProviderForTesting([&](Alert& alert) -> std::optional<kit::ModalResponse> {
        ++asked;
        // The provider is asked while runModal is still running, so this is the place to see the
        // alert on screen.
        EXPECT_TRUE(alert.isShown());
        EXPECT_EQ(alert.messageText(), "Leave the meeting?");
        return kit::kAlertSecondButtonReturn;
    });
    auto alert = makeAlert();
    EXPECT_EQ(alert->runModal(), kit::kAlertSecondButtonReturn);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(alert->isShown());
}

TEST_F(AlertTest, ButtonsAndKeysAnswerWhileOtherWindowsWait)
{
    auto alert = makeAlert();
    ASSERT_EQ(alert->buttons().size(), 2u);
    // Counts the presses that reach a window behind the alert. The view fills that window's
    // content, so a press at (50, 50) would be counted if it were delivered.
    class Pressed final : public kit::View {
    public:
        using View::View;
        void mouseDown(const Event&) override { ++downs; }
        int downs = 0;
    };
    auto other = kit::Window::make({{0, 0}, {100, 100}}, kit::WindowStyleMask::titled);
    auto pressed = std::make_shared<Pressed>(kit::Rect{{0, 0}, {100, 100}});
    other->setContentView(pressed);
    other->orderFront();
    // Queued before runModal, and run by its loop. The click at the end is what lets runModal
    // return.
    foundation::DispatchQueue::main().async([&] {
        // The first button sits rightmost.
        EXPECT_GT(alert->buttons()[0]->frame().origin.x, alert->buttons()[1]->frame().origin.x);
        kit::Application::shared().sendEvent(Event::mouseEvent(EventType::leftMouseDown, {50, 50}, 0, other));
        // The modal alert holds back events for other windows, so the press sent just above is
        // dropped.
        EXPECT_EQ(pressed->downs, 0);
        click(alert->buttons()[1]);
    });
    EXPECT_EQ(alert->runModal(), kit::kAlertSecondButtonReturn);

    // The same alert is run again, so an answer from the previous run must not carry over. Return
    // stands for the first button, and Escape below for the second, here Cancel.
    foundation::DispatchQueue::main().async([&] {
        kit::Application::shared().sendEvent(
            Event::keyEvent(EventType::keyDown, kit::KeyCode::returnKey, "\r", 0, alert->window()));
    });
    EXPECT_EQ(alert->runModal(), kit::kAlertFirstButtonReturn);

    foundation::DispatchQueue::main().async([&] {
        kit::Application::shared().sendEvent(
            Event::keyEvent(EventType::keyDown, kit::KeyCode::escape, "\x1b", 0, alert->window()));
    });
    EXPECT_EQ(alert->runModal(), kit::kAlertSecondButtonReturn);
}

TEST_F(AlertTest, DefaultButtonIsOkAndAnUnanswerableAlertAborts)
{
    auto alert = std::make_shared<Alert>();
    alert->setMessageText("Nobody answers");
    // No provider, queued block or timer is there to answer, so runModal gives up with abort
    // instead of waiting for ever.
    EXPECT_EQ(alert->runModal(), kit::kModalResponseAbort);
    // No button was added, so the alert supplied one itself.
    EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string>{"OK"}));
}

TEST_F(AlertTest, DefaultModeTimersWaitForTheModalAlert)
{
    bool fired = false;
    // Due after 0.01 seconds, long before the block at 0.5, so by then only the modal loop can be
    // holding it back. The queue's delayed blocks do run in that loop, or the alert could not be
    // answered.
    auto timer = foundation::Timer::scheduledTimer(0.01, false, [&](foundation::Timer&) { fired = true; });
    auto alert = makeAlert();
    foundation::DispatchQueue::main().asyncAfter(0.5, [&] {
        EXPECT_FALSE(fired);
        alert->respond(kit::kAlertFirstButtonReturn);
    });
    EXPECT_EQ(alert->runModal(), kit::kAlertFirstButtonReturn);
    // The overdue timer is kept, not lost: it fires once the modal loop is over.
    clock.runUntilIdle();
    EXPECT_TRUE(fired);
}

TEST_F(AlertTest, SheetCompletionRunsOnceHoweverItEnds)
{
    auto window = kit::Window::make({{100, 100}, {500, 400}}, kit::WindowStyleMask::titled);
    window->makeKeyAndOrderFront();
    std::vector<kit::ModalResponse> answers;
    auto alert = makeAlert();
    alert->beginSheetModal(*window, [&](kit::ModalResponse r) { answers.push_back(r); });
    EXPECT_EQ(window->attachedSheet(), alert->window());
    click(alert->buttons()[0]);
    // The click has already ended the sheet, so this second answer must be ignored. The list below
    // would otherwise hold two entries.
    alert->respond(kit::kAlertSecondButtonReturn);
    EXPECT_EQ(answers, (std::vector<kit::ModalResponse>{kit::kAlertFirstButtonReturn}));
    EXPECT_EQ(window->attachedSheet(), nullptr);

    // Closing the window answers abort, once.
    answers.clear();
    // The alert can be shown again after it has ended, with a new completion.
    alert->beginSheetModal(*window, [&](kit::ModalResponse r) { answers.push_back(r); });
    window->close();
    alert->respond(kit::kAlertFirstButtonReturn);
    EXPECT_EQ(answers, (std::vector<kit::ModalResponse>{kit::kModalResponseAbort}));

    // An injected answer ends a sheet on the next turn.
    answers.clear();
    // The window was closed above and has to be on screen again to carry a sheet.
    window->makeKeyAndOrderFront();
    Alert::setAnswerProviderForTesting(
        [](Alert&) { return std::optional<kit::ModalResponse>(kit::kAlertSecondButtonReturn); });
    alert->beginSheetModal(*window, [&](kit::ModalResponse r) { answers.push_back(r); });
    // The provider has its answer ready, but the completion must not run inside beginSheetModal,
    // where the caller may not have finished setting up.
    EXPECT_TRUE(answers.empty());
    clock.runUntilIdle();
    EXPECT_EQ(answers, (std::vector<kit::ModalResponse>{kit::kAlertSecondButtonReturn}));
}

TEST_F(AlertTest, LongTextsWrapAndTheAlertGrowsToHoldThem)
{
    const std::string detail =
        "This meeting has been locked by the moderator. You cannot join it until the moderator unlocks it; "
        "ask the moderator to let you in, or try again later. Meanwhile the meeting goes on without you, and "
        "nothing you set before joining is lost.";
    auto window = kit::Window::make({{100, 100}, {500, 400}}, kit::WindowStyleMask::titled);
    window->makeKeyAndOrderFront();
    auto shortAlert = makeAlert();
    shortAlert->beginSheetModal(*window, [](kit::ModalResponse) {});
    // Measured while the short alert is up. It is then answered, which frees the window for the
    // next sheet.
    const auto shortHeight = shortAlert->window()->contentView()->frame().size.height;
    shortAlert->respond(kit::kAlertFirstButtonReturn);

    auto alert = std::make_shared<Alert>();
    alert->setMessageText("Meeting locked");
    alert->setInformativeText(detail);
    alert->beginSheetModal(*window, [](kit::ModalResponse) {});
    auto content = alert->window()->contentView();
    EXPECT_GT(content->frame().size.height, shortHeight);
    // Guards the loop: if no field held the text, the checks inside would be skipped and the test
    // would pass without having looked at anything.
    bool found = false;
    for (const auto& view : content->subviews()) {
        auto field = std::dynamic_pointer_cast<kit::TextField>(view);
        if (!field || field->stringValue() != detail)
            continue;
        found = true;
        // The height is compared with what the field itself needs for its text, so a clipped last
        // line fails here. The checks after it keep the field inside the alert's content.
        EXPECT_GE(field->frame().size.height, field->intrinsicContentSize().height)
            << "every wrapped line shows";
        EXPECT_LE(field->frame().size.width, content->bounds().size.width);
        EXPECT_GE(field->frame().origin.y, 0);
        EXPECT_LE(field->frame().maxY(), content->bounds().size.height);
    }
    EXPECT_TRUE(found);
    alert->respond(kit::kAlertFirstButtonReturn);
}
