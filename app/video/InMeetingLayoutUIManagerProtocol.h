#pragma once

#include "app/services/InMeetingLayouts.h"
#include "platform/foundation/EnumTable.h"

#include <memory>
#include <optional>

namespace talvo {
template <typename T> class Property;
}

namespace app {

inline constexpr foundation::EnumTable<InMeetingContentLayout, 4> kInMeetingContentLayouts{{{
    {InMeetingContentLayout::peopleOnly, "peopleOnly"},
    {InMeetingContentLayout::fiftyFifty, "fiftyFifty"},
    {InMeetingContentLayout::contentAndPeople, "contentAndPeople"},
    {InMeetingContentLayout::contentOnly, "contentOnly"},
}}};
inline std::string_view rawValue(InMeetingContentLayout value)
{
    return kInMeetingContentLayouts.rawValue(value);
}

// Where the layout controls sit: at `yOffSet` when `useOffSet`, at their own place otherwise.
struct LayoutControlsYOffset {
    bool useOffSet = false;
    double yOffSet = 0;
    bool operator==(const LayoutControlsYOffset&) const = default;
};

// The meeting's video and content layouts, the fit-video-to-view switch and the layout controls'
// offset. The video layout follows the service's mixed layout; selecting one only asks the service.
// Main thread only.
class InMeetingLayoutUIManagerProtocol {
public:
    virtual ~InMeetingLayoutUIManagerProtocol() = default;
    virtual std::shared_ptr<const talvo::Property<InMeetingVideoLayout>> currentVideoLayout() const = 0;
    // Absent while no content is on the stage.
    virtual std::shared_ptr<const talvo::Property<std::optional<InMeetingContentLayout>>>
    currentContentLayout() const = 0;
    virtual std::shared_ptr<const talvo::Property<bool>> fitVideoToView() const = 0;
    virtual std::shared_ptr<const talvo::Property<LayoutControlsYOffset>> layoutControlsYOffset() const = 0;

    virtual void selectContentLayout(InMeetingContentLayout layout) = 0;
    virtual void selectVideoLayout(InMeetingVideoLayout layout) = 0;
    virtual void setFitVideoToView(bool fit) = 0;
    // The offset the stage computed from its main video's frame.
    virtual void setLayoutControlsYOffSet(double offset) = 0;
};

} // namespace app
