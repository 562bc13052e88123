/*
 * Tests two dialogs by building them on a container, clicking their buttons and reading their
 * texts. The take-over dialog serves both a waiting screen share and a waiting control request, so
 * an answer must reach the right manager and the question must follow the presenter and the
 * session. The permission dialog shows its steps and passes its two buttons on to the controllee's
 * manager. Fakes record the calls, while presenter and session come from real core managers.
 */
#include "app/share/RemoteControl/RDCDialogs.h"
#include "app/share/RemoteControl/SharingHijackDialogModel.h"

#include "app/services/ContentShareUIManagerProtocol.h"
#include "app/services/RDCControlleeUIManagerProtocol.h"
#include "app/services/RDCControllerUIManagerProtocol.h"
#include "app/share/ContentReceiveUIManager.h"
#include "app/ui/controls/SubmitButtons.h"
#include "frameworks/basecore/Container.h"
#include "frameworks/clientcore/ContentReceiveManager.h"
#include "frameworks/clientcore/Participant.h"
#include "frameworks/clientcore/RDCBystanderManager.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/text/Font.h"
#include "tests/app/support/ContentShareFakes.h"
#include "tests/app/support/RDCFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The take-over dialog over the meeting's four services: the share flow and the controlling side are
// fakes that record their calls, the presenter and the desktop-control session are the core's.
struct HijackFixture {
    // Declared first, so it is built before the dialog and the services and destroyed after them.
    foundation::TestClock clock;
    std::shared_ptr<apptest::FakeContentShareUIManager> flow =
        std::make_shared<apptest::FakeContentShareUIManager>();
    std::shared_ptr<apptest::FakeRDCControllerUIManager> controller =
        std::make_shared<apptest::FakeRDCControllerUIManager>();
    std::shared_ptr<clientcore::ContentReceiveManager> receive =
        std::make_shared<clientcore::ContentReceiveManager>();
    std::shared_ptr<clientcore::RDCBystanderManager> bystander =
        std::make_shared<clientcore::RDCBystanderManager>();
    std::shared_ptr<basecore::Container> container = basecore::Container::create();
    std::shared_ptr<app::SharingHijackDialogViewController> dialog =
        std::make_shared<app::SharingHijackDialogViewController>();

    HijackFixture()
    {
        // The factories capture this and return the fixture's own fakes, so the fixture must not
        // be moved, and a test can set flags on the same objects that the dialog asks.
        container->registerService<app::ContentShareUIManagerProtocol>([this](auto&) { return flow; });
        container->registerService<app::RDCControllerUIManagerProtocol>([this](auto&) { return controller; });
        // This manager is made when the factory runs, but over the fixture's receive, so setting a
        // presenter there reaches the dialog.
        container->registerService<app::ContentReceiveUIManagerProtocol>(
            [this](auto&) { return app::ContentReceiveUIManager::create(receive); });
        container->registerService<clientcore::RDCBystanderManagerProtocol>(
            [this](auto&) { return bystander; });
        // The container goes in before the first view() call, which makes the dialog load its
        // view. Texts and buttons are reached through weak pointers, so the view has to be there
        // before a test locks one.
        dialog->setContainer(container);
        dialog->view();
    }

    // The text field is held weakly: this works while the dialog and its loaded view are alive,
    // and the locked pointer is not checked for null.
    std::string text() const { return dialog->disclaimerMessageText.lock()->stringValue(); }
};

// The guid is derived from the first name given, so it stays the same when a test renames the
// participant later.
std::shared_ptr<clientcore::Participant> participant(const std::string& name)
{
    return std::make_shared<clientcore::Participant>("guid-" + name, name,
                                                     clientcore::ParticipantEndpointType::currentApp, false);
}

TEST(SharingHijackDialog, eachAnswerReachesTheManagerWhoseQuestionIsUp)
{
    struct Case {
        const char* name;
        // These two flags stand for the two questions that may be up. The four lists below are the
        // exact calls expected on each manager for either answer, with an empty list meaning that
        // it must hear nothing.
        bool shareWaits;
        bool requestWaits;
        Strings flowOnContinue, controllerOnContinue, flowOnCancel, controllerOnCancel;
    };
    const Case cases[] = {
        {"a share waits", true, false, {"continueSharingScreen"}, {}, {"cancelSelection"}, {}},
        {"a control request waits", false, true, {}, {"continueRequestControl"}, {}, {"cancel"}},
        {"both wait: the share's question wins",
         true,
         true,
         {"continueSharingScreen"},
         {},
         {"cancelSelection"},
         {}},
        {"neither waits any more (the other share ended)", false, false, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // One click answers the question, so continue and cancel each get their own fixture.
        for (bool proceed : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (proceed ? ", continue" : ", cancel"));
            HijackFixture f;
            // The flags are set after the dialog has loaded, so it can't rely on what they were
            // when it was built.
            f.flow->hijack->setValue(c.shareWaits);
            f.controller->hijackDialog->setValue(c.requestWaits);
            // The blue button continues and the gray one cancels. They are cast to their common
            // base so that both branches of the choice have one type.
            auto button = proceed ? std::static_pointer_cast<kit::Control>(f.dialog->blueSubmitButton.lock())
                                  : std::static_pointer_cast<kit::Control>(f.dialog->graySubmitButton.lock());
            ASSERT_TRUE(button);
            button->performClick();
            // Both managers are checked after each click. In the row where both wait, this shows
            // that the request is left alone and not answered along with the share.
            EXPECT_EQ(f.flow->calls, proceed ? c.flowOnContinue : c.flowOnCancel);
            EXPECT_EQ(f.controller->calls, proceed ? c.controllerOnContinue : c.controllerOnCancel);
        }
    }
}

