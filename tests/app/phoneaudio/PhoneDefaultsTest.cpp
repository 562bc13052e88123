// The remembered phone choices across launches and sign-ins, and what another program may have left
// in the defaults.

#include "tests/app/support/SessionFakes.h"

#include "app/phoneaudio/PSTNDefaultsManager.h"
#include "frameworks/api/PhoneNumberService.h"
#include "frameworks/common/CommonUserDefaultsKeys.h"
#include "platform/foundation/Data.h"

#include <gtest/gtest.h>

namespace {

using Keys = common::CommonUserDefaultsKeys;

// Each launch() builds a new manager over the same store and session. A second launch therefore
// sees only what the first one wrote to the defaults, as after a restart of the app.
class PhoneDefaultsTest : public testing::Test {
protected:
    std::shared_ptr<app::PSTNDefaultsManager> launch()
    {
        return app::PSTNDefaultsManager::create(defaults, session);
    }

    std::shared_ptr<basecore::DefaultsStore> defaults = apptest::freshDefaults();
    std::shared_ptr<apptest::FakeUserSession> session = std::make_shared<apptest::FakeUserSession>();
};

TEST_F(PhoneDefaultsTest, ChoicesOutliveALaunch)
{
    auto first = launch();
    // With nothing stored, all three choices are absent; they are not zero or an empty string.
    EXPECT_FALSE(first->mostRecentDialInNumberId()->value());
    EXPECT_FALSE(first->mostRecentDialOutNumber()->value());
    EXPECT_FALSE(first->mostRecentDialOutCountryCode()->value());
    first->userSelectedDialInNumber(api::AllQVXNumbersInfo(3, "+44 20", false, false, false, false, 0));
    first->userUpdatedDialOutNumber("4085550100");
    first->userSelectedCountryCode({2, "49"});
    // The first manager is gone before the second is made, so the values read below can only have
    // come from the store.
    first.reset();

    auto second = launch();
    EXPECT_EQ(second->mostRecentDialInNumberId()->value(), 3);
    EXPECT_EQ(second->mostRecentDialOutNumber()->value(), "4085550100");
    EXPECT_EQ(second->mostRecentDialOutCountryCode()->value(), (app::DialOutCountryCode{2, "49"}));
}

TEST_F(PhoneDefaultsTest, ASignInForgetsTheCallMeChoicesButNotTheDialInNumber)
{
    // Signed in before the launch, so the manager sees no change from signed out to signed in.
    // That change, and not the signed-in state itself, clears the choices.
    session->signedInFlag->setValue(true);
    auto manager = launch();
    manager->userSelectedDialInNumber(api::AllQVXNumbersInfo(2, "+1 800", false, false, false, false, 0));
    manager->userUpdatedDialOutNumber("4085550100");
    manager->userSelectedCountryCode({0, "1"});
    // Launching while signed in clears nothing; signing out clears nothing either.
    session->signedInFlag->setValue(false);
    EXPECT_EQ(manager->mostRecentDialOutNumber()->value(), "4085550100");

    // The flag goes from false to true while the manager is listening. This clears the call-me
    // number and country in memory and in the store.
    session->signedInFlag->setValue(true);
    EXPECT_FALSE(manager->mostRecentDialOutNumber()->value());
    EXPECT_FALSE(manager->mostRecentDialOutCountryCode()->value());
    // The entries are removed from the store, not overwritten with empty values, so a later launch
    // also finds no choice.
    EXPECT_FALSE(defaults->string(Keys::MostRecentDialOutNumber));
    EXPECT_FALSE(defaults->object(Keys::MostRecentPSTNDialOutCountryCode));
    EXPECT_EQ(manager->mostRecentDialInNumberId()->value(), 2);
}

TEST_F(PhoneDefaultsTest, TheProfilePhoneFillsAnEmptyNumberWhenItIsAUSNumber)
{
    // Set before the launch, so the number is taken over while the manager is created. Stripped to
    // digits it is 14085550100, and without the leading 1 it becomes 4085550100, which is also
    // stored.
    session->phoneNumber->setValue("+1 (408) 555-0100");
    auto manager = launch();
    EXPECT_EQ(manager->mostRecentDialOutNumber()->value(), "4085550100");
    EXPECT_EQ(defaults->string(Keys::MostRecentDialOutNumber), "4085550100");

    // A remembered number is never overwritten by the profile.
    session->phoneNumber->setValue("+1 650 555 0199");
    EXPECT_EQ(manager->mostRecentDialOutNumber()->value(), "4085550100");

    // An emptied number is filled again at the next change of the profile phone; an international one
    // leaves it empty.
    manager->userUpdatedDialOutNumber("");
    // An empty string counts as having no number, so the profile phone is tried again. Its digits
    // 442079460199 are not eleven starting with 1, so the number stays empty.
    session->phoneNumber->setValue("+44 20 7946 0199");
    EXPECT_EQ(manager->mostRecentDialOutNumber()->value(), "");
    session->phoneNumber->setValue("1 408 555 0111");
    EXPECT_EQ(manager->mostRecentDialOutNumber()->value(), "4085550111");
}

TEST_F(PhoneDefaultsTest, ForeignCountryDataReadsAsNoCountry)
{
    // Each row breaks one condition: the id is missing, the id is text instead of a number, the
    // data is not JSON, and the JSON is right but stored as a string instead of data.
    const std::vector<foundation::PropertyValue> stored = {
        foundation::PropertyValue(foundation::dataFromString(R"({"code": "44"})")),
        foundation::PropertyValue(foundation::dataFromString(R"({"id": "3", "countryCode": "44"})")),
        foundation::PropertyValue(foundation::dataFromString("not json")),
        foundation::PropertyValue(std::string(R"({"id": 3, "countryCode": "44"})")),
    };
    for (const auto& value : stored) {
        defaults->set(value, Keys::MostRecentPSTNDialOutCountryCode);
        // A new manager for each value, because the stored country is read at launch.
        EXPECT_FALSE(launch()->mostRecentDialOutCountryCode()->value());
    }
    // The members may come in either order when read, while the encoded form below has countryCode
    // first.
    defaults->set(foundation::PropertyValue(foundation::dataFromString(R"({"countryCode": "44", "id": 3})")),
                  Keys::MostRecentPSTNDialOutCountryCode);
    EXPECT_EQ(launch()->mostRecentDialOutCountryCode()->value(), (app::DialOutCountryCode{3, "44"}));
    // The stored form is the JSON object of exactly the two members.
    EXPECT_EQ(foundation::stringFromData(app::DialOutCountryCode{3, "44"}.encoded()),
              R"({"countryCode":"44","id":3})");
}

TEST_F(PhoneDefaultsTest, ADialInIdentifierOfZeroReadsBackAsNone)
{
    // Zero cannot be used as a remembered identifier: the next launch treats it as no choice.
    launch()->userSelectedDialInNumber(api::AllQVXNumbersInfo(0, "+1 555", false, false, false, false, 0));
    EXPECT_FALSE(launch()->mostRecentDialInNumberId()->value());
}

} // namespace
