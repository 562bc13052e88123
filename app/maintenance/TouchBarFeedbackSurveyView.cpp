#include "app/maintenance/TouchBarFeedbackSurveyView.h"

#include "app/maintenance/FeedbackSurveyViewModel.h"
#include "frameworks/talvo/PassThroughProperty.h"
#include "frameworks/talvo/TalvoReflection.h"
#include "platform/foundation/Fatal.h"
#include "platform/kit/controls/Button.h"
#include "platform/kit/drawing/Image.h"

namespace app {

namespace {
const kit::TouchBarItemIdentifier qualityPrefix = "com.corvananet.Zelk.Survey.Quality";
const kit::TouchBarItemIdentifier primaryQualityGroup = "com.corvananet.Zelk.Survey.PrimaryQualityGroup";
const kit::TouchBarItemIdentifier primaryTNPSGroup = "com.corvananet.Zelk.Survey.PrimaryTNPSGroup";
} // namespace

TouchBarFeedbackSurveyViewModel::TouchBarFeedbackSurveyViewModel(
    std::shared_ptr<FeedbackSurveyViewModel> feedbackSurveyViewModel)
    : _feedbackSurveyViewModel(std::move(feedbackSurveyViewModel))
{
    foundation::precondition(_feedbackSurveyViewModel != nullptr,
                             "TouchBarFeedbackSurveyViewModel: a survey model is required");
    _qualityRating = talvo::passThrough(_feedbackSurveyViewModel->meetingRating());
    static const bool reflected =
        foundation::reflectClass("TouchBarFeedbackSurveyViewModel",
                                 foundation::StoredProperties<TouchBarFeedbackSurveyViewModel>().add(
                                     "qualityRating", &TouchBarFeedbackSurveyViewModel::_qualityRating));
    (void)reflected;
}

void TouchBarFeedbackSurveyViewModel::updateMeetingRating(int rating)
{
    _feedbackSurveyViewModel->updateMeetingRating(rating);
}

std::shared_ptr<TouchBarFeedbackSurveyView>
TouchBarFeedbackSurveyView::create(bool showTNPS,
                                   std::shared_ptr<FeedbackSurveyViewModel> feedbackSurveyViewModel)
{
    auto bar = std::shared_ptr<TouchBarFeedbackSurveyView>(new TouchBarFeedbackSurveyView());
    bar->_showTNPS = showTNPS;
    bar->_model = std::make_shared<TouchBarFeedbackSurveyViewModel>(std::move(feedbackSurveyViewModel));
    const auto& group = showTNPS ? primaryTNPSGroup : primaryQualityGroup;
    bar->setDefaultItemIdentifiers({group});
    bar->setPrincipalItemIdentifier(group);
    std::weak_ptr<TouchBarFeedbackSurveyView> weakBar = bar;
    bar->_model->qualityRating()->onChange(bar->_lifetime, [weakBar] {
        if (auto self = weakBar.lock())
            self->updateStars();
    });
    return bar;
}

kit::TouchBarItemIdentifier TouchBarFeedbackSurveyView::qualityID(int index)
{
    return qualityPrefix + std::to_string(index);
}

std::shared_ptr<kit::TouchBarItem>
TouchBarFeedbackSurveyView::makeItem(const kit::TouchBarItemIdentifier& identifier)
{
    if (identifier == primaryTNPSGroup)
        return kit::GroupTouchBarItem::groupItem(identifier, {});
    if (identifier != primaryQualityGroup)
        return nullptr;
    _qualityStars.clear();
    std::weak_ptr<TouchBarFeedbackSurveyView> weakSelf =
        std::static_pointer_cast<TouchBarFeedbackSurveyView>(shared_from_this());
    std::vector<std::shared_ptr<kit::TouchBarItem>> items;
    for (int number = 1; number <= 5; ++number) {
        auto item = std::make_shared<kit::CustomTouchBarItem>(qualityID(number));
        auto button = kit::Button::withTitle("", [weakSelf](kit::Control& sender) {
            if (auto self = weakSelf.lock())
                self->starSelected(&sender);
        });
        button->setTag(number);
        button->setImage(kit::Image::named("feedback_star_normal"));
        button->setAlternateImage(kit::Image::named("feedback_star_selected"));
        button->setButtonType(kit::ButtonType::toggle);
        item->setView(button);
        _qualityStars.push_back(item);
        items.push_back(item);
    }
    auto group = kit::GroupTouchBarItem::groupItem(identifier, items);
    updateStars();
    return group;
}

void TouchBarFeedbackSurveyView::starSelected(const kit::View* sender)
{
    const auto* button = dynamic_cast<const kit::Button*>(sender);
    if (!button)
        return;
    _model->updateMeetingRating(button->tag());
    // A press toggles the star itself; an unchanged rating would leave it toggled, so the stars are
    // drawn again from the rating.
    updateStars();
}

void TouchBarFeedbackSurveyView::updateStars()
{
    const int rating = _model->qualityRating()->value();
    for (const auto& item : _qualityStars) {
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item->view()))
            button->setState(rating >= button->tag() ? kit::ControlStateValue::on
                                                     : kit::ControlStateValue::off);
    }
}

} // namespace app
