#pragma once

#include "frameworks/clientcore/StreamDetailsManager.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/TalvoUpdater.h"
#include "platform/kit/View.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {
class ImageView;
class TextField;
} // namespace kit

namespace app {

// The image a network level shows: 1 "badNetwork", 2 "okNetwork", 3 "goodNetwork", 4 and 5
// "greatNetwork", any other number none.
std::optional<std::string> networkLevelImageName(int level);

// The microphone icon of a tile for the participant's own and the moderator's mute: none while the
// own state is unknown; the own mute wins over the moderator's.
std::optional<std::string> microphoneImageName(std::optional<bool> muted, std::optional<bool> remoteMuted);

// "640.0 x 360.0": each number with at least one decimal.
std::string resolutionText(const clientcore::StreamResolution& resolution);

// The name of a tile's participant on a dark band, with the microphone and the network icons. Its
// inputs are connected by the tile's view controller. Main thread only.
class VideoViewLabels final : public kit::View {
public:
    static std::shared_ptr<VideoViewLabels> make();

    // Outer absent: no name at all (band hidden); inner absent: the participant has no name.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<std::optional<std::string>>>>& name() const
    {
        return _name;
    }
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<bool>>>& muted() const { return _muted; }
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<bool>>>& remoteMuted() const
    {
        return _remoteMuted;
    }
    // Absent leaves the icon as it is.
    const std::shared_ptr<talvo::ConnectableProperty<std::optional<int>>>& networkLevel() const
    {
        return _networkLevel;
    }

    const std::shared_ptr<kit::View>& nameBackground() const { return _nameBackground; }
    const std::shared_ptr<kit::TextField>& nameField() const { return _nameField; }
    const std::shared_ptr<kit::ImageView>& muteImageView() const { return _muteImageView; }
    const std::shared_ptr<kit::ImageView>& networkIndicator() const { return _networkIndicator; }
    // The image names shown now, for tests and the accessibility tree.
    const std::optional<std::string>& muteImageName() const { return _muteImageName; }
    const std::optional<std::string>& networkImageName() const { return _networkImageName; }

    // The name's font size for an overlay of `height`: min(35, 0.2 × height) / 1.5, and never less than
    // 8 points, below which a name cannot be read.
    static kit::CGFloat nameFontSize(kit::CGFloat height);
    void layout() override;
    kit::View* hitTest(kit::Point point) override;

private:
    VideoViewLabels();
    void awake();
    void updateName();
    void updateMuted();
    void updateNetwork();

    std::shared_ptr<kit::View> _nameBackground;
    std::shared_ptr<kit::TextField> _nameField;
    std::shared_ptr<kit::ImageView> _muteImageView;
    std::shared_ptr<kit::ImageView> _networkIndicator;
    std::optional<std::string> _muteImageName;
    std::optional<std::string> _networkImageName;
    std::shared_ptr<talvo::ConnectableProperty<std::optional<std::optional<std::string>>>> _name;
    std::shared_ptr<talvo::ConnectableProperty<std::optional<bool>>> _muted;
    std::shared_ptr<talvo::ConnectableProperty<std::optional<bool>>> _remoteMuted;
    std::shared_ptr<talvo::ConnectableProperty<std::optional<int>>> _networkLevel;
    kit::CGFloat _fontSize = 0;
    talvo::TalvoUpdater _updater;
    talvo::Lifetime _lifetime;
};

// The resolution of a tile's stream, shown while the debug video-metadata switch is on.
class MetadataLabels final : public kit::View {
public:
    static std::shared_ptr<MetadataLabels> make();
    const std::shared_ptr<talvo::ConnectableProperty<clientcore::StreamResolution>>& resolution() const
    {
        return _resolution;
    }
    const std::shared_ptr<kit::TextField>& resolutionLabel() const { return _resolutionLabel; }
    kit::View* hitTest(kit::Point point) override;

private:
    MetadataLabels();
    void activateConstraints();
    void updateResolution();

    std::shared_ptr<kit::TextField> _resolutionLabel;
    std::shared_ptr<talvo::ConnectableProperty<clientcore::StreamResolution>> _resolution;
    talvo::TalvoUpdater _updater;
};

} // namespace app