TEST(SharingHijackDialog, theQuestionFollowsThePresenterItsNameAndTheControlSession)
{
    HijackFixture f;
    // With no presenter set, the question still reads as a sentence, with "Someone" in place of
    // the name.
    EXPECT_EQ(f.text(), "This will replace Someone's screen share. Are you sure you want to take over?");
    auto henry = participant("Henry Hughes");
    f.receive->setPresenter(henry);
    EXPECT_EQ(f.text(), "This will replace Henry Hughes's screen share. Are you sure you want to take over?");
    // The presenter is not set again, so the text has to watch the name of the current one.
    henry->serviceSetName("Henry H.");
    EXPECT_EQ(f.text(), "This will replace Henry H.'s screen share. Are you sure you want to take over?");
    // A desktop-control session in the meeting is what the take-over ends, also for a share.
    f.bystander->setSession("guid-iris", "guid-Henry Hughes");
    // The session changes the wording but not the name: that is still the presenter's, even though
    // the session was set with "guid-iris" first.
    EXPECT_EQ(f.text(),
              "This will end Henry H.'s desktop control session. Are you sure you want to take over?");
    // The session keeps running, so the new presenter's name appears in the session wording and
    // not in the one about the share.
    f.receive->setPresenter(participant("Iris Ito"));
    EXPECT_EQ(f.text(),
              "This will end Iris Ito's desktop control session. Are you sure you want to take over?");
}

TEST(RDCPermissionDialog, TheStepsShowTheCheckboxAndEachButtonAsksTheManager)
{
    auto controllee = std::make_shared<apptest::FakeRDCControlleeUIManager>();
    auto container = basecore::Container::create();
    // The controllee's manager is the one service registered, which is enough for this dialog to
    // load and to answer.
    container->registerService<app::RDCControlleeUIManagerProtocol>(
        [controllee](auto&) { return controllee; });
    auto dialog = std::make_shared<app::RDCPermissionDialogViewController>();
    dialog->setContainer(container);
    dialog->view();
    const std::string attachment = "\xEF\xBF\xBC"; // the picture's place in the text
    // The picture of the checkbox counts as a character in the plain string, so the comparison
    // also fixes its place between "box" and "next".
    EXPECT_EQ(dialog->disclaimerMessageText.lock()->attributedStringValue().string(),
              "1. Click the lock 🔒 and log in\n2. Check the box " + attachment + " next to Corvana");
    // The accessibility title is the second step alone, with its number, and it keeps the
    // picture's place.
    EXPECT_EQ(dialog->model()->permissionsAccessibilityTitle().string(),
              "2. Check the box " + attachment + " next to Corvana");

    // Locking turns the weak pointers into owning ones, which keeps both buttons alive through the
    // clicks below. A missing button stops the test at the assertion.
    auto open = dialog->blueSubmitButton.lock();
    auto deny = dialog->graySubmitButton.lock();
    ASSERT_TRUE(open && deny);
    EXPECT_EQ(open->text->value(), std::optional<std::string>("OPEN SYSTEM PREFERENCES"));
    EXPECT_EQ(deny->text->value(), std::optional<std::string>("DENY"));
    // The two buttons differ in type, so they are cast to the base that has the font, and one loop
    // checks both.
    for (const app::SimpleButton* button :
         {static_cast<app::SimpleButton*>(open.get()), static_cast<app::SimpleButton*>(deny.get())}) {
        EXPECT_EQ(button->font().fontName(), "ProximaNova-Bold");
        EXPECT_EQ(button->font().pointSize(), 12);
    }
    // Both buttons are clicked on the same dialog: opening the preferences must not keep a later
    // denial from getting through, and the calls must arrive in the order of the clicks.
    open->performClick();
    deny->performClick();
    EXPECT_EQ(controllee->calls, (Strings{"openSystemPreferenceForRDC", "denyControl"}));
}

} // namespace
