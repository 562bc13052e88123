/*
 * Checks how a container swaps one child view controller for another, with and without an
 * animation. Children are registered as configs, each with a factory and a policy that says
 * whether its child is made once or anew for each showing; the first one registered is shown at
 * once. A switch calls both children's delegates before the swap and again after it, and the
 * current id changes only when the swap is complete. The fixture counts factory calls, records the
 * delegate calls in order and collects the log lines, so the tests can compare all three.
 */
#include "app/ui/foundation/SwitchingViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/TestClock.h"
#include "platform/kit/View.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace app;

namespace {

using Log = std::vector<std::string>;

// A child that logs its switches as "<name>.<operation>".
class TrackingChild final : public kit::ViewController, public SwitchingViewControllerDelegate {
public:
    TrackingChild(std::string name, Log& log)
        : name(std::move(name))
        , _log(log)
    {
    }
    void onBeforeSwitchIn() override { _log.push_back(name + ".beforeIn"); }
    void onBeforeSwitchOut() override { _log.push_back(name + ".beforeOut"); }
    void onAfterSwitchIn() override { _log.push_back(name + ".afterIn"); }
    void onAfterSwitchOut() override { _log.push_back(name + ".afterOut"); }
    std::string name;

private:
    // Belongs to the fixture and is shared by its children, so the calls of both sides of a switch
    // land in one list, in order.
    Log& _log;
};

// Collects log lines while it exists.
struct LogLines : foundation::LogSink {
    std::vector<std::string> lines;
    void write(const foundation::LogRecord& record) override { lines.push_back(record.message); }
};

struct SwitchingFixture : ::testing::Test {
    foundation::TestClock clock;
    Log log;
    std::map<std::string, int> made;
    std::shared_ptr<SwitchingViewController> container = std::make_shared<SwitchingViewController>();
    std::shared_ptr<LogLines> lines = std::make_shared<LogLines>();

    SwitchingFixture()
    {
        // Must come before the first registration, which shows its child in this view at once. The
        // size is what a pinned child should fill after layout.
        container->setView(std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 300}}));
        foundation::Log::addSink(lines);
    }
    // The sink list is shared by the whole process, so a sink left there would go on collecting in
    // later tests.
    ~SwitchingFixture() override { foundation::Log::removeSink(lines); }

    std::shared_ptr<ViewControllerConfig> config(const std::string& name, InitializationPolicy policy)
    {
        // The factory runs when the container needs the child, not at registration, which is why
        // the counter can stay at 0. The name is captured by value because the factory outlives
        // this call.
        return ViewControllerConfig::make(policy, [this, name] {
            ++made[name];
            return std::make_shared<TrackingChild>(name, log);
        });
    }
    // Needs a child to be shown. The cast holds because the fixture's factories make nothing but
    // TrackingChild.
    TrackingChild& current() const
    {
        return static_cast<TrackingChild&>(*container->currentViewController());
    }
    std::vector<std::string> shownViews() const
    {
        std::vector<std::string> names;
        for (const auto& child : container->children())
            if (child->isViewLoaded() && child->view()->superview() == container->view().get())
                names.push_back(static_cast<TrackingChild&>(*child).name);
        return names;
    }
};

} // namespace

TEST_F(SwitchingFixture, FirstRegistrationShowsItsChildAtOnceAndPinsItsView)
{
    container->registerChild(config("signIn", InitializationPolicy::everyTime), "SignIn");
    container->registerChild(config("dashboard", InitializationPolicy::once), "Dashboard");
    EXPECT_EQ(container->currentViewControllerId(), "SignIn");
    EXPECT_EQ(shownViews(), (std::vector<std::string>{"signIn"}));
    EXPECT_EQ(made["dashboard"], 0) << "later registrations show nothing";
    EXPECT_TRUE(log.empty()) << "no delegate call for the initial child";

    // The child is pinned to the container, so its frame is right only after a layout pass.
    container->view()->layoutSubtreeIfNeeded();
    EXPECT_EQ(current().view()->frame(), (kit::Rect{{0, 0}, {400, 300}}));
}

