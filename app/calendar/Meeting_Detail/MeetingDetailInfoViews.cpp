/*
 * Builds the views that the meeting detail page stacks up: the title row, and sections made of an
 * icon, a caption and a content area. Objects are made in two steps, construction and then set-up,
 * because the set-up calls `shared_from_this`, which needs an owner to exist already. A section
 * loads its frame from the nib that `registerNib` provides, so that registration has to come
 * before the first section. The subclasses then put their own labels into the content area.
 */
#include "app/calendar/Meeting_Detail/MeetingDetailInfoViews.h"

#include "app/ui/controls/QVXLabel.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/DynamicVisibilityStackView.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controls/TextField.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

constexpr kit::CGFloat kIconSize = 16;

// White text for the page's contents; the NOW label and the captions set their own colours
// instead.
std::shared_ptr<QVXLabel> label(const char* face, kit::CGFloat size)
{
    auto made = QVXLabel::create();
    made->setFont(kit::Font::requiredNamed(face, size));
    made->color->connect(kit::Color::white());
    return made;
}

// The cache belongs to the caller, and each icon function passes its own static, so an image is
// looked up on the first call and reused afterwards. Returning a reference is fine because the
// static outlives the call.
const std::shared_ptr<kit::Image>& namedIcon(std::shared_ptr<kit::Image>& cache, const char* name)
{
    if (!cache)
        cache = kit::Image::requiredNamed(name);
    return cache;
}

// Turns a weak outlet into a strong pointer, which keeps the view alive while the caller works on
// it. An outlet that is unset or whose view is gone ends in a fatal error with the outlet's name.
template <typename T> std::shared_ptr<T> required(const std::weak_ptr<T>& outlet, const char* name)
{
    auto strong = outlet.lock();
    if (!strong)
        foundation::fatalError(std::string("MeetingDetailInfoView: the outlet ") + name +
                               " is not connected");
    return strong;
}

} // namespace

// ---- Title row ----

std::shared_ptr<MeetingDetailTitleView> MeetingDetailTitleView::create(const kit::Rect& frame)
{
    // `setUp` can't move into the constructor: `shared_from_this` would throw there, as no shared
    // pointer owns the view yet.
    auto view = std::make_shared<MeetingDetailTitleView>(frame);
    view->setUp();
    return view;
}

std::shared_ptr<MeetingDetailTitleView> MeetingDetailTitleView::create(const kit::Coder& coder)
{
    auto view = std::make_shared<MeetingDetailTitleView>(coder);
    view->setUp();
    return view;
}

void MeetingDetailTitleView::setUp()
{
    stackView = std::make_shared<DynamicVisibilityStackView>(kit::Rect::zero());
    stackView->setOrientation(kit::LayoutOrientation::horizontal);
    stackView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(stackView);
    kit::LayoutConstraint::activate(constrainTo(stackView, shared_from_this()));

    title = label("ProximaNova-Semibold", 18);
    // The lower priority is squeezed first: at 300 against the NOW label's 400, a long title is
    // cut with an ellipsis while NOW stays whole.
    title->setContentCompressionResistancePriority(300, kit::LayoutOrientation::horizontal);
    title->setLineBreakMode(kit::LineBreakMode::byTruncatingTail);
    stackView->addView(title, kit::StackViewGravity::leading);

    now = QVXLabel::create();
    now->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
    now->color->connect(Colors::green());
    now->setContentCompressionResistancePriority(400, kit::LayoutOrientation::horizontal);
    stackView->addView(now, kit::StackViewGravity::leading);
    // Ties the label's place in the row to `nowVisible`. The label is added to the stack first. As
    // the property starts true, a page that wants no NOW must connect false.
    stackView->addVisibility(nowVisible, now, kit::StackViewGravity::leading, false);
}

// ---- The section's nib ----

const std::shared_ptr<kit::Image>& MeetingDetailInfoView::Icons::Time()
{
    // Empty until the first call. Each icon function has a static of its own, so the images don't
    // share a slot.
    static std::shared_ptr<kit::Image> image;
    return namedIcon(image, "md_time");
}

const std::shared_ptr<kit::Image>& MeetingDetailInfoView::Icons::MeetingID()
{
    static std::shared_ptr<kit::Image> image;
    return namedIcon(image, "md_meetingid");
}

const std::shared_ptr<kit::Image>& MeetingDetailInfoView::Icons::Passcode()
{
    static std::shared_ptr<kit::Image> image;
    return namedIcon(image, "md_passcode");
}

