/*
 * Checks the account-locked dialog: its texts, colours and image once loaded, and that its button
 * reports to the sign-in UI manager and leaves the flag alone.
 */
#include "app/session/SignInFraudAlertDialogViewController.h"
#include "app/ui/controls/SubmitButtons.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/basecore/Container.h"
#include "platform/kit/app/Application.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"
#include "tests/app/session/SignInFakes.h"

#include <gtest/gtest.h>

namespace {

using namespace sessiontest;

TEST(SignInFraudAlertDialog, TellsOfTheLockAndItsButtonOnlyClearsTheFlag)
{
    kit::Application::shared().resetForTesting();
    auto ui = std::make_shared<CountingSignInUIManager>();
    // With this off the fake only counts dismissals, so a flag that changed below could only have
    // been changed by the dialog.
    ui->dismissClearsFlag = false;
    auto container = basecore::Container::create();
    container->registerService<app::SignInUIManagerProtocol>([ui](basecore::Resolver&) { return ui; });

    auto dialog = std::make_shared<app::SignInFraudAlertDialogViewController>();
    EXPECT_EQ(dialog->nibName(), "SingleButtonDialogViewController");
    // The container goes in before the view loads, so the UI manager can be resolved from then on.
    dialog->setContainer(container);
    dialog->loadViewIfNeeded();

    // The outlets are weak pointers: lock() gives null for one that was not connected or whose
    // view is gone, hence the check before their first use.
    auto headline = dialog->actualMessageText.lock();
    auto explanation = dialog->disclaimerMessageText.lock();
    auto button = dialog->okayButton.lock();
    ASSERT_TRUE(headline && explanation && button);
    EXPECT_EQ(headline->stringValue(), "Account Locked");
    EXPECT_EQ(explanation->stringValue(),
              "Your account is temporarily locked due to possible fraudulent activity. "
              "To unlock, please check your email.");
    EXPECT_EQ(headline->textColor(), app::Colors::fiftyShadesDarker());
    EXPECT_EQ(explanation->textColor(), app::Colors::fiftyShadesDarker());
    EXPECT_EQ(button->title(), "GOT IT!");
    EXPECT_EQ(button->font(), kit::Font::requiredNamed("ProximaNova-Bold", 14));
    EXPECT_TRUE(dialog->dialogImageView.lock()->image());

    ui->fraud->setValue(true);
    button->performClick();
    EXPECT_EQ(ui->dismissals, 1);
    EXPECT_TRUE(ui->fraud->value()) << "the dialog leaves the flag to the sign-in UI manager";
    kit::Application::shared().resetForTesting();
}

} // namespace
