#include "ControllerTestSupport.h"

#include "platform/kit/controllers/TabViewController.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/events/KeyCodes.h"

using kit::TabViewController;
using kit::TabViewItem;
using Log = std::vector<std::string>;

namespace {

class KeyTakingTabs final : public TabViewController {
public:
    explicit KeyTakingTabs(Log& log)
        : _log(log)
    {
    }
    void keyDown(const kit::Event&) override { _log.push_back("tabs.keyDown"); }

private:
    Log& _log;
};

} // namespace

TEST_F(ControllerTest, TabsShowOneChildAtATimeAndAddAndRemoveIdempotently)
{
    auto tabs = std::make_shared<KeyTakingTabs>(log);
    auto general = std::make_shared<LoggingViewController>("general", log);
    general->setTitle("General");
    auto audio = std::make_shared<LoggingViewController>("audio", log);
    auto generalTab = TabViewItem::make(general);
    auto audioTab = TabViewItem::make(audio);
    EXPECT_EQ(generalTab->label(), "General");
    tabs->addTabViewItem(generalTab);
    tabs->addTabViewItem(audioTab);
    tabs->addTabViewItem(generalTab);
    tabs->addTabViewItem(TabViewItem::make(audio));
    EXPECT_EQ(tabs->tabViewItems().size(), 2u);
    EXPECT_EQ(tabs->children().size(), 2u);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), 0);

    auto window = shownWindow();
    window->setContentView(tabs->view());
    log.clear();
    tabs->setSelectedTabViewItemIndex(1);
    EXPECT_EQ(audio->view()->superview(), tabs->view().get());
    EXPECT_EQ(general->view()->superview(), nullptr);
    EXPECT_EQ(log, (Log{"general.viewWillDisappear", "general.viewDidDisappear", "audio.viewDidLoad",
                        "audio.viewWillAppear", "audio.viewDidAppear"}));

    // A key the selected tab's view does not take goes up to the tab controller.
    audio->view()->keyDown(kit::Event::keyEvent(kit::EventType::keyDown, kit::KeyCode::a, "a"));
    EXPECT_EQ(log.back(), "tabs.keyDown");

    tabs->removeTabViewItem(audioTab);
    tabs->removeTabViewItem(audioTab);
    EXPECT_EQ(tabs->tabViewItems().size(), 1u);
    EXPECT_EQ(audio->parent(), nullptr);
    EXPECT_EQ(tabs->selectedTabViewItem(), generalTab);
    EXPECT_EQ(general->view()->superview(), tabs->view().get());
    tabs->removeTabViewItem(generalTab);
    EXPECT_EQ(tabs->selectedTabViewItemIndex(), -1);
}
