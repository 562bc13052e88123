/*
 * Checks how the first-time hints' flags are kept: one observable property per location in memory,
 * backed by a key in the defaults store. The manager fills the properties from the store when it
 * is created; after that, changes go from the manager to the subscribers and then to the store.
 * The store's keys are built from the locations' raw names, which the first test pins down.
 */
#include "app/preferences/FirstTimeHints/FTUEManager.h"

#include "tests/app/preferences/HintTestSupport.h"

#include <gtest/gtest.h>

using app::FTUELocation;
using app::FTUEManager;

// The raw names are part of the stored keys, so renaming one would make the flags already stored
// under it unreachable.
TEST(FTUELocationTest, RawValuesAreTheCaseNamesAndUnknownOnesAreNone)
{
    // Other tests here loop over this list, so a location left out of it would go unchecked
    // without a failure.
    EXPECT_EQ(app::kAllFTUELocations.size(), 11U);
    EXPECT_EQ(app::rawValue(FTUELocation::personalMeetingSecondaryJoinModes),
              "personalMeetingSecondaryJoinModes");
    EXPECT_EQ(app::rawValue(FTUELocation::shareComputerAudio), "shareComputerAudio");
    // The round trip also proves the names distinct: two locations with one name could not both
    // come back as themselves.
    for (auto location : app::kAllFTUELocations)
        EXPECT_EQ(app::ftueLocationFromRawValue(app::rawValue(location)), location);
    // The lookup respects case: muteAll is a location, MuteAll is not.
    EXPECT_EQ(app::ftueLocationFromRawValue("MuteAll"), std::nullopt);
    EXPECT_EQ(app::ftueLocationFromRawValue(""), std::nullopt);
}

TEST(FTUEManagerTest, AFreshStoreHasNoHintShownAndNothingIsWrittenUntilOneIsMarked)
{
    auto defaults = std::make_shared<hinttest::RecordingDefaults>();
    FTUEManager manager(defaults);
    for (auto location : app::kAllFTUELocations)
        EXPECT_FALSE(manager.ftueShownProperty(location)->value()) << app::rawValue(location);
    // Creating the manager and reading its properties must leave no trace in the store.
    EXPECT_TRUE(defaults->writtenKeys.empty());
}

TEST(FTUEManagerTest, AStoredFlagIsReadAtCreationForItsLocationOnly)
{
    auto defaults = std::make_shared<hinttest::RecordingDefaults>();
    defaults->set(foundation::PropertyValue(true), "ftueShown_muteAll");
    FTUEManager manager(defaults);
    for (auto location : app::kAllFTUELocations)
        EXPECT_EQ(manager.ftueShownProperty(location)->value(), location == FTUELocation::muteAll)
            << app::rawValue(location);

    // Written past the manager, so the property keeps its old value. Changes have to go through
    // setFTUEShown to be noticed.
    defaults->set(foundation::PropertyValue(true), "ftueShown_rosterMute");
    EXPECT_FALSE(manager.ftueShownProperty(FTUELocation::rosterMute)->value()) << "the store is read once";
}

TEST(FTUEManagerTest, MarkingNotifiesAtOnceStoresTheFlagAndSurvivesANewManager)
{
    auto defaults = std::make_shared<hinttest::RecordingDefaults>();
    FTUEManager manager(defaults);
    auto flag = manager.ftueShownProperty(FTUELocation::preferenceRemind);
    // The pointers are equal, not just the values, so a subscriber hears of a change whoever asked
    // for the property.
    EXPECT_EQ(flag, manager.ftueShownProperty(FTUELocation::preferenceRemind)) << "one property per location";

    std::vector<bool> seen;
    talvo::Lifetime lifetime;
    flag->onChange(lifetime, [&] {
        // Subscribers run before the store is written.
        seen.push_back(flag->value());
        EXPECT_FALSE(defaults->storedBool("ftueShown_preferenceRemind").has_value());
    });
    manager.setFTUEShown(true, FTUELocation::preferenceRemind);
    // Exactly one notification, already carrying the new value.
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_EQ(defaults->storedBool("ftueShown_preferenceRemind"), true);
    EXPECT_FALSE(manager.ftueShownProperty(FTUELocation::dashboardMute)->value());

    // A second manager on the same store plays the application after a restart.
    FTUEManager restarted(defaults);
    EXPECT_TRUE(restarted.ftueShownProperty(FTUELocation::preferenceRemind)->value());
    EXPECT_FALSE(restarted.ftueShownProperty(FTUELocation::dashboardMute)->value());
}

TEST(FTUEManagerTest, SettingTheCurrentValueStillWritesTheStore)
{
    auto defaults = std::make_shared<hinttest::RecordingDefaults>();
    FTUEManager manager(defaults);
    // False is already the current value. The write must happen all the same, which leaves an
    // explicit false in the store where there was no entry.
    manager.setFTUEShown(false, FTUELocation::launchOutlook);
    EXPECT_EQ(defaults->writtenKeys, std::vector<std::string>{"ftueShown_launchOutlook"});
    EXPECT_EQ(defaults->storedBool("ftueShown_launchOutlook"), false);
}
