#pragma once

#include "app/ui/foundation/Nibbed.h"
#include "frameworks/talvo/ConnectableProperty.h"
#include "platform/kit/View.h"

#include <memory>
#include <string_view>

namespace kit {
class Image;
class ImageView;
class TextField;
} // namespace kit

namespace app {

class DynamicVisibilityStackView;
class QVXLabel;

// The detail page's title row: the title, truncated at its end, and beside it the green NOW label,
// which keeps its whole width (the title yields first) and is in the row while `nowVisible` holds. Made
// with `create`: its constraints need the finished object.
class MeetingDetailTitleView final : public kit::View {
public:
    static std::shared_ptr<MeetingDetailTitleView> create(const kit::Rect& frame = kit::Rect::zero());
    static std::shared_ptr<MeetingDetailTitleView> create(const kit::Coder& coder);
    using kit::View::View;

    std::shared_ptr<DynamicVisibilityStackView> stackView;
    std::shared_ptr<QVXLabel> title;
    std::shared_ptr<QVXLabel> now;
    // True until connected.
    const std::shared_ptr<talvo::ConnectableProperty<bool>> nowVisible =
        std::make_shared<talvo::ConnectableProperty<bool>>(true);

private:
    void setUp();
};

// One section of the detail page as its nib lays it out: an icon, an upper-case title and the area
// its content goes in.
class MeetingDetailInfoView final : public kit::View {
public:
    static constexpr std::string_view NibName = "MeetingDetailInfoView";
    static void registerNib();

    using kit::View::View;

    // The sections' icons, each loaded on first use; a missing one stops the program.
    struct Icons {
        static const std::shared_ptr<kit::Image>& Time();
        static const std::shared_ptr<kit::Image>& MeetingID();
        static const std::shared_ptr<kit::Image>& Passcode();
        static const std::shared_ptr<kit::Image>& Moderator();
        static const std::shared_ptr<kit::Image>& Attendees();
    };

    // Outlets.
    std::weak_ptr<kit::ImageView> icon;
    std::weak_ptr<kit::TextField> title;
    std::weak_ptr<kit::View> content;
};

// A section: the nib's view filling it. Subclasses add their labels to its content area. Made with
// `make`, which runs the set-up once the object is whole (it is virtual).
class MeetingDetailBaseInfoView : public kit::View {
public:
    template <typename View> static std::shared_ptr<View> make(const kit::Rect& frame = kit::Rect::zero())
    {
        auto view = std::make_shared<View>(frame);
        view->commonInit();
        return view;
    }

    using kit::View::View;

    std::shared_ptr<MeetingDetailInfoView> info;

    // The set-up; a subclass runs the base's first, then adds its labels.
    virtual void commonInit();
};

// A section with one line of detail.
class MeetingDetailSimpleInfoView final : public MeetingDetailBaseInfoView {
public:
    using MeetingDetailBaseInfoView::MeetingDetailBaseInfoView;

    std::shared_ptr<QVXLabel> detail;
    void commonInit() override;
};

// The time section: the day, and below it the time in a larger face, 7 points under the day's baseline.
class MeetingDetailTimeInfoView final : public MeetingDetailBaseInfoView {
public:
    using MeetingDetailBaseInfoView::MeetingDetailBaseInfoView;

    std::shared_ptr<QVXLabel> day;
    std::shared_ptr<QVXLabel> time;
    void commonInit() override;
};

} // namespace app
