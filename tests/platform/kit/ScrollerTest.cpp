#include "platform/foundation/TestClock.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ClipView.h"
#include "platform/kit/views/ScrollView.h"

#include <gtest/gtest.h>

namespace {

class TallDocument final : public kit::View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

// A scroller whose slot draws nothing, as the app's custom scroll views have.
class SlotlessScroller final : public kit::Scroller {
public:
    void drawKnobSlot(const kit::Rect&, bool) override { ++slotDraws; }
    int slotDraws = 0;
};

struct ScrolledList {
    std::shared_ptr<kit::ScrollView> scroll = std::make_shared<kit::ScrollView>(kit::Rect(0, 0, 200, 100));
    std::shared_ptr<TallDocument> document = std::make_shared<TallDocument>(kit::Rect(0, 0, 200, 400));
    ScrolledList()
    {
        scroll->setDocumentView(document);
        scroll->setHasVerticalScroller(true);
    }
};

TEST(ScrollerTest, LegacyScrollersSitBesideTheContentAndFollowTheScrollPosition)
{
    ScrolledList list;
    list.scroll->setScrollerStyle(kit::ScrollerStyle::legacy);
    auto& scroller = *list.scroll->verticalScroller();
    EXPECT_EQ(scroller.frame(), (kit::Rect{185, 0, 15, 100}));
    EXPECT_EQ(list.scroll->contentView()->frame().width(), 185);
    EXPECT_EQ(scroller.alphaValue(), 1);
    EXPECT_DOUBLE_EQ(scroller.knobProportion(), 0.25);
    EXPECT_DOUBLE_EQ(scroller.doubleValue(), 0);

    list.scroll->scroll({0, 150});
    EXPECT_DOUBLE_EQ(scroller.doubleValue(), 0.5);
    list.scroll->scroll({0, 1000});
    EXPECT_DOUBLE_EQ(scroller.doubleValue(), 1);
    EXPECT_EQ(scroller.rectForPart(kit::ScrollerPart::knob), (kit::Rect{2, 75, 11, 25}));

    // A document that fits hides an auto-hiding scroller and gives the width back.
    list.scroll->setAutohidesScrollers(true);
    list.document->setFrameSize({200, 80});
    list.scroll->tile();
    EXPECT_TRUE(scroller.isHidden());
    EXPECT_EQ(list.scroll->contentView()->frame().width(), 200);
}

TEST(ScrollerTest, OverlayScrollersShowWhileFlashingOrScrollingThenFade)
{
    foundation::TestClock clock;
    ScrolledList list;
    list.scroll->setScrollerStyle(kit::ScrollerStyle::overlay);
    auto& scroller = *list.scroll->verticalScroller();
    EXPECT_EQ(list.scroll->contentView()->frame().width(), 200) << "overlay scrollers take no room";
    EXPECT_EQ(scroller.alphaValue(), 0);

    list.scroll->flashScrollers();
    EXPECT_EQ(scroller.alphaValue(), 1);
    clock.advance(500);
    list.scroll->flashScrollers(); // a second flash starts the wait again
    clock.advance(800);
    EXPECT_EQ(scroller.alphaValue(), 1);
    clock.advance(1000);
    EXPECT_EQ(scroller.alphaValue(), 0);

    list.scroll->scrollWheel(kit::Event::scrollEvent({10, 10}, 0, -30));
    EXPECT_EQ(scroller.alphaValue(), 1);
    clock.advance(2000);
    EXPECT_EQ(scroller.alphaValue(), 0);
}

TEST(ScrollerTest, AReplacementScrollerTakesThePlaceAndDrawsItsOwnWay)
{
    ScrolledList list;
    list.scroll->setScrollerStyle(kit::ScrollerStyle::legacy);
    auto custom = std::make_shared<SlotlessScroller>();
    auto old = list.scroll->verticalScroller();
    list.scroll->setVerticalScroller(custom);
    EXPECT_EQ(old->superview(), nullptr);
    EXPECT_EQ(custom->superview(), list.scroll.get());
    EXPECT_EQ(custom->frame(), (kit::Rect{185, 0, 15, 100}));
    custom->draw(custom->bounds());
    EXPECT_EQ(custom->slotDraws, 1);
    // Clicks over a scroller reach what lies beneath.
    EXPECT_EQ(custom->hitTest({190, 50}), nullptr);
}

} // namespace
