#pragma once

#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/tables/TableCellView.h"

#include <memory>
#include <vector>

namespace kit {
class ImageView;
class TextField;
class TrackingArea;
} // namespace kit

namespace app {

class AppSharingApplicationEntry;
class AppSharingWindowEntry;

// One window line of an application row: icon, name and the check mark of the window being shared.
class AppSharingWindowTableViewCell final : public kit::TableCellView {
public:
    static std::shared_ptr<AppSharingWindowTableViewCell> create();
    AppSharingWindowTableViewCell();

    void setModel(std::shared_ptr<AppSharingWindowEntry> model);
    const std::shared_ptr<AppSharingWindowEntry>& model() const { return _model; }
    const std::shared_ptr<kit::TextField>& windowNameLabel() const { return _windowNameLabel; }
    const std::shared_ptr<kit::ImageView>& checkmarkIcon() const { return _checkmarkIcon; }

    void prepareForReuse();
    void updateTrackingAreas() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;
    kit::AccessibilityRole defaultAccessibilityRole() const override;
    std::string accessibilityTitle() const override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;

private:
    void configure();
    talvo::TalvoUpdater _updater;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    std::shared_ptr<kit::View> _background;
    std::shared_ptr<kit::ImageView> _windowIcon;
    std::shared_ptr<kit::TextField> _windowNameLabel;
    std::shared_ptr<kit::ImageView> _checkmarkIcon;
    std::shared_ptr<AppSharingWindowEntry> _model;
};

// One application row: icon, name, the display suffix, the hint that a click shares the whole
// program, the check mark, and the program's windows below.
class AppSharingTableViewCell final : public kit::TableCellView {
public:
    static constexpr const char* identifier = "appShareCell";
    static std::shared_ptr<AppSharingTableViewCell> create(kit::CGFloat width);
    explicit AppSharingTableViewCell(kit::CGFloat width);

    void setModel(std::shared_ptr<AppSharingApplicationEntry> model);
    const std::shared_ptr<AppSharingApplicationEntry>& model() const { return _model; }
    const std::vector<std::shared_ptr<AppSharingWindowTableViewCell>>& windowRows() const
    {
        return _windowRows;
    }
    const std::shared_ptr<kit::View>& appInfoContainerView() const { return _appInfoContainerView; }
    const std::shared_ptr<kit::TextField>& shareWholeAppLabel() const { return _shareWholeAppLabel; }

    void prepareForReuse();
    void updateTrackingAreas() override;
    void mouseEntered(const kit::Event& event) override;
    void mouseExited(const kit::Event& event) override;
    void mouseDown(const kit::Event& event) override;
    std::string accessibilityTitle() const override;
    bool hasAccessibilityPress() const override { return true; }
    bool accessibilityPerformPress() override;

private:
    void configure();
    void reloadWindows();
    kit::CGFloat _width;
    talvo::TalvoUpdater _updater;
    std::shared_ptr<kit::TrackingArea> _trackingArea;
    std::shared_ptr<kit::View> _background;
    std::shared_ptr<kit::View> _appInfoContainerView;
    std::shared_ptr<kit::ImageView> _appIconView;
    std::shared_ptr<kit::TextField> _appNameLabel;
    std::shared_ptr<kit::TextField> _screenNumberLabel;
    std::shared_ptr<kit::TextField> _shareWholeAppLabel;
    std::shared_ptr<kit::ImageView> _checkmarkIcon;
    std::shared_ptr<kit::View> _separatorView;
    std::shared_ptr<kit::View> _windowsView;
    std::vector<std::shared_ptr<AppSharingWindowTableViewCell>> _windowRows;
    std::shared_ptr<AppSharingApplicationEntry> _model;
};

} // namespace app
