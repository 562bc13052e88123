/*
 * Builds the apps grid of the side panel and passes clicks on its tiles to the entries behind
 * them. The controller first lays out a title and an empty grid view, then creates the view model
 * from its container and adds one tile for each entry the model lists. A tile builds its subviews
 * once, fills them from its entry and connects its button to the entry's properties, so later
 * state changes reach the button without the controller. Clicks travel the other way, from tile to
 * entry, and the entry decides whether they count.
 */
#include "app/sidepanel/Apps/AppPanelViewController.h"

#include "app/sidepanel/Apps/AppPanelViewModel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "frameworks/talvo/StoredProperty.h"
#include "platform/foundation/Localization.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

// In the 320-wide root the two margins leave 320 - 2 * 16 = 288 points, exactly two 136-wide tiles
// and one gap of 16. Changing one of these widths alone breaks the fit.
constexpr kit::CGFloat kMargin = 16;
constexpr kit::CGFloat kGap = 16;
constexpr kit::CGFloat kGridTop = 52;

} // namespace

AppCollectionViewItem::AppCollectionViewItem()
    : kit::View(kit::Rect{{0, 0}, {kWidth, kHeight}})
{
}

// The tile must already be owned by a shared_ptr, because shared_from_this() below fails
// otherwise; this therefore cannot be called from the constructor. Further calls return at once,
// so subviews and constraints are not added twice.
void AppCollectionViewItem::viewDidLoad()
{
    if (_loaded)
        return;
    _loaded = true;
    _background = std::make_shared<RoundedBackgroundFillView>();
    _background->setBackgroundColor(kit::Color::white());
    _background->setCornerRadius(6);
    setAccessibilityRole(kit::AccessibilityRole::group);

    _image = kit::ImageView::imageView(nullptr);
    _image->setImageScaling(kit::ImageScaling::scaleProportionallyUpOrDown);
    _label = kit::TextField::labelWithString(std::string());
    _label->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 13));
    _label->setTextColor(Colors::fiftyShadesDarker());
    _label->setAlignment(kit::TextAlignment::center);
    _button = SimpleButton::create();
    _button->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 10));
    _button->paddingX = 12;
    _button->textLeadingPadding = 0;
    _button->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    // The tile owns the button and the button holds this action, so a strong capture would form a
    // cycle that keeps both alive.
    std::weak_ptr<AppCollectionViewItem> weak =
        std::static_pointer_cast<AppCollectionViewItem>(shared_from_this());
    _button->setAction([weak](kit::Control&) {
        if (auto self = weak.lock())
            self->select();
    });

    // The background goes in first so that the picture, title and button lie over it.
    for (const std::shared_ptr<kit::View>& view :
         std::vector<std::shared_ptr<kit::View>>{_background, _image, _label, _button}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        addSubview(view);
    }
    // Vertically the picture spans 16 to 72, the title starts at 82 and the button covers 110 to
    // 134 of the 148 points, which leaves the title 28 points.
    kit::LayoutConstraint::activate({
        _background->topAnchor().constraint(topAnchor()),
        _background->bottomAnchor().constraint(bottomAnchor()),
        _background->leadingAnchor().constraint(leadingAnchor()),
        _background->trailingAnchor().constraint(trailingAnchor()),
        _image->topAnchor().constraint(topAnchor(), 16),
        _image->centerXAnchor().constraint(centerXAnchor()),
        _image->widthAnchor().constraint(56),
        _image->heightAnchor().constraint(56),
        _label->topAnchor().constraint(_image->bottomAnchor(), 10),
        _label->centerXAnchor().constraint(centerXAnchor()),
        _label->widthAnchor().constraintLessThanOrEqual(kWidth - 16),
        _button->bottomAnchor().constraint(bottomAnchor(), -14),
        _button->centerXAnchor().constraint(centerXAnchor()),
        _button->heightAnchor().constraint(24),
        _button->widthAnchor().constraintGreaterThanOrEqual(72),
    });
    // Shows an entry that was set before the views existed; one set later is shown by
    // setRepresentedObject().
    configure();
}

