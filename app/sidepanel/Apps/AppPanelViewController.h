#pragma once

#include "app/ui/foundation/BackgroundFillView.h"
#include "app/ui/foundation/ContainerPassingViewController.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <functional>
#include <memory>
#include <vector>

namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

class AppPanelEntry;
class AppPanelViewModel;
class SimpleButton;

// One tile of the apps grid: a picture, a title and a START or END button. A click anywhere on the tile
// acts like a click on its button. The tile configures itself from its entry whenever the entry is set
// or replaced; the picture and title are taken then, the button follows the entry from then on.
class AppCollectionViewItem final : public kit::View {
public:
    static constexpr kit::CGFloat kWidth = 136;
    static constexpr kit::CGFloat kHeight = 148;

    AppCollectionViewItem();
    // Builds the tile's views; the entry may come before or after.
    void viewDidLoad();

    void setRepresentedObject(std::shared_ptr<AppPanelEntry> entry);
    const std::shared_ptr<AppPanelEntry>& representedObject() const { return _entry; }

    void mouseDown(const kit::Event& event) override;

    const std::shared_ptr<kit::ImageView>& image() const { return _image; }
    const std::shared_ptr<kit::TextField>& label() const { return _label; }
    const std::shared_ptr<SimpleButton>& button() const { return _button; }

private:
    void configure();
    void select();

    std::shared_ptr<AppPanelEntry> _entry;
    std::shared_ptr<RoundedBackgroundFillView> _background;
    std::shared_ptr<kit::ImageView> _image;
    std::shared_ptr<kit::TextField> _label;
    std::shared_ptr<SimpleButton> _button;
    bool _loaded = false;
};

// The apps tab's main view: the grid of the apps the meeting offers, two to a row.
class AppPanelViewController final : public ContainerPassingViewController {
public:
    void loadView() override;
    void containerSetAndViewDidLoad() override;

    const std::shared_ptr<AppPanelViewModel>& model() const { return _model; }
    const std::vector<std::shared_ptr<AppCollectionViewItem>>& items() const { return _items; }

private:
    std::shared_ptr<AppPanelViewModel> _model;
    std::shared_ptr<kit::View> _grid;
    std::vector<std::shared_ptr<AppCollectionViewItem>> _items;
};

} // namespace app
