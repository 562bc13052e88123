/*
 * Checks when the expired-session sheet appears and when closing it counts as an acknowledgement.
 * The owed property says that a prompt is due, showIfOwed tries to show it in the given window,
 * and the callback clears the property and counts. Nobody clicks here: an answer provider records
 * the sheet's text and presses the first button. The test runs the clock until idle before it
 * reads a result.
 */
#include "DashboardFixture.h"

#include "app/dashboard/SessionExpiredPrompt.h"
#include "platform/kit/Window.h"
#include "platform/kit/alerts/Alert.h"
#include "platform/kit/app/Application.h"

#include <string>
#include <vector>

namespace {

class SessionExpiredPromptTest : public dashtest::DashboardFixture {
protected:
    SessionExpiredPromptTest()
    {
        kit::Application::shared().resetForTesting();
        kit::Alert::setAnswerProviderForTesting(
            [this](kit::Alert& alert) -> std::optional<kit::ModalResponse> {
                sheets.push_back(alert.messageText());
                return kit::kAlertFirstButtonReturn;
            });
        prompt = std::make_shared<app::SessionExpiredPrompt>(owed, [this] {
            // Clearing the debt here is what keeps a later showIfOwed from telling the same expiry
            // again.
            owed->setValue(false);
            ++acknowledgements;
        });
    }
    ~SessionExpiredPromptTest() override
    {
        // The order matters: work left over from closing the window may still reach the provider
        // and the members, so the clock runs while both exist. The provider captures this and is
        // held outside the fixture, so it is removed before the members go.
        window->close();
        clock.runUntilIdle();
        kit::Alert::setAnswerProviderForTesting({});
        kit::Application::shared().resetForTesting();
    }

    std::shared_ptr<talvo::StoredProperty<bool>> owed = apptest::stored(false);
    std::shared_ptr<app::SessionExpiredPrompt> prompt;
    std::shared_ptr<kit::Window> window =
        kit::Window::make({{0, 0}, {800, 600}}, kit::WindowStyleMask::titled);
    std::vector<std::string> sheets;
    int acknowledgements = 0;
};

TEST_F(SessionExpiredPromptTest, OwedInNoWindowItShowsOnceThereIsOneAndClosingItAcknowledges)
{
    window->orderFront();
    prompt->showIfOwed(window.get());
    clock.runUntilIdle();
    EXPECT_TRUE(sheets.empty()) << "nothing is owed yet";

    owed->setValue(true);
    // Without a window the debt has to stay: no sheet shows and the callback does not run, so the
    // next call with a window can still pay it.
    prompt->showIfOwed(nullptr);
    clock.runUntilIdle();
    EXPECT_TRUE(sheets.empty());
    EXPECT_EQ(acknowledgements, 0) << "not acknowledged before it was seen";

    prompt->showIfOwed(window.get());
    prompt->showIfOwed(window.get()); // a second call while it shows adds no sheet
    clock.runUntilIdle();
    EXPECT_EQ(sheets, std::vector<std::string>{"Your session has expired. Please log in again."});
    EXPECT_EQ(acknowledgements, 1);
    EXPECT_EQ(prompt->alert(), nullptr) << "the closed sheet is dropped";

    // Raising the property again stands for a second expiry. The totals go from 1 to 2, which
    // would fail if the prompt remembered having been shown once.
    owed->setValue(true);
    prompt->showIfOwed(window.get());
    clock.runUntilIdle();
    EXPECT_EQ(sheets.size(), 2u) << "a later expiry is told again";
    EXPECT_EQ(acknowledgements, 2);
}

} // namespace
