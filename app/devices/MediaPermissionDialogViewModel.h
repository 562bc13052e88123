#pragma once

#include "app/services/MediaPermissionDialogServices.h"
#include "frameworks/talvo/DerivedProperty.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/StoredProperty.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/Geometry.h"
#include "platform/kit/text/AttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace basecore {
class Container;
}
namespace kit {
class Image;
}

namespace app {

class ApplicationStateProtocol;

// Where a coaching dialog is shown, which decides whose coaching it follows: the meeting's, or the
// out-of-meeting coaching of the dashboards.
enum class MediaPermissionDialogPlace { outOfMeeting, inMeeting };

// What each coaching type shows: its title and its numbered steps.
struct PermissionCoachingContent {
    std::string dialogTitle;
    std::vector<std::string> imageNames;
    // Each with one picture place ("{{checkbox}}") and the picture that fills it.
    std::vector<std::string> titleTexts;
    std::vector<std::string> inlineImageNames;
    std::vector<std::optional<std::string>> detailedTexts;
};
const PermissionCoachingContent& coachingContent(PermissionCoachingType type);

// One step of a coaching dialog.
class PermissionDialogEntry final {
public:
    PermissionDialogEntry(PermissionCoachingType type, std::size_t index);
    const std::shared_ptr<kit::Image>& image() const { return _image; }
    const kit::AttributedString& title() const { return _title; }
    const std::optional<std::string>& detailedText() const { return _detailedText; }

private:
    std::shared_ptr<kit::Image> _image;
    kit::AttributedString _title;
    std::optional<std::string> _detailedText;
};

// The coaching dialog's state: its source is the meeting's coaching in a meeting, else the
// out-of-meeting coaching. The steps are those of the type at creation. The combined dialog's
// steps area takes the window's height less 300 below a 660-point window (with a scroller; the minimum
// for a window of 300 or less, or none), else the maximum; the single dialogs' steps fit without one.
class MediaPermissionDialogViewModel final {
public:
    static constexpr kit::CGFloat collectionViewMinHeight = 260;
    static constexpr kit::CGFloat collectionViewMaxHeight = 370;

    MediaPermissionDialogViewModel(basecore::Container& container, MediaPermissionDialogPlace place);

    const std::vector<std::shared_ptr<PermissionDialogEntry>>& dialogsEntries() const { return _entries; }
    std::shared_ptr<const talvo::Property<kit::CGFloat>> collectionViewHeight() const
    {
        return _collectionViewHeight;
    }
    std::shared_ptr<const talvo::Property<bool>> showScrollViewBar() const { return _showScrollViewBar; }
    std::shared_ptr<const talvo::Property<bool>> closeButtonHidden() const { return _closeButtonHidden; }
    std::shared_ptr<const talvo::Property<bool>> showOnlyPreferenceButton() const
    {
        return _showOnlyPreferenceButton;
    }
    std::shared_ptr<const talvo::Property<std::string>> coachingDialogTitle() const
    {
        return _coachingDialogTitle;
    }
    std::shared_ptr<const talvo::Property<bool>> showRestartTextView() const { return _showRestartTextView; }
    std::shared_ptr<const talvo::Property<PermissionCoachingType>> permissionDialogType() const
    {
        return _permissionDialogType;
    }
    kit::CGFloat applicationWindowHeight() const { return _applicationWindowHeight; }
    void restartApp();

private:
    void updateCollectionViewHeight();

    std::shared_ptr<MediaPermissionDialogSourceProtocol> _source;
    std::shared_ptr<ApplicationStateProtocol> _applicationState;
    std::vector<std::shared_ptr<PermissionDialogEntry>> _entries;
    std::shared_ptr<talvo::StoredProperty<kit::CGFloat>> _collectionViewHeight =
        std::make_shared<talvo::StoredProperty<kit::CGFloat>>(184);
    std::shared_ptr<talvo::StoredProperty<bool>> _showScrollViewBar =
        std::make_shared<talvo::StoredProperty<bool>>(false);
    std::shared_ptr<talvo::PassThroughProperty<PermissionCoachingType>> _permissionDialogType;
    std::shared_ptr<talvo::PassThroughProperty<bool>> _showRestartTextView;
    std::shared_ptr<talvo::DerivedProperty<bool>> _closeButtonHidden;
    std::shared_ptr<talvo::PassThroughProperty<bool>> _showOnlyPreferenceButton;
    std::shared_ptr<talvo::DerivedProperty<std::string>> _coachingDialogTitle;
    kit::CGFloat _applicationWindowHeight = 0;
    talvo::TalvoUpdater _updater;
};

} // namespace app
