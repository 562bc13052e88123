#pragma once

#include "platform/kit/Forward.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Image;
class TouchBar;

using TouchBarItemIdentifier = std::string;

// The identifiers the bar itself understands: spaces and the place of other responders' items.
namespace touchBarItemIdentifiers {
inline const TouchBarItemIdentifier fixedSpaceSmall = "NSTouchBarItemIdentifierFixedSpaceSmall";
inline const TouchBarItemIdentifier fixedSpaceLarge = "NSTouchBarItemIdentifierFixedSpaceLarge";
inline const TouchBarItemIdentifier flexibleSpace = "NSTouchBarItemIdentifierFlexibleSpace";
inline const TouchBarItemIdentifier otherItemsProxy = "NSTouchBarItemIdentifierOtherItemsProxy";
bool isSpace(const TouchBarItemIdentifier& identifier);
} // namespace touchBarItemIdentifiers

// One item of a Touch Bar, known by its identifier.
class TouchBarItem {
public:
    explicit TouchBarItem(TouchBarItemIdentifier identifier)
        : _identifier(std::move(identifier))
    {
    }
    virtual ~TouchBarItem() = default;
    const TouchBarItemIdentifier& identifier() const { return _identifier; }
    // What the item shows; null for items without a view of their own.
    virtual std::shared_ptr<View> view() const { return nullptr; }
    const std::string& customizationLabel() const { return _customizationLabel; }
    void setCustomizationLabel(std::string label) { _customizationLabel = std::move(label); }
    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

private:
    TouchBarItemIdentifier _identifier;
    std::string _customizationLabel;
    bool _visible = true;
};

// An item showing a view given by the app (often a button).
class CustomTouchBarItem final : public TouchBarItem {
public:
    using TouchBarItem::TouchBarItem;
    std::shared_ptr<View> view() const override { return _view; }
    void setView(std::shared_ptr<View> view) { _view = std::move(view); }

private:
    std::shared_ptr<View> _view;
};

// A button with a title and/or image and an action.
class ButtonTouchBarItem final : public TouchBarItem {
public:
    ButtonTouchBarItem(TouchBarItemIdentifier identifier, std::string title, std::function<void()> action);
    const std::string& title() const { return _title; }
    void setTitle(std::string title) { _title = std::move(title); }
    const std::shared_ptr<Image>& image() const { return _image; }
    void setImage(std::shared_ptr<Image> image) { _image = std::move(image); }
    bool isEnabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    // Runs the action when enabled.
    void press();

private:
    std::string _title;
    std::shared_ptr<Image> _image;
    std::function<void()> _action;
    bool _enabled = true;
};

// Items shown together, left to right in the order given.
class GroupTouchBarItem final : public TouchBarItem {
public:
    static std::shared_ptr<GroupTouchBarItem> groupItem(TouchBarItemIdentifier identifier,
                                                        std::vector<std::shared_ptr<TouchBarItem>> items);
    explicit GroupTouchBarItem(TouchBarItemIdentifier identifier);
    // The bar of the group's items.
    const std::shared_ptr<TouchBar>& groupTouchBar() const { return _groupTouchBar; }

private:
    std::shared_ptr<TouchBar> _groupTouchBar;
};

// A button (its collapsed representation) that opens a bar of its own in place of the main one.
class PopoverTouchBarItem final : public TouchBarItem {
public:
    explicit PopoverTouchBarItem(TouchBarItemIdentifier identifier)
        : TouchBarItem(std::move(identifier))
    {
    }
    const std::shared_ptr<View>& collapsedRepresentation() const { return _collapsed; }
    void setCollapsedRepresentation(std::shared_ptr<View> view) { _collapsed = std::move(view); }
    std::shared_ptr<View> view() const override { return _collapsed; }
    const std::string& collapsedRepresentationLabel() const { return _label; }
    void setCollapsedRepresentationLabel(std::string label) { _label = std::move(label); }
    const std::shared_ptr<Image>& collapsedRepresentationImage() const { return _image; }
    void setCollapsedRepresentationImage(std::shared_ptr<Image> image) { _image = std::move(image); }
    const std::shared_ptr<TouchBar>& popoverTouchBar() const { return _popoverTouchBar; }
    void setPopoverTouchBar(std::shared_ptr<TouchBar> bar) { _popoverTouchBar = std::move(bar); }
    bool showsCloseButton() const { return _showsCloseButton; }
    void setShowsCloseButton(bool shows) { _showsCloseButton = shows; }
    void showPopover(const std::any& /*sender*/ = {}) { _shown = true; }
    void dismissPopover(const std::any& /*sender*/ = {}) { _shown = false; }
    bool isPopoverShown() const { return _shown; }

private:
    std::shared_ptr<View> _collapsed;
    std::string _label;
    std::shared_ptr<Image> _image;
    std::shared_ptr<TouchBar> _popoverTouchBar;
    bool _showsCloseButton = true;
    bool _shown = false;
};

