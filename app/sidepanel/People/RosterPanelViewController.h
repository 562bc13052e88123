#pragma once

#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/tables/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
class NotificationObserver;
}
namespace kit {
class Image;
class LayoutConstraint;
class ScrollView;
} // namespace kit

namespace app {

class CopyLinkButton;
class FilterButton;
class RosterPanelEntry;
class RosterPanelViewModel;
class FTUEButton;
class SimpleButton;

// The people tab: the everyone / who's-talking filter, the moderator's mute-all and unmute-all strip,
// the copy-link button and the table of participants, one roster row per entry the model arranges.
// It owns no roster logic: it binds the controls to the model, forwards actions, answers row heights
// from the entries and turns the model's row events into table calls.
class RosterPanelViewController final : public ContainerPassingViewController,
                                        public kit::TableViewDataSource,
                                        public kit::TableViewDelegate {
public:
    static constexpr std::string_view StoryboardName = "RosterPanelViewController";
    static constexpr int kMuteAllConfirmationMS = 2000;
    static constexpr const char* kRowIdentifier = "RosterTableCellView";
    static void registerStoryboard();

    RosterPanelViewController();
    ~RosterPanelViewController() override;

    void loadView() override;
    void containerSetAndViewDidLoad() override;

    // Actions.
    void showEveryone();
    void showSpeakingOnly();
    void copyLink();
    void muteAllClicked();
    void unmuteAllClicked();
    // A row's mute buttons: the entry of the cell that is the sender's direct superview, if any.
    void audioMuteClicked(kit::View& sender);
    void videoMuteClicked(kit::View& sender);

    // The table.
    int numberOfRows(kit::TableView& tableView) override;
    std::any objectValue(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    std::shared_ptr<kit::View> viewFor(kit::TableView& tableView, kit::TableColumn* column, int row) override;
    kit::CGFloat heightOfRow(kit::TableView& tableView, int row) override;

    // A confirming button's font drops to 9 points once its text leaves 12 points or less on each side.
    static void fontCheck(SimpleButton& button, const std::string& text,
                          const std::shared_ptr<kit::Image>& image, kit::CGFloat leftPadding);

    const std::shared_ptr<RosterPanelViewModel>& model() const { return _model; }
    const std::shared_ptr<FilterButton>& everyoneButton() const { return _everyoneButton; }
    const std::shared_ptr<FilterButton>& whosTalkingButton() const { return _whosTalkingButton; }
    const std::shared_ptr<kit::View>& moderatorMuteContainer() const { return _moderatorMuteContainer; }
    const std::shared_ptr<kit::LayoutConstraint>& moderatorMuteHeightConstraint() const
    {
        return _moderatorMuteHeightConstraint;
    }
    const std::shared_ptr<SimpleButton>& muteAllButton() const { return _muteAllButton; }
    const std::shared_ptr<SimpleButton>& unmuteAllButton() const { return _unmuteAllButton; }
    // The first-time hint at mute all.
    const std::shared_ptr<FTUEButton>& muteAllFTUEButton() const { return _muteAllFTUEButton; }
    const std::shared_ptr<CopyLinkButton>& copyLinkButton() const { return _copyLinkButton; }
    const std::shared_ptr<kit::TableView>& tableView() const { return _tableView; }
    const std::shared_ptr<kit::ScrollView>& scrollView() const { return _scrollView; }

private:
    void configureConfirmingButton(const std::shared_ptr<SimpleButton>& button,
                                   const std::string& confirmingText, const std::string& normalImage,
                                   const std::string& clickedImage, kit::CGFloat leftPadding,
                                   std::shared_ptr<const talvo::Property<bool>> confirming);
    std::shared_ptr<RosterPanelEntry> entryOf(kit::View& sender) const;
    void viewDidLayout() override;

    std::shared_ptr<RosterPanelViewModel> _model;
    std::shared_ptr<FilterButton> _everyoneButton;
    std::shared_ptr<FilterButton> _whosTalkingButton;
    std::shared_ptr<kit::View> _moderatorBorder;
    std::shared_ptr<kit::View> _moderatorMuteContainer;
    std::shared_ptr<SimpleButton> _muteAllButton;
    std::shared_ptr<SimpleButton> _unmuteAllButton;
    std::shared_ptr<FTUEButton> _muteAllFTUEButton;
    // Each confirming button's first font check, kept until the button has its width; true once run.
    std::vector<std::function<bool()>> _firstFontChecks;
    std::shared_ptr<kit::LayoutConstraint> _moderatorMuteHeightConstraint;
    std::shared_ptr<CopyLinkButton> _copyLinkButton;
    std::shared_ptr<kit::TableView> _tableView;
    std::shared_ptr<kit::ScrollView> _scrollView;
    std::shared_ptr<foundation::NotificationObserver> _boundsObserver;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

} // namespace app
