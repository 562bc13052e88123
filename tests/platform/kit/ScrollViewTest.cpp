#include "platform/kit/views/ScrollView.h"
#include "KitPrinters.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/kit/events/Event.h"
#include "platform/kit/views/ClipView.h"

#include <gtest/gtest.h>

using namespace kit;

namespace {

class FlippedDocument final : public View {
public:
    using View::View;
    bool isFlipped() const override { return true; }
};

struct Scroller {
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect(0, 0, 200, 100));
    std::shared_ptr<FlippedDocument> document = std::make_shared<FlippedDocument>(Rect(0, 0, 200, 1000));
    Scroller() { scroll->setDocumentView(document); }
    ClipView& clip() { return *scroll->contentView(); }
};

TEST(ScrollView, ScrollingIsClampedToTheDocumentAndPostsBoundsChanges)
{
    Scroller s;
    EXPECT_TRUE(s.clip().isFlipped()) << "the clip view follows its flipped document";
    int changes = 0;
    auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
        View::boundsDidChangeNotification, s.scroll->contentView(),
        [&](const foundation::Notification&) { ++changes; });

    struct Case {
        Point to;
        Point origin;
    };
    for (Case c : {Case{{0, 300}, {0, 300}}, Case{{0, 5000}, {0, 900}}, Case{{-20, -50}, {0, 0}}}) {
        s.scroll->scroll(c.to);
        EXPECT_EQ(s.clip().bounds().origin, c.origin);
    }
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(s.scroll->documentVisibleRect(), Rect(0, 0, 200, 100));

    // Rows at the bottom come into view by as little scrolling as needed.
    auto row = std::make_shared<View>(Rect(0, 950, 200, 50));
    s.document->addSubview(row);
    EXPECT_TRUE(row->scrollToVisible(row->bounds()));
    EXPECT_EQ(s.clip().bounds().origin, (Point{0, 900}));
    EXPECT_FALSE(row->scrollToVisible(row->bounds()));
    Rect inClip = row->convertRectTo(row->bounds(), &s.clip());
    EXPECT_TRUE(s.clip().bounds().contains(inClip));

    // Content insets let the document scroll out from under a bar over the top.
    s.scroll->setContentInsets({30, 0, 0, 0});
    s.scroll->scroll({0, -100});
    EXPECT_EQ(s.clip().bounds().origin, (Point{0, -30}));
}

TEST(ScrollView, WheelScrollingMovesTheDocumentWithinItsBounds)
{
    Scroller s;
    s.scroll->scroll({0, 500});
    s.scroll->scrollWheel(Event::scrollEvent({10, 10}, 0, -30));
    EXPECT_EQ(s.clip().bounds().origin, (Point{0, 530})) << "a negative delta shows more of the bottom";
    s.scroll->scrollWheel(Event::scrollEvent({10, 10}, 0, 1000));
    EXPECT_EQ(s.clip().bounds().origin, (Point{0, 0}));
}

TEST(ScrollView, MagnificationScalesTheClipBoundsWithinLimits)
{
    Scroller s;
    s.scroll->setAllowsMagnification(true);
    s.scroll->setMaxMagnification(3);
    s.scroll->setMagnification(2);
    EXPECT_EQ(s.clip().bounds().size, (Size{100, 50}));
    s.scroll->setMagnification(10);
    EXPECT_DOUBLE_EQ(s.scroll->magnification(), 3);
    s.scroll->magnifyToFit(Rect(0, 400, 400, 200));
    EXPECT_DOUBLE_EQ(s.scroll->magnification(), 0.5);
    EXPECT_EQ(s.clip().bounds().size, (Size{400, 200}));
    // A document narrower than the magnified bounds sits at the leading edge.
    EXPECT_DOUBLE_EQ(s.clip().bounds().origin.x, 0);
    EXPECT_DOUBLE_EQ(s.clip().bounds().origin.y, 400);
}

TEST(ScrollView, LegacyScrollersTakeRoomOnlyWhileTheyShow)
{
    Scroller s;
    s.scroll->setHasVerticalScroller(true);
    s.scroll->setAutohidesScrollers(true);
    s.scroll->setScrollerStyle(ScrollerStyle::legacy);
    EXPECT_TRUE(s.scroll->isVerticalScrollerVisible());
    EXPECT_EQ(s.scroll->contentSize(), (Size{185, 100}));
    s.document->setFrameSize({185, 80});
    s.scroll->tile();
    EXPECT_FALSE(s.scroll->isVerticalScrollerVisible());
    EXPECT_EQ(s.scroll->contentSize(), (Size{200, 100}));
    s.scroll->setScrollerStyle(ScrollerStyle::overlay);
    s.document->setFrameSize({185, 800});
    s.scroll->tile();
    EXPECT_EQ(s.scroll->contentSize(), (Size{200, 100})) << "overlay scrollers take no room";

    int changes = 0;
    auto observer = foundation::NotificationCenter::defaultCenter().addObserver(
        ScrollView::preferredScrollerStyleDidChangeNotification, nullptr,
        [&](const foundation::Notification&) { ++changes; });
    ScrollerStyle saved = ScrollView::preferredScrollerStyle();
    ScrollView::setPreferredScrollerStyle(ScrollerStyle::legacy);
    ScrollView::setPreferredScrollerStyle(ScrollerStyle::legacy);
    ScrollView::setPreferredScrollerStyle(saved);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(s.scroll->className(), "NSScrollView");
}

} // namespace