const std::shared_ptr<kit::Image>& MeetingDetailInfoView::Icons::Moderator()
{
    static std::shared_ptr<kit::Image> image;
    return namedIcon(image, "md_moderator");
}

const std::shared_ptr<kit::Image>& MeetingDetailInfoView::Icons::Attendees()
{
    static std::shared_ptr<kit::Image> image;
    return namedIcon(image, "md_attendees");
}

// Can be called again without effect once the name is registered.
void MeetingDetailInfoView::registerNib()
{
    const std::string name(NibName);
    if (kit::Nib::isRegistered(name))
        return;
    // The owner is ignored, since the outlets belong to the section view itself and not to a
    // controller.
    kit::Nib::registerNib(name, [](kit::Responder*) -> std::vector<std::shared_ptr<kit::Responder>> {
        auto view = std::make_shared<MeetingDetailInfoView>(kit::Rect{{0, 0}, {280, 60}});
        auto image = std::make_shared<kit::ImageView>();
        auto caption = kit::TextField::labelWithString(std::string());
        caption->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 11));
        caption->setTextColor(Colors::fiftyPercentTranslucentWhite());
        auto area = std::make_shared<kit::View>();
        for (const std::shared_ptr<kit::View>& child :
             std::initializer_list<std::shared_ptr<kit::View>>{image, caption, area}) {
            child->setTranslatesAutoresizingMaskIntoConstraints(false);
            view->addSubview(child);
        }
        // Caption and content both begin 16 + 10 = 26 points from the left, clear of the icon. The
        // content area's bottom is the section's bottom, so the height of the section follows what
        // is put into the area.
        kit::LayoutConstraint::activate({
            image->leadingAnchor().constraint(view->leadingAnchor()),
            image->topAnchor().constraint(view->topAnchor()),
            image->widthAnchor().constraint(kIconSize),
            image->heightAnchor().constraint(kIconSize),
            caption->leadingAnchor().constraint(image->trailingAnchor(), 10),
            caption->centerYAnchor().constraint(image->centerYAnchor()),
            caption->trailingAnchor().constraint(view->trailingAnchor()),
            area->topAnchor().constraint(caption->bottomAnchor(), 6),
            area->leadingAnchor().constraint(caption->leadingAnchor()),
            area->trailingAnchor().constraint(view->trailingAnchor()),
            area->bottomAnchor().constraint(view->bottomAnchor()),
        });
        // Weak outlets; the view owns the three as its subviews.
        view->icon = image;
        view->title = caption;
        view->content = area;
        return {view};
    });
}

// ---- Sections ----

void MeetingDetailBaseInfoView::commonInit()
{
    // Needs the nib to be registered. `info` is null before this line.
    info = instantiateFromNib<MeetingDetailInfoView>();
    info->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(info);
    kit::LayoutConstraint::activate(
        constrainTo(info, std::static_pointer_cast<kit::View>(shared_from_this())));
}

void MeetingDetailSimpleInfoView::commonInit()
{
    // Must come first: it creates `info`, whose content area the label goes into.
    MeetingDetailBaseInfoView::commonInit();
    const auto area = required(info->content, "content");
    detail = label("ProximaNova-Regular", 14);
    detail->setTranslatesAutoresizingMaskIntoConstraints(false);
    area->addSubview(detail);
    // The label fills the area on all sides, so its height sets the section's height, also when
    // the text takes several lines.
    kit::LayoutConstraint::activate(constrainTo(detail, area));
}

void MeetingDetailTimeInfoView::commonInit()
{
    MeetingDetailBaseInfoView::commonInit();
    const auto area = required(info->content, "content");
    day = label("ProximaNova-Regular", 14);
    time = label("ProximaNova-Light", 22);
    for (const auto& line : {day, time}) {
        line->setTranslatesAutoresizingMaskIntoConstraints(false);
        area->addSubview(line);
    }
    // The chain from the area's top through the day's baseline to the time and the area's bottom
    // fixes the height. Without the last link the area would have no height of its own.
    kit::LayoutConstraint::activate({
        day->topAnchor().constraint(area->topAnchor()),
        day->leadingAnchor().constraint(area->leadingAnchor()),
        day->trailingAnchor().constraint(area->trailingAnchor()),
        time->topAnchor().constraint(day->lastBaselineAnchor(), 7),
        time->bottomAnchor().constraint(area->bottomAnchor()),
        time->leadingAnchor().constraint(area->leadingAnchor()),
        time->trailingAnchor().constraint(area->trailingAnchor()),
    });
}

} // namespace app
