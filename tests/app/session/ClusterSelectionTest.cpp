/*
 * Tests how a cluster is chosen, shown and remembered. The UI manager keeps a visibility flag in a
 * property and in the defaults; the view model turns a remembered cluster into a menu entry and a
 * text field and back. Custom text passes through customClusterOrProduction, which falls back to
 * production instead of failing. The flag given to create() decides when a choice is remembered:
 * at once for true, as in the sign-in form, or on an explicit save for false, as in the join form.
 */
#include "app/session/ClusterSelectionUIManager.h"
#include "app/session/ClusterSelectionViewModel.h"
#include "tests/app/session/SessionFakes.h"

#include <gtest/gtest.h>

namespace {

using app::ClusterForDisplay;
using app::ClusterSelectionViewModel;
using basecore::Cluster;
using basecore::KnownClusterType;

Cluster production()
{
    return Cluster::fromCluster(KnownClusterType::production);
}
// The text has to parse as a URL, since the result is dereferenced directly.
Cluster custom(std::string_view url)
{
    return Cluster::withWebURL(*foundation::URL::fromString(url));
}

TEST(ClusterSelectionUIManager, FlagStartsFromTheDefaultsAndIsStoredAfterTheProperty)
{
    talvo::Lifetime lifetime;
    auto defaults = sessiontest::freshDefaults();
    app::ClusterSelectionUIManager manager(defaults);
    EXPECT_FALSE(manager.clusterMenusVisible()->value());
    // Stays empty until the callback runs, so a notification that never comes is told apart from
    // one that finds false in the store.
    std::optional<bool> storedWhenNotified;
    manager.clusterMenusVisible()->onChange(
        lifetime, [&] { storedWhenNotified = defaults->boolForKey("clusterMenusVisible"); });
    manager.updateClusterMenuVisibility(true);
    EXPECT_TRUE(manager.clusterMenusVisible()->value());
    // The listener ran while the store still held the old value. Code that reacts to the property
    // must therefore read the property, not the defaults.
    EXPECT_EQ(storedWhenNotified, false);
    EXPECT_TRUE(defaults->boolForKey("clusterMenusVisible"));
    // A second manager on the same store starts with true, so the flag outlives the manager that
    // set it.
    EXPECT_TRUE(app::ClusterSelectionUIManager(defaults).clusterMenusVisible()->value());
}

TEST(ClusterForDisplay, Entries)
{
    std::vector<std::string> names;
    for (const auto& entry : ClusterForDisplay::allValues())
        names.push_back(entry.displayName());
    // The comparison includes the order of the entries as well as their names.
    EXPECT_EQ(names, (std::vector<std::string>{"Prod", "Stage", "Other"}));
}

TEST(CustomCluster, OnlyHttpsURLsWithAHost)
{
    struct Case {
        std::string_view text;
        Cluster expected;
    };
    // Port and path of an accepted URL are kept. Anything else, be it plain http, a missing host,
    // user information or an underscore in the host, yields the production cluster and no error.
    const Case cases[] = {
        {"https://eu.corvana.example", custom("https://eu.corvana.example")},
        {"https://my.cluster.test:8443/base", custom("https://my.cluster.test:8443/base")},
        {"http://eu.corvana.example", production()},
        {"ftp://eu.corvana.example", production()},
        {"https://", production()},
        {"https:///path", production()},
        {"eu.corvana.example", production()},
        {"", production()},
        {"not a url", production()},
        // The host a connection would reach is the host as written, not its decoded text.
        {"https://evil.example%2f.corvana.example", production()},
        {"https://user@eu.corvana.example", production()},
        {"https://eu_1.corvana.example", production()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::customClusterOrProduction(c.text), c.expected) << c.text;
}

TEST(ClusterSelectionViewModel, ShowsTheRememberedCluster)
{
    auto remembered = sessiontest::stored(custom("https://eu.corvana.example"));
    auto model = ClusterSelectionViewModel::create(false, remembered);
    // A URL of no known cluster selects "Other", which brings up the text field filled with that
    // URL. A known cluster such as stage selects its own entry and hides the field.
    EXPECT_EQ(model->currentlySelectedCluster()->value().displayName(), "Other");
    EXPECT_FALSE(model->clusterTextfieldHidden());
    EXPECT_EQ(model->clusterText(), "https://eu.corvana.example");
    EXPECT_EQ(model->getClusterForSelection(), custom("https://eu.corvana.example"));

    auto stage = ClusterSelectionViewModel::create(
        false, sessiontest::stored(Cluster::fromCluster(KnownClusterType::stage)));
    EXPECT_EQ(stage->currentlySelectedCluster()->value().displayName(), "Stage");
    EXPECT_TRUE(stage->clusterTextfieldHidden());
}

TEST(ClusterSelectionViewModel, RememberedClusterInTheClearFallsBackToProduction)
{
    auto remembered = sessiontest::stored(custom("http://eu.corvana.example"));
    auto model = ClusterSelectionViewModel::create(true, remembered);
    EXPECT_EQ(model->getClusterForSelection(), production());
    // The fallback is also written back, so the http URL does not return the next time the
    // remembered value is read.
    EXPECT_EQ(remembered->value(), production());
}

TEST(ClusterSelectionViewModel, SignInFormRemembersEveryChange)
{
    talvo::Lifetime lifetime;
    auto remembered = sessiontest::stored(production());
    // Counts the change notifications of the remembered value; the last step needs it to tell a
    // repeated write from none.
    int writes = 0;
    remembered->onChange(lifetime, [&] { ++writes; });
    auto model = ClusterSelectionViewModel::create(true, remembered);
    model->selectEntry(ClusterForDisplay{KnownClusterType::stage});
    EXPECT_EQ(remembered->value(), Cluster::fromCluster(KnownClusterType::stage));
    model->selectEntry(ClusterForDisplay{std::nullopt});
    // Choosing "Other" before any text is entered remembers production, as empty text is no usable
    // URL, and replaces the stage cluster chosen before.
    EXPECT_EQ(remembered->value(), production());
    model->setClusterText("https://mine.test");
    EXPECT_EQ(remembered->value(), custom("https://mine.test"));
    // The count is taken relative to this point, so the test does not depend on how many
    // notifications the earlier steps caused.
    const int before = writes;
    model->setClusterText("https://mine.test");
    EXPECT_EQ(writes, before);
}

TEST(ClusterSelectionViewModel, JoinFormRemembersOnlyWhenSaving)
{
    auto remembered = sessiontest::stored(production());
    auto model = ClusterSelectionViewModel::create(false, remembered);
    model->selectEntry(ClusterForDisplay{KnownClusterType::stage});
    // Selecting alone leaves the remembered value untouched, so a form closed without saving
    // changes nothing.
    EXPECT_EQ(remembered->value(), production());
    model->persistCurrentlySelectedCluster();
    EXPECT_EQ(remembered->value(), Cluster::fromCluster(KnownClusterType::stage));
    // Goes the other way from selectEntry(): it is given a cluster and has to find the matching
    // entry.
    model->selectCluster(production());
    EXPECT_EQ(model->currentlySelectedCluster()->value().displayName(), "Prod");
}

} // namespace
