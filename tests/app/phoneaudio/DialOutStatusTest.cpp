// The call-me state as the dialogs see it: the core's statuses mapped on the test clock with the
// confirmation delay, the disconnected time-out and degraded mode; and the three text operations.

#include "tests/app/phoneaudio/PhoneAudioFakes.h"

#include "app/phoneaudio/PSTNDialOutUIManager.h"
#include "frameworks/api/QACError.h"
#include "frameworks/clientcore/PairedConnectionManager.h"
#include "frameworks/clientcore/ResiliencyManager.h"
#include "platform/foundation/TestClock.h"

#include <gtest/gtest.h>

namespace {

using app::ZelkDialOutStatus;
using clientcore::DialOutStatus;
using State = std::optional<ZelkDialOutStatus>;

// Hands out one settable flag as the degraded-mode property, so a test can switch the mode without
// replacing the object the manager holds. The mode is off unless a test sets it.
class Degraded final : public clientcore::ResiliencyManagerProtocol {
public:
    std::shared_ptr<talvo::StoredProperty<bool>> flag = std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<const talvo::Property<bool>> degradedMode() const override { return flag; }
};

// A core report at a moment (ms from the start), or a check of the state then.
struct Step {
    // Absolute, not a delay after the previous step. Steps must stand in rising order, because the
    // loop advances the clock by the difference between neighbours.
    int atMS;
    // The two levels of optional mean different things. An empty outer one reports nothing and the
    // step only checks; a filled outer one holding an empty inner one makes the core report that
    // it has no status.
    std::optional<std::optional<DialOutStatus>> report;
    // The state right after this step's report, if it has one. An empty value means that no
    // call-me state is shown at all.
    State expected;
};

struct Sequence {
    const char* name;
    bool degraded;
    std::vector<Step> steps;
};

// As a step's report this empties the outer optional, so it means "only check". A step in which
// the core's status goes away must spell out std::optional<DialOutStatus>() instead.
constexpr auto none = std::nullopt;

class DialOutStatusTest : public testing::TestWithParam<Sequence> {
protected:
    // The manager is never given this clock, yet its delays run on it, so the clock has to exist
    // before the manager is created and has to outlive it.
    foundation::TestClock clock;
    std::shared_ptr<phonetest::FakePairedConnection> core =
        std::make_shared<phonetest::FakePairedConnection>();
    std::shared_ptr<Degraded> resiliency = std::make_shared<Degraded>();
};

TEST_P(DialOutStatusTest, FollowsTheCoreOnTheClock)
{
    const auto& sequence = GetParam();
    // Set before the manager is created, so that even the first report is mapped in the mode under
    // test.
    resiliency->flag->setValue(sequence.degraded);
    auto manager = app::PSTNDialOutUIManager::create(core, resiliency);
    int now = 0;
    for (const auto& step : sequence.steps) {
        // Time moves before the report is made, so a delay that has run out by this step takes
        // effect first. Going from 3000 to 6999, for example, advances the clock by 3999 ms.
        clock.advance(step.atMS - now);
        now = step.atMS;
        if (step.report)
            core->status->setValue(*step.report);
        // Nothing else is run between the report and this check, so the mapping has to happen
        // within setValue or within the clock's advance.
        EXPECT_EQ(manager->dialOutState()->value(), step.expected)
            << sequence.name << " at " << step.atMS << " ms";
    }
}

// The checks stand 1 ms on either side of each deadline. Connected at 3000 plus 4000 gives 7000,
// so the state is connected at 6999 and done at 7001. A hang-up at 2000 plus 6000 gives 8000,
// checked at 7999 and 8001; the check at 4500 shows that the confirmation due at 4000 no longer
// turns the state into done. A busy call at 0 would time out at 6000, but the new call ringing
// since 2000 is still calling at 7000.
INSTANTIATE_TEST_SUITE_P(
    Sequences, DialOutStatusTest,
    testing::Values(Sequence{"answered call is confirmed for 4 s",
                             false,
                             {{0, DialOutStatus::dialing, ZelkDialOutStatus::calling},
                              {1000, DialOutStatus::ringing, ZelkDialOutStatus::calling},
                              {2000, DialOutStatus::connecting, ZelkDialOutStatus::connecting},
                              {3000, DialOutStatus::connected, ZelkDialOutStatus::connected},
                              {6999, none, ZelkDialOutStatus::connected},
                              {7001, none, ZelkDialOutStatus::done}}},
                    Sequence{"done is kept on a fifth-case report, without a new confirmation",
                             false,
                             {{0, DialOutStatus::connected, ZelkDialOutStatus::connected},
                              {4001, none, ZelkDialOutStatus::done},
                              {5000, DialOutStatus::connected, ZelkDialOutStatus::done},
                              {10000, none, ZelkDialOutStatus::done}}},
                    Sequence{"a hang-up within the confirmation stays disconnected, then times out after 6 s",
                             false,
                             {{0, DialOutStatus::connected, ZelkDialOutStatus::connected},
                              {2000, DialOutStatus::hungUp, ZelkDialOutStatus::disconnected},
                              {4500, none, ZelkDialOutStatus::disconnected},
                              {7999, none, ZelkDialOutStatus::disconnected},
                              {8001, none, std::nullopt}}},
                    Sequence{"the first case clears at once and the time-out then finds nothing",
                             false,
                             {{0, DialOutStatus::busy, ZelkDialOutStatus::disconnected},
                              {1000, DialOutStatus::idle, std::nullopt},
                              {2000, DialOutStatus::ringing, ZelkDialOutStatus::calling},
                              {7000, none, ZelkDialOutStatus::calling}}},
                    Sequence{"an absent status clears disconnected at once",
                             false,
                             {{0, DialOutStatus::noAnswer, ZelkDialOutStatus::disconnected},
                              {500, std::optional<DialOutStatus>(), std::nullopt}}},
                    Sequence{"degraded mode skips the dialogs of a call still dialling",
                             true,
                             {{0, DialOutStatus::dialing, ZelkDialOutStatus::done},
                              {1000, DialOutStatus::ringing, ZelkDialOutStatus::calling}}}),
    [](const testing::TestParamInfo<Sequence>& info) { return "case" + std::to_string(info.index); });

TEST(DialOutTryAgainTest, CancellingTheTimeOutKeepsDisconnectedUntilTheCoreMoves)
{
    foundation::TestClock clock;
    auto core = std::make_shared<phonetest::FakePairedConnection>();
    auto manager = app::PSTNDialOutUIManager::create(core, std::make_shared<Degraded>());
    core->status->setValue(DialOutStatus::failed);
    clock.advance(1000);
    // Cancelled one second after the failure, five seconds before the state would have cleared by
    // itself.
    manager->cancelDisconnectedTimeoutTimer();
    // The clock now stands at 11000 ms, well past the 6000 ms time-out, so the state can only have
    // stayed because of the cancellation.
    clock.advance(10000);
    EXPECT_EQ(manager->dialOutState()->value(), ZelkDialOutStatus::disconnected);
    core->status->setValue(std::nullopt);
    EXPECT_EQ(manager->dialOutState()->value(), std::nullopt);
}

TEST(DialOutTextsTest, FormatPhoneNumber)
{
    // A dot goes in before the fourth and the seventh character, so three characters get no
    // trailing dot. Input is cut after ten: "140855501009" loses its final "09" and becomes
    // "140.855.5010". Characters are counted whether or not they are digits, as "ab-cd" shows.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {std::nullopt, ""},
        {"", ""},
        {"408", "408"},
        {"4085", "408.5"},
        {"4085550100", "408.555.0100"},
        {"140855501009", "140.855.5010"},
        {"ab-cd", "ab-.cd"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(app::PSTNDialOutUIManager::formatPhoneNumber(input), expected) << input.value_or("(none)");
}

TEST(DialOutTextsTest, AttemptToFormatUSNumber)
{
    // Eleven digits starting with 1 lose that 1. Ten digits, another leading digit or a twelfth
    // digit give an empty string, which tells the caller that the number was not recognised.
    EXPECT_EQ(app::PSTNDialOutUIManager::attemptToFormatUSNumber("14085550100"), "4085550100");
    EXPECT_EQ(app::PSTNDialOutUIManager::attemptToFormatUSNumber("4085550100"), "");
    EXPECT_EQ(app::PSTNDialOutUIManager::attemptToFormatUSNumber("24085550100"), "");
    EXPECT_EQ(app::PSTNDialOutUIManager::attemptToFormatUSNumber("140855501000"), "");
}

TEST(DialOutTextsTest, TranslateRefusals)
{
    // Builds the error from a bare number, so the expectations below pin the numeric values and
    // not the names of the cases. It also allows a number such as 40, which gets the general text.
    auto refusal = [](int value) {
        api::QACError error;
        error.errorType = static_cast<api::PSTNServiceError>(value);
        return std::optional<api::QACError>(error);
    };
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(std::nullopt), "Call failed.");
    api::QACError network;
    // The error type can hold errors of other families too. One that is not a dial-out refusal
    // gets the same general text as no error.
    network.errorType = api::GenericError::networkFailure;
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(network), "Call failed.");
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(refusal(0)), "Call failed. Dialout unauthorized.");
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(refusal(3)), "Call failed.");
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(refusal(4)), "Call failed. This phone number is invalid.");
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(refusal(7)),
              "Call failed. Dialout is not allowed in this country.");
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(refusal(9)), "Call failed. This meeting is locked.");
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(refusal(12)),
              "Call failed. This IP address or hostname is invalid.");
    EXPECT_EQ(app::PSTNDialOutUIManager::translate(refusal(40)), "Call failed.");
}

} // namespace