// After a null entry the tile keeps its previous picture, title and button sources, but select()
// does nothing.
void AppCollectionViewItem::setRepresentedObject(std::shared_ptr<AppPanelEntry> entry)
{
    _entry = std::move(entry);
    configure();
}

void AppCollectionViewItem::configure()
{
    // Before its views exist, or without an entry, the tile stays as it is.
    if (!_loaded || !_entry)
        return;
    _image->setImage(kit::Image::named(_entry->imageName()));
    _label->setStringValue(_entry->title());
    setAccessibilityLabel(_entry->title());
    // Connecting again replaces the previous entry's sources.
    _button->enabledProperty->connect(_entry->isEnabled());
    _button->text->connect(_entry->buttonText());
    _button->backgroundColor->connect(_entry->buttonBackgroundColor());
    _button->accessibilityLabel->connect(_entry->buttonAccessibilityLabel());
    _button->setAccessibilityIdentifier(_entry->buttonAccessibilityIdentifier());
    _button->updateTextFontAndAlignment();
}

// The enabled state is not checked here, because the entry checks it for tile and button clicks
// alike.
void AppCollectionViewItem::mouseDown(const kit::Event&)
{
    select();
}

void AppCollectionViewItem::select()
{
    if (_entry)
        _entry->select();
}

void AppPanelViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {320, 576}});
    root->setAccessibilityRole(kit::AccessibilityRole::group);
    root->setAccessibilityIdentifier("Apps Panel");
    root->setAccessibilityLabel(foundation::localized("Apps", "The in-meeting apps tab"));
    auto title = kit::TextField::labelWithString(foundation::localized("Apps", "The in-meeting apps tab"));
    title->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 15));
    title->setTextColor(Colors::fiftyShadesDarker());
    title->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(title);
    _grid = std::make_shared<kit::View>(kit::Rect::zero());
    _grid->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(_grid);
    kit::LayoutConstraint::activate({
        title->topAnchor().constraint(root->topAnchor(), kMargin),
        title->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _grid->topAnchor().constraint(root->topAnchor(), kGridTop),
        _grid->leadingAnchor().constraint(root->leadingAnchor(), kMargin),
        _grid->trailingAnchor().constraint(root->trailingAnchor(), -kMargin),
        _grid->bottomAnchor().constraint(root->bottomAnchor()),
    });
    setView(root);
}

// Needs loadView() to have run, since the tiles go into _grid. The entries are read once, so the
// set of tiles stays as built. Entries refer to the model weakly, so it is _model that keeps it
// alive for their clicks.
void AppPanelViewController::containerSetAndViewDidLoad()
{
    _model = AppPanelViewModel::create(container());
    const auto& entries = _model->appEntries()->value();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        auto item = std::make_shared<AppCollectionViewItem>();
        item->viewDidLoad();
        item->setRepresentedObject(entries[index]);
        item->setTranslatesAutoresizingMaskIntoConstraints(false);
        _grid->addSubview(item);
        // Fills the grid row by row: index 3 gives column 1 and row 1, so the tile sits at x = 1 *
        // (136 + 16) = 152 and y = 1 * (148 + 16) = 164.
        const auto column = static_cast<kit::CGFloat>(index % 2);
        const auto row = static_cast<kit::CGFloat>(index / 2);
        kit::LayoutConstraint::activate({
            item->leadingAnchor().constraint(_grid->leadingAnchor(),
                                             column * (AppCollectionViewItem::kWidth + kGap)),
            item->topAnchor().constraint(_grid->topAnchor(), row * (AppCollectionViewItem::kHeight + kGap)),
            item->widthAnchor().constraint(AppCollectionViewItem::kWidth),
            item->heightAnchor().constraint(AppCollectionViewItem::kHeight),
        });
        _items.push_back(item);
    }
}

} // namespace app
