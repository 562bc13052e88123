// After a meeting the dashboard asks the survey the meeting names: the all hands asks for stars. Two
// stars open the comment box; the answer with its comment reaches the simulated service, which writes
// it down, and the survey leaves the dashboard. The quiet review asks for a score from 0 to 10 in the
// question the world gives it; a chosen score is sent with submit, and the thanks card fades.

#include "tests/e2e/CorvanaTest.h"

#include <nlohmann/json.hpp>

using namespace e2e;
using namespace std::chrono_literals;

// Leaves a meeting as a guest, answers the survey the dashboard then shows, and checks the outcome
// twice: on the screen, and in the JSON file the simulated service keeps under the test's home.
// Which survey appears depends on the meeting number joined, stars for one and a score from 0 to
// 10 for the other. Both tests expect exactly one entry in the file, so they rely on starting
// without earlier answers.
class FeedbackSurvey : public CorvanaTest {
protected:
    void prepareHome() override { writeSettings(R"({"AudioSelection": "computer"})"); }
    std::filesystem::path answersFile() const
    {
        return _desktop->home() / ".local" / "share" / "corvana" / "simservice" / "feedback-answers.json";
    }
    // The answers the simulated service wrote down, once there is one.
    nlohmann::json waitForAnswers()
    {
        nlohmann::json answers;
        const bool written = waitUntil(
            [&] {
                std::ifstream in(answersFile());
                // With exceptions turned off, a missing or half-written file parses to a discarded
                // value, which is no array, so the poll goes on.
                answers = nlohmann::json::parse(in, nullptr, false);
                return answers.is_array() && !answers.empty();
            },
            10s);
        // EXPECT, because ASSERT needs a function returning void. On a timeout the failure is
        // recorded and the last value read is still returned.
        EXPECT_TRUE(written) << "no answer written to " << answersFile();
        return answers;
    }
};

TEST_F(FeedbackSurvey, twoStarsAndACommentAfterTheAllHandsReachTheService)
{
    joinAsGuest("400500600");
    // A fatal failure inside joinAsGuest() only returns from that helper, so it has to be asked
    // for here.
    if (HasFatalFailure())
        return;
    auto leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    corvana().click(leave);

    auto twoStars = corvana().waitFor("push button", "Star Button 2", 30s);
    ASSERT_TRUE(twoStars) << "the survey on the dashboard\n" << corvana().dump();
    ASSERT_TRUE(corvana().waitFor("label", "How would you rate the overall experience of your meeting?"))
        << corvana().dump();
    corvana().click(twoStars);

    // The comment box opens with the keyboard in it.
    auto comments = corvana().waitFor("text", "Feedback Comments Textview");
    ASSERT_TRUE(comments) << corvana().dump();
    corvana().click(comments);
    // Keys go to whatever holds the focus, so typing waits for it, and the submit below waits
    // until the whole comment has arrived in the box.
    ASSERT_TRUE(waitUntil([&] { return comments.hasState("focused"); })) << corvana().dump();
    input().type("The slides froze twice");
    ASSERT_TRUE(waitUntil([&] { return comments.text() == "The slides froze twice"; })) << comments.text();
    auto submit = corvana().waitFor("push button", "SUBMIT");
    ASSERT_TRUE(submit) << corvana().dump();
    corvana().click(submit);
    EXPECT_TRUE(corvana().waitFor("label", "Thanks for your feedback!", 10s)) << corvana().dump();

    nlohmann::json answers;
    // An ASSERT in the test body, unlike the EXPECT in waitForAnswers(), ends the test on a
    // timeout before answers[0] is read.
    ASSERT_TRUE(waitUntil(
        [&] {
            std::ifstream in(answersFile());
            answers = nlohmann::json::parse(in, nullptr, false);
            return answers.is_array() && !answers.empty();
        },
        10s))
        << "no answer written to " << answersFile();
    // One entry means the stars and the comment arrived as a single answer, not one for the star
    // click and another for the submit.
    ASSERT_EQ(answers.size(), 1u) << answers.dump();
    EXPECT_EQ(answers[0]["meetingID"], "400500600");
    EXPECT_EQ(answers[0]["rating"], 2);
    EXPECT_EQ(answers[0]["kind"], "stars");
    EXPECT_EQ(answers[0]["comment"], "The slides froze twice");
    EXPECT_EQ(answers[0]["submitted"], true);

    EXPECT_TRUE(corvana().waitForGone("push button", "Star Button 2", 10s)) << "the survey fades out\n"
                                                                            << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "the guest's dashboard again\n"
                                                          << corvana().dump();
}

TEST_F(FeedbackSurvey, aScoreAfterTheQuietReviewReachesTheServiceAndTheThanksFade)
{
    joinAsGuest("330330330");
    if (HasFatalFailure())
        return;
    auto leave = wakeControls("Leave");
    ASSERT_TRUE(leave) << corvana().dump();
    corvana().click(leave);

    auto nine = corvana().waitFor("push button", "TNPS Button 9", 30s);
    ASSERT_TRUE(nine) << "the score survey on the dashboard\n" << corvana().dump();
    EXPECT_TRUE(
        corvana().waitFor("label", "How likely are you to recommend Corvana to a friend or colleague?"))
        << "the world's question for the quiet review\n"
        << corvana().dump();
    // No waiting for these: button 9 is already there, and both ends of the scale belong to the
    // same survey.
    EXPECT_TRUE(corvana().application().find("push button", "TNPS Button 0")) << corvana().dump();
    EXPECT_TRUE(corvana().application().find("push button", "TNPS Button 10")) << corvana().dump();
    EXPECT_FALSE(corvana().application().find("push button", "Star Button 1"))
        << "no stars in a score survey";
    corvana().click(nine);

    // The score stays chosen and asks for a comment; nothing is sent before submit.
    ASSERT_TRUE(corvana().waitFor("label", "You rated us")) << corvana().dump();
    auto submit = corvana().waitFor("push button", "SUBMIT");
    ASSERT_TRUE(submit) << corvana().dump();
    // Looked at only after "You rated us" is up, when the click on 9 has been handled; any
    // earlier, a missing file would prove little.
    EXPECT_FALSE(std::filesystem::exists(answersFile())) << "sent before submit";
    corvana().click(submit);

    auto thanks = corvana().waitFor("label", "Thanks for your feedback!", 10s);
    EXPECT_TRUE(thanks) << corvana().dump();
    const auto answers = waitForAnswers();
    ASSERT_EQ(answers.size(), 1u) << answers.dump();
    EXPECT_EQ(answers[0]["meetingID"], "330330330");
    EXPECT_EQ(answers[0]["kind"], "score");
    EXPECT_EQ(answers[0]["rating"], 9);
    // Nothing was typed, and the entry still has to carry a comment: an empty string, which null
    // would not equal.
    EXPECT_EQ(answers[0]["comment"], "");
    EXPECT_EQ(answers[0]["submitted"], true);

    EXPECT_TRUE(corvana().waitForGone("label", "Thanks for your feedback!", 10s)) << "the thanks card fades\n"
                                                                                  << corvana().dump();
    // A single look is enough, as the thanks card has gone by now; the score buttons must not come
    // back after it.
    EXPECT_FALSE(corvana().application().find("push button", "TNPS Button 9")) << corvana().dump();
    EXPECT_TRUE(corvana().waitFor("entry", "Meeting ID")) << "the guest's dashboard again\n"
                                                          << corvana().dump();
}
