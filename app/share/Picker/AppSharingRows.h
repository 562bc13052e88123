#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/tables/TableCellView.h"
#include "platform/kit/tables/TableView.h"
#include "platform/kit/views/ScrollView.h"

#include <memory>

namespace kit {
class ImageView;
class LayoutConstraint;
class TextField;
class TrackingArea;
} // namespace kit

namespace app {

class AppSharingApplicationEntry;
class AppSharingWindowEntry;

// A scroll view that never scrolls by the wheel itself: the wheel goes on to the responder after it,
// so a wheel over a program's window list scrolls the whole list of programs.
class AppSharingCustomScrollView final : public kit::ScrollView {
public:
    using kit::ScrollView::ScrollView;
    void scrollWheel(const kit::Event& event) override;
};

// One window line of an application row: icon, name and the check mark of the window being shared.
class AppSharingWindowTableViewCell final : public kit::TableCellView {
public:
    static constexpr const char* identifier = "windowCell";
    // Rows are built once they are owned, so that their constraints can name the row itself.
    static std::shared_ptr<AppSharingWindowTableViewCell> create();
    AppSharingWindowTableViewCell();

    void setModel(std::shared_ptr<AppSharingWindowEntry> model);
    const std::shared_ptr<AppSharingWindowEntry>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& windowNameLabel() const { return _windowNameLabel; }
    const std::shared_ptr<kit::ImageView>& checkmarkIcon() const { return _checkmarkIcon; }

    void prepareForReuse() override;
    void updateTrackingAreas() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;
    // The press chose; its release goes no further (the overlay would take it for a cancel).
    void mouseUp(const kit::Event&) override {}
    kit::AccessibilityRole defaultAccessibilityRole() const override;
    std::string accessibilityTitle() const override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;

private:
    void buildViews();
    void configure();
    talvo::TalvoUpdater _updater;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    std::shared_ptr<kit::ImageView> _windowIcon;
    std::shared_ptr<kit::TextField> _windowNameLabel;
    std::shared_ptr<kit::ImageView> _checkmarkIcon;
    std::shared_ptr<AppSharingWindowEntry> _model;
};

// One application row: icon, name, the display suffix, the hint that a click shares the whole
// program, the check mark, and below them the program's windows in a table of their own, of which
// this row is the data source and delegate.
class AppSharingTableViewCell final : public kit::TableCellView,
                                      public kit::TableViewDataSource,
                                      public kit::TableViewDelegate {
public:
    static constexpr const char* identifier = "appShareCell";
    static constexpr const char* windowCellIdentifier = AppSharingWindowTableViewCell::identifier;
    static std::shared_ptr<AppSharingTableViewCell> create(kit::CGFloat width);
    explicit AppSharingTableViewCell(kit::CGFloat width);

    void setModel(std::shared_ptr<AppSharingApplicationEntry> model);
    const std::shared_ptr<AppSharingApplicationEntry>& model() const { return _model; }
    const std::shared_ptr<kit::TableView>& windowsTableView() const { return _windowsTableView; }
    const std::shared_ptr<kit::View>& appInfoContainerView() const { return _appInfoContainerView; }
    const std::shared_ptr<kit::TextField>& shareWholeAppLabel() const { return _shareWholeAppLabel; }
    const std::shared_ptr<kit::View>& separatorView() const { return _separatorView; }
    const std::shared_ptr<kit::ImageView>& checkmarkIcon() const { return _checkmarkIcon; }

    void prepareForReuse() override;
    void updateTrackingAreas() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;
    // The press chose; its release goes no further (the overlay would take it for a cancel).
    void mouseUp(const kit::Event&) override {}
    std::string accessibilityTitle() const override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;

    int numberOfRows(kit::TableView& tableView) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;

private:
    void buildViews();
    void configure();
    void updateShareWholeAppLabel();
    kit::CGFloat _width;
    talvo::TalvoUpdater _updater;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    std::shared_ptr<kit::View> _appInfoContainerView;
    std::shared_ptr<kit::ImageView> _appIconView;
    std::shared_ptr<kit::TextField> _appNameLabel;
    std::shared_ptr<kit::TextField> _screenNumberLabel;
    std::shared_ptr<kit::TextField> _shareWholeAppLabel;
    std::shared_ptr<kit::LayoutConstraint> _shareWholeAppWidthConstraint;
    std::shared_ptr<kit::ImageView> _checkmarkIcon;
    std::shared_ptr<kit::View> _separatorView;
    std::shared_ptr<AppSharingCustomScrollView> _windowsScrollView;
    std::shared_ptr<kit::TableView> _windowsTableView;
    std::shared_ptr<AppSharingApplicationEntry> _model;
};

} // namespace app