TEST_F(SwitchingFixture, SwitchWithoutAnimationSwapsAndCallsTheDelegatesInOrderBeforeReturning)
{
    container->registerChild(config("a", InitializationPolicy::everyTime), "A");
    container->registerChild(config("b", InitializationPolicy::once), "B");

    container->switchToChild("B");
    EXPECT_EQ(log, (Log{"a.beforeOut", "b.beforeIn", "a.afterOut", "b.afterIn"}));
    EXPECT_EQ(container->currentViewControllerId(), "B");
    EXPECT_EQ(shownViews(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(container->children().size(), 1u) << "the every-time child left";
    // The config has let go of its instance as well, so the next switch to A has to call the
    // factory again.
    EXPECT_EQ(container->viewControllerConfigs().at("A")->currentInstance(), nullptr);
    container->view()->layoutSubtreeIfNeeded();
    EXPECT_EQ(current().view()->frame(), (kit::Rect{{0, 0}, {400, 300}}));

    auto b = container->currentViewController();
    // Stands for an opacity left over from elsewhere; showing the child again must bring it back
    // to 1.
    b->view()->setAlphaValue(0.3);
    container->switchToChild("A");
    // One child came from the registration and the second from this switch back.
    EXPECT_EQ(made["a"], 2) << "an every-time child is made anew";
    container->switchToChild("B");
    EXPECT_EQ(container->currentViewController(), b) << "a once child is reused";
    EXPECT_DOUBLE_EQ(b->view()->alphaValue(), 1.0);
    EXPECT_EQ(container->children().size(), 1u);

    // Both counts are taken before the call that should do nothing: one for log lines, one for
    // delegate calls.
    const auto logged = lines->lines.size();
    const auto calls = log.size();
    container->switchToChild("B");
    EXPECT_EQ(lines->lines.size(), logged) << "switching to the shown id logs nothing";
    EXPECT_EQ(log.size(), calls);
}

TEST_F(SwitchingFixture, LogsTheSwitchWithBothChildren)
{
    container->registerChild(config("a", InitializationPolicy::once), "A");
    container->registerChild(config("b", InitializationPolicy::everyTime), "B");
    container->switchToChild("B");
    // The first switch leaves "a", which is made once and stays; this one leaves the every-time
    // "b", and that is where the removal line comes from.
    container->switchToChild("A");
    ASSERT_GE(lines->lines.size(), 5u);
    // Finding the text at position 0 makes this a "starts with" check; the rest of the line
    // describes the child and is not compared.
    EXPECT_EQ(lines->lines[0].rfind("Switching from <", 0), 0u) << lines->lines[0];
    EXPECT_NE(lines->lines[0].find(" to <"), std::string::npos);
    EXPECT_EQ(lines->lines[1], "Using addSubview()");
    EXPECT_EQ(lines->lines[4].rfind("Removing child view controller <", 0), 0u) << lines->lines[4];
}

TEST_F(SwitchingFixture, HiddenContainerSwapsAtOnceEvenWithOptions)
{
    auto superview = std::make_shared<kit::View>(kit::Rect{{0, 0}, {400, 300}});
    superview->addSubview(container->view());
    // Hides the superview and not the container's own view, so the container has to notice a
    // hidden ancestor. The checks follow without moving the clock: no animation may be pending.
    superview->setHidden(true);
    container->registerChild(config("a", InitializationPolicy::once), "A");
    container->registerChild(config("b", InitializationPolicy::once), "B");
    container->switchToChild("B", kit::transitionCrossfade);
    EXPECT_EQ(container->currentViewControllerId(), "B");
    EXPECT_EQ(log.back(), "b.afterIn");
    EXPECT_EQ(shownViews(), (std::vector<std::string>{"b"}));
}

TEST_F(SwitchingFixture, AnimatedSwitchCompletesWhenTheTransitionEnds)
{
    container->registerChild(config("a", InitializationPolicy::everyTime), "A");
    container->registerChild(config("b", InitializationPolicy::once), "B");
    // Keeps the old child alive past its removal, so its parent can be checked at the end.
    auto a = container->currentViewController();

    container->switchToChild("B", kit::transitionCrossfade);
    EXPECT_EQ(log, (Log{"a.beforeOut", "b.beforeIn"}));
    EXPECT_EQ(container->currentViewControllerId(), "A") << "still the old child during the animation";

    // The current id is still "A", so this asks for what already counts as shown. It does not
    // cancel the animation under way, which still ends at B.
    container->switchToChild("A", kit::transitionCrossfade);
    EXPECT_EQ(log.size(), 2u) << "a switch back during the animation does nothing";

    clock.advance(300);
    // Lets the completion that follows the end of the transition run; it makes the second pair of
    // delegate calls.
    clock.runUntilIdle();
    EXPECT_EQ(log, (Log{"a.beforeOut", "b.beforeIn", "a.afterOut", "b.afterIn"}));
    EXPECT_EQ(container->currentViewControllerId(), "B");
    EXPECT_EQ(shownViews(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(a->parent(), nullptr) << "the every-time child left at the end";
    EXPECT_DOUBLE_EQ(current().view()->alphaValue(), 1.0);
}
