#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class Image;

// One tab: a label and image shown on the tab, an identifier (a text, as interface files give it), and
// what the tab shows: a controller's view, or a view of its own.
class TabViewItem final {
public:
    // A tab for `controller`, labelled with its title.
    static std::shared_ptr<TabViewItem> make(std::shared_ptr<ViewController> controller);
    explicit TabViewItem(std::string identifier = {})
        : _identifier(std::move(identifier))
    {
    }

    const std::string& label() const { return _label; }
    void setLabel(std::string label) { _label = std::move(label); }
    const std::shared_ptr<Image>& image() const { return _image; }
    void setImage(std::shared_ptr<Image> image) { _image = std::move(image); }
    const std::string& identifier() const { return _identifier; }
    void setIdentifier(std::string identifier) { _identifier = std::move(identifier); }
    const std::string& toolTip() const { return _toolTip; }
    void setToolTip(std::string toolTip) { _toolTip = std::move(toolTip); }
    const std::shared_ptr<ViewController>& viewController() const { return _viewController; }
    void setViewController(std::shared_ptr<ViewController> controller)
    {
        _viewController = std::move(controller);
    }
    // The controller's view (loading it) when the tab has a controller, else its own view.
    std::shared_ptr<View> view() const { return _viewController ? _viewController->view() : _view; }
    void setView(std::shared_ptr<View> view) { _view = std::move(view); }

private:
    std::string _label;
    std::string _identifier;
    std::string _toolTip;
    std::shared_ptr<Image> _image;
    std::shared_ptr<ViewController> _viewController;
    std::shared_ptr<View> _view;
};

enum class TabStyle {
    segmentedControlOnTop = 0,
    segmentedControlOnBottom = 1,
    toolbar = 2,
    unspecified = -1
};

// Shows one of several child controllers at a time, chosen by tab. Each tab's controller is a child of
// this one; only the selected one's view is in the view tree, filling this controller's view, so it
// appears and disappears as tabs change and key events go up through it to this controller.
//
// Adding a tab that is already here, or removing one that is not, changes nothing.
//
// Main thread only.
class TabViewController : public ViewController {
public:
    TabViewController() = default;

    const std::vector<std::shared_ptr<TabViewItem>>& tabViewItems() const { return _items; }
    void addTabViewItem(const std::shared_ptr<TabViewItem>& item);
    void insertTabViewItem(const std::shared_ptr<TabViewItem>& item, std::size_t index);
    void removeTabViewItem(const std::shared_ptr<TabViewItem>& item);
    std::shared_ptr<TabViewItem> tabViewItem(const ViewController& controller) const;

    // -1 when there are no tabs. The first tab added is selected.
    int selectedTabViewItemIndex() const { return _selected; }
    void setSelectedTabViewItemIndex(int index);
    std::shared_ptr<TabViewItem> selectedTabViewItem() const;

    TabStyle tabStyle() const { return _tabStyle; }
    void setTabStyle(TabStyle style) { _tabStyle = style; }

    void loadView() override;

    // Run around a change of the selected tab.
    virtual void willSelect(TabViewItem& /*item*/) {}
    virtual void didSelect(TabViewItem& /*item*/) {}

private:
    void showSelected(int previous);

    std::vector<std::shared_ptr<TabViewItem>> _items;
    int _selected = -1;
    TabStyle _tabStyle = TabStyle::segmentedControlOnTop;
};

} // namespace kit
