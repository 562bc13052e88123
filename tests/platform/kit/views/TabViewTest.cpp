#include "platform/kit/views/TabView.h"

#include "tests/platform/kit/EventTestSupport.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

class RecordingDelegate final : public TabViewDelegate {
public:
    bool tabViewShouldSelect(TabView&, TabViewItem& item) override
    {
        log.push_back("should " + item.identifier());
        return item.identifier() != refused;
    }
    void tabViewWillSelect(TabView&, TabViewItem& item) override
    {
        log.push_back("will " + item.identifier());
    }
    void tabViewDidSelect(TabView& tabView, TabViewItem& item) override
    {
        // The page shows by the time the delegate hears of it.
        const bool shown = item.view() && item.view()->superview() == &tabView;
        log.push_back("did " + item.identifier() + (shown ? " shown" : " hidden"));
    }
    std::vector<std::string> log;
    std::string refused;
};

std::shared_ptr<TabViewItem> page(const std::string& identifier)
{
    auto item = std::make_shared<TabViewItem>(identifier);
    item->setLabel(identifier);
    item->setView(std::make_shared<View>());
    return item;
}

} // namespace

TEST(TabViewTest, ItemsAreFoundByIdentifierAndTheDelegateHearsEachSelection)
{
    auto tabs = std::make_shared<TabView>(Rect(0, 0, 300, 200));
    RecordingDelegate delegate;
    auto camera = page("camera");
    auto microphone = page("microphone");
    auto speaker = page("speaker");
    tabs->addTabViewItem(camera);
    tabs->setDelegate(&delegate);
    tabs->addTabViewItem(microphone);
    tabs->addTabViewItem(speaker);
    tabs->addTabViewItem(camera);
    EXPECT_EQ(tabs->numberOfTabViewItems(), 3) << "adding twice changes nothing";
    EXPECT_EQ(tabs->selectedTabViewItem(), camera) << "the first item added";
    EXPECT_EQ(camera->view()->frame(), tabs->contentRect());

    tabs->selectTabViewItem(std::string("speaker"));
    tabs->selectTabViewItem(std::string("speaker"));
    tabs->selectTabViewItem(std::string("headphones"));
    delegate.refused = "microphone";
    tabs->selectTabViewItem(1);
    EXPECT_EQ(delegate.log, (std::vector<std::string>{"should speaker", "will speaker", "did speaker shown",
                                                      "should microphone"}));
    EXPECT_EQ(tabs->selectedTabViewItem(), speaker);
    EXPECT_EQ(camera->view()->superview(), nullptr) << "only the selected page is in the tree";
    EXPECT_EQ(tabs->indexOfTabViewItem("microphone"), 1);
    EXPECT_EQ(tabs->indexOfTabViewItem("headphones"), -1);

    delegate.log.clear();
    tabs->removeTabViewItem(speaker);
    EXPECT_EQ(tabs->selectedTabViewItem(), camera) << "removing the selected page selects the first";
    EXPECT_EQ(speaker->view()->superview(), nullptr);
    tabs->setDelegate(nullptr);
}

TEST(TabViewTest, APressOnATabSelectsItAndTablessViewsGiveThePageTheirBounds)
{
    foundation::TestClock clock;
    Application::shared().resetForTesting();
    auto window = Window::make(Rect(0, 0, 300, 200));
    window->orderFront();
    auto tabs = std::make_shared<TabView>(Rect(0, 0, 300, 200));
    window->contentView()->addSubview(tabs);
    for (const char* id : {"camera", "microphone", "speaker"})
        tabs->addTabViewItem(page(id));
    const Rect second = tabs->convertRectTo(tabs->rectOfTab(1), nullptr);
    window->sendEvent(mouse(EventType::leftMouseDown, {second.midX(), second.midY()}, window));
    window->sendEvent(mouse(EventType::leftMouseUp, {second.midX(), second.midY()}, window));
    EXPECT_EQ(tabs->selectedTabViewItem()->identifier(), "microphone");

    tabs->setTabViewType(TabViewType::noTabsNoBorder);
    EXPECT_EQ(tabs->rectOfTab(0), Rect::zero());
    EXPECT_EQ(tabs->selectedTabViewItem()->view()->frame(), tabs->bounds());
    Application::shared().resetForTesting();
}