// Makes a bar's items on demand.
class TouchBarDelegate {
public:
    virtual ~TouchBarDelegate() = default;
    // The item for `identifier`; null for an identifier the delegate does not know.
    virtual std::shared_ptr<TouchBarItem> makeItem(TouchBar& touchBar,
                                                   const TouchBarItemIdentifier& identifier) = 0;
};

// The model of a Touch Bar: the identifiers of its items in order, a principal (centred) one, and
// the items, each made once on first use by a template item, the bar's own `makeItem` (a subclass may
// be its own delegate) or the delegate. Where it is shown is the display layer's business.
//
// Main thread only.
class TouchBar : public std::enable_shared_from_this<TouchBar> {
public:
    TouchBar() = default;
    virtual ~TouchBar() = default;
    TouchBar(const TouchBar&) = delete;
    TouchBar& operator=(const TouchBar&) = delete;

    const std::vector<TouchBarItemIdentifier>& defaultItemIdentifiers() const
    {
        return _defaultItemIdentifiers;
    }
    // May be reassigned at any time to swap what shows; items made before are kept for reuse.
    void setDefaultItemIdentifiers(std::vector<TouchBarItemIdentifier> identifiers);
    const std::optional<TouchBarItemIdentifier>& principalItemIdentifier() const { return _principal; }
    void setPrincipalItemIdentifier(std::optional<TouchBarItemIdentifier> identifier)
    {
        _principal = std::move(identifier);
    }
    const std::string& customizationIdentifier() const { return _customizationIdentifier; }
    void setCustomizationIdentifier(std::string identifier)
    {
        _customizationIdentifier = std::move(identifier);
    }
    // Items used before any maker is asked.
    void setTemplateItems(std::vector<std::shared_ptr<TouchBarItem>> items);

    std::shared_ptr<TouchBarDelegate> delegate() const { return _delegate.lock(); }
    void setDelegate(const std::shared_ptr<TouchBarDelegate>& delegate) { _delegate = delegate; }

    // The item for `identifier`, made on first use; null for spaces and unknown identifiers.
    std::shared_ptr<TouchBarItem> item(const TouchBarItemIdentifier& identifier);
    // The items of the default identifiers, in order, skipping spaces and unknown identifiers.
    std::vector<std::shared_ptr<TouchBarItem>> items();
    // Bumped whenever the identifiers change, so a display knows to rebuild.
    int generation() const { return _generation; }

    // The bar a responder chain offers: the first responder's `makeTouchBar()` up the chain.
    static std::shared_ptr<TouchBar> forResponderChain(Responder* firstResponder);

protected:
    // For a bar that is its own delegate; the default asks the delegate.
    virtual std::shared_ptr<TouchBarItem> makeItem(const TouchBarItemIdentifier& identifier);

private:
    std::vector<TouchBarItemIdentifier> _defaultItemIdentifiers;
    std::optional<TouchBarItemIdentifier> _principal;
    std::string _customizationIdentifier;
    std::map<TouchBarItemIdentifier, std::shared_ptr<TouchBarItem>> _items;
    std::map<TouchBarItemIdentifier, bool> _unknown; // asked before and known to be missing
    std::weak_ptr<TouchBarDelegate> _delegate;
    int _generation = 0;
};

} // namespace kit
