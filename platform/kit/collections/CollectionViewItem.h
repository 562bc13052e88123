#pragma once

#include "platform/kit/controllers/ViewController.h"

#include <memory>

namespace kit {

class CollectionView;
class ImageView;
class TextField;

// The position of an item: its section and its place in the section.
struct IndexPath {
    int section = 0;
    int item = 0;

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

// The controller of one item of a collection view: its view is the item's tile, and its represented
// object is what the tile shows. The collection view sets the represented object before it first asks
// for the view, so `viewDidLoad` can read it. Clicks on the tile that nothing inside takes reach the
// item (it is the view's next responder), and then the collection view, which selects the item.
class CollectionViewItem : public ViewController {
public:
    CollectionViewItem() = default;
    explicit CollectionViewItem(std::string nibName)
        : ViewController(std::move(nibName))
    {
    }

    bool isSelected() const { return _selected; }
    // Subclasses show the selection; they call this first.
    virtual void setSelected(bool selected) { _selected = selected; }
    // The collection view that shows the item; null before it is shown or after it left.
    CollectionView* collectionView() const { return _collectionView; }

    const std::shared_ptr<TextField>& textField() const { return _textField; }
    void setTextField(std::shared_ptr<TextField> field) { _textField = std::move(field); }
    const std::shared_ptr<ImageView>& imageView() const { return _imageView; }
    void setImageView(std::shared_ptr<ImageView> view) { _imageView = std::move(view); }

private:
    friend class CollectionView;
    CollectionView* _collectionView = nullptr;
    std::shared_ptr<TextField> _textField;
    std::shared_ptr<ImageView> _imageView;
    bool _selected = false;
};

} // namespace kit
