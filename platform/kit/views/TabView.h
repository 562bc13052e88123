#pragma once

#include "platform/kit/View.h"
#include "platform/kit/controllers/TabViewController.h" // TabViewItem

#include <memory>
#include <string>
#include <vector>

namespace kit {

class TabView;

// Hears a tab view change its selected tab. All optional.
class TabViewDelegate {
public:
    virtual ~TabViewDelegate() = default;
    // Asked before the user or the code selects another tab; false keeps the current one.
    virtual bool tabViewShouldSelect(TabView& /*tabView*/, TabViewItem& /*item*/) { return true; }
    virtual void tabViewWillSelect(TabView& /*tabView*/, TabViewItem& /*item*/) {}
    // After the tab's view is shown.
    virtual void tabViewDidSelect(TabView& /*tabView*/, TabViewItem& /*item*/) {}
};

// Raw values are the platform's.
enum class TabViewType { topTabsBezelBorder = 0, noTabsBezelBorder = 4, noTabsNoBorder = 6 };

// Pages of views, one shown at a time, each a `TabViewItem` found by its text identifier
// ("camera", "microphone"). With tabs (`topTabsBezelBorder`) a strip of equal tabs runs along the top
// and a press on one selects it; without tabs the code selects. The selected item's view fills the
// content rectangle (and is the only item view in the tree).
//
// The first item added is selected. Selecting the selected item again does nothing; selecting
// another asks the delegate, then tells it before and after. Removing the selected item selects the
// first remaining one. Adding an item that is here already, or removing one that is not, changes
// nothing.
//
// Main thread only.
class TabView : public View {
public:
    static constexpr CGFloat kTabHeight = 24;

    explicit TabView(const Rect& frame = Rect::zero());
    ~TabView() override;

    const std::vector<std::shared_ptr<TabViewItem>>& tabViewItems() const { return _items; }
    int numberOfTabViewItems() const { return static_cast<int>(_items.size()); }
    void addTabViewItem(const std::shared_ptr<TabViewItem>& item);
    void insertTabViewItem(const std::shared_ptr<TabViewItem>& item, int index);
    void removeTabViewItem(const std::shared_ptr<TabViewItem>& item);
    std::shared_ptr<TabViewItem> tabViewItem(int index) const;
    // -1 when no item has the identifier.
    int indexOfTabViewItem(const std::string& identifier) const;
    int indexOfTabViewItem(const TabViewItem& item) const;

    std::shared_ptr<TabViewItem> selectedTabViewItem() const;
    void selectTabViewItem(const std::shared_ptr<TabViewItem>& item);
    void selectTabViewItem(int index);
    // Logs a warning and changes nothing for an unknown identifier.
    void selectTabViewItem(const std::string& identifier);

    TabViewType tabViewType() const { return _type; }
    void setTabViewType(TabViewType type);
    // Where the selected item's view goes, in the tab view's coordinates.
    Rect contentRect() const;
    // The tab of an item on the strip; empty without tabs.
    Rect rectOfTab(int index) const;

    TabViewDelegate* delegate() const { return _delegate; }
    // Not owned; clear it before the delegate goes away.
    void setDelegate(TabViewDelegate* delegate) { _delegate = delegate; }

    bool isFlipped() const override { return true; }
    void layout() override;
    void mouseDown(const Event& event) override;
    void draw(const Rect& dirtyRect) override;

private:
    void show(const std::shared_ptr<TabViewItem>& item);

    std::vector<std::shared_ptr<TabViewItem>> _items;
    std::shared_ptr<TabViewItem> _selected;
    std::shared_ptr<View> _shownView;
    TabViewDelegate* _delegate = nullptr;
    TabViewType _type = TabViewType::topTabsBezelBorder;
};

} // namespace kit
