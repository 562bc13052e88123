#pragma once

#include "app/services/FTUELocation.h"
#include "frameworks/talvo/StoredProperty.h"

#include <memory>
#include <string>

namespace app {

class FTUEButtonViewModel;
class FTUEManagerProtocol;

// The content of a first-time hint's popover: a title, a message and "Got it!". Made from a hint
// button's model it copies that model's texts as they are then and passes "Got it!" on to it (nothing
// once it is gone). Main thread only.
class FTUEDialogViewModel {
public:
    FTUEDialogViewModel(std::string dialogTitle, std::string dialogMessage);
    explicit FTUEDialogViewModel(const std::shared_ptr<FTUEButtonViewModel>& parent);
    virtual ~FTUEDialogViewModel() = default;

    std::shared_ptr<const talvo::Property<std::string>> dialogTitle() const { return _dialogTitle; }
    std::shared_ptr<const talvo::Property<std::string>> dialogMessage() const { return _dialogMessage; }

    virtual void gotItClicked();

private:
    std::weak_ptr<FTUEButtonViewModel> _parent;
    const std::shared_ptr<talvo::StoredProperty<std::string>> _dialogTitle;
    const std::shared_ptr<talvo::StoredProperty<std::string>> _dialogMessage;
};

// The content of a hint shown on its own, without a "?" button, at a moment its screen chooses. "Got
// it!" marks the location as shown and leaves the popover open: the screen closes it when the flag
// turns true, and reports any close with `dialogDismissed()`, which marks the location too.
class StandaloneFTUEDialogViewModel final : public FTUEDialogViewModel {
public:
    // Takes the hint flags from the application's container.
    StandaloneFTUEDialogViewModel(FTUELocation location, std::string dialogTitle, std::string dialogMessage);
    StandaloneFTUEDialogViewModel(std::shared_ptr<FTUEManagerProtocol> ftueManager, FTUELocation location,
                                  std::string dialogTitle, std::string dialogMessage);

    FTUELocation location() const { return _location; }

    void gotItClicked() override;
    void dialogDismissed();

private:
    std::shared_ptr<FTUEManagerProtocol> _ftueManager;
    FTUELocation _location;
};

} // namespace app
