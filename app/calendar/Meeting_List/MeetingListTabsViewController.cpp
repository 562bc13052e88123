#include "app/calendar/Meeting_List/MeetingListTabsViewController.h"

#include "app/calendar/Meeting_List/MeetingListTabsViewModel.h"
#include "app/calendar/Meeting_List/MeetingListViewController.h"
#include "app/calendar/Meeting_List/RecentMeetingListViewModel.h"
#include "app/calendar/Meeting_List/UpcomingMeetingListViewModel.h"
#include "app/services/ContainerProvider.h"
#include "app/ui/controls/HypertextLabel.h"
#include "app/ui/controls/SimpleButton.h"
#include "app/ui/foundation/Colors.h"
#include "app/ui/foundation/LayerAnchoring.h"
#include "app/ui/foundation/LayoutHelpers.h"
#include "app/ui/foundation/SwitchingViewController.h"
#include "app/ui/hints/FTUEButton.h"
#include "frameworks/basecore/Container.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Reflection.h"
#include "platform/foundation/TextCompare.h"
#include "platform/kit/animation/AnimationContext.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/drawing/Image.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/MotionAnimation.h"
#include "platform/kit/layers/MotionAnimator.h"
#include "platform/kit/layers/MotionProperty.h"
#include "platform/kit/layout/LayoutConstraint.h"
#include "platform/kit/text/Font.h"
#include "platform/kit/views/ImageView.h"

namespace app {

namespace {

constexpr kit::CGFloat kPanelWidth = 320;
constexpr kit::CGFloat kTabBarHeight = 40;
constexpr kit::CGFloat kTabWidth = 100;
constexpr kit::CGFloat kBannerHeight = 34;
constexpr kit::CGFloat kIndicatorHeight = 2;
constexpr foundation::TimeInterval kBannerSlideDuration = 0.75;
// The slide's pace: quick at first, then a long settling into place.
constexpr kit::TimingFunction kBannerSlideCurve{0.19, 1.0, 0.22, 1.0};

std::shared_ptr<kit::Layer> layerWithBackground(const kit::Color& color)
{
    auto layer = kit::Layer::make();
    layer->setBackgroundColor(color);
    return layer;
}

} // namespace

void MeetingListTabsViewController::registerStoryboard()
{
    MeetingListViewController::registerStoryboard();
    const std::string name(StoryboardName);
    if (kit::Storyboard::isRegistered(name))
        return;
    kit::Storyboard::registerStoryboard(
        name, {name, {{name, [](kit::Storyboard&) -> std::shared_ptr<kit::Responder> {
                           return std::make_shared<MeetingListTabsViewController>();
                       }}}});
}

MeetingListTabsViewController::MeetingListTabsViewController(std::shared_ptr<basecore::Container> container)
    : _container(container ? std::move(container) : appContainer())
{
    _model = MeetingListTabsViewModel::create(MeetingListTabsViewModel::servicesFrom(*_container));
    static const bool reflected = foundation::reflectClass(
        "MeetingListTabsViewController", foundation::StoredProperties<MeetingListTabsViewController>().add(
                                             "model", &MeetingListTabsViewController::_model));
    (void)reflected;
}

MeetingListTabsViewController::~MeetingListTabsViewController() = default;

void MeetingListTabsViewController::loadView()
{
    auto root = std::make_shared<kit::View>(kit::Rect{{0, 0}, {kPanelWidth, 400}});
    root->setWantsLayer(true);
    root->layer()->setMasksToBounds(true);
    auto tabBar = std::make_shared<kit::View>();
    tabBar->setWantsLayer(true);
    // The banner slides in from under the bar, so the bar hides it while it is out.
    tabBar->layer()->setBackgroundColor(Colors::darkKnight());
    upcomingButton = SimpleButton::create();
    upcomingButton->storyboardTitle = foundation::localized("Upcoming", "Meeting list - upcoming tab");
    recentButton = SimpleButton::create();
    recentButton->storyboardTitle = foundation::localized("Recent", "Meeting list - recent tab");
    addButton = SimpleButton::create();
    border = std::make_shared<kit::View>();
    currentTabIndicator = std::make_shared<kit::View>();
    reminderBanner = std::make_shared<kit::View>();
    reminderBanner->setWantsLayer(true);
    reminderBanner->layer()->setBackgroundColor(Colors::tenPercentTranslucentWhite());
    reminderBannerImageView = std::make_shared<kit::ImageView>();
    reminderBannerImageView->setImage(kit::Image::named("calendar_alert"));
    reminderBannerImageView->setWantsLayer(true);
    reminderBannerLabel = HypertextLabel::create();
    reminderBannerLabel->setFont(kit::Font::requiredNamed("ProximaNova-Regular", 11));
    reminderBannerLabel->setTextColor(kit::Color::white());
    reminderBannerFTUEButton = FTUEButton::create();
    auto bannerButton = SimpleButton::make<MeetingListReminderBannerButton>(kit::Rect::zero());
    listContainer = std::make_shared<kit::View>();

    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             listContainer, reminderBanner, tabBar, border, currentTabIndicator}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view :
         std::initializer_list<std::shared_ptr<kit::View>>{upcomingButton, recentButton, addButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        tabBar->addSubview(view);
    }
    for (const std::shared_ptr<kit::View>& view : std::initializer_list<std::shared_ptr<kit::View>>{
             bannerButton, reminderBannerImageView, reminderBannerLabel, reminderBannerFTUEButton}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
        reminderBanner->addSubview(view);
    }
    reminderBannerBottomConstraint =
        reminderBanner->bottomAnchor().constraint(tabBar->bottomAnchor(), kBannerHeight);
    kit::LayoutConstraint::activate({
        tabBar->topAnchor().constraint(root->topAnchor()),
        tabBar->leadingAnchor().constraint(root->leadingAnchor()),
        tabBar->trailingAnchor().constraint(root->trailingAnchor()),
        tabBar->heightAnchor().constraint(kTabBarHeight),
        upcomingButton->leadingAnchor().constraint(tabBar->leadingAnchor(), 8),
        upcomingButton->topAnchor().constraint(tabBar->topAnchor()),
        upcomingButton->bottomAnchor().constraint(tabBar->bottomAnchor()),
        upcomingButton->widthAnchor().constraint(kTabWidth),
        recentButton->leadingAnchor().constraint(upcomingButton->trailingAnchor()),
        recentButton->topAnchor().constraint(tabBar->topAnchor()),
        recentButton->bottomAnchor().constraint(tabBar->bottomAnchor()),
        recentButton->widthAnchor().constraint(kTabWidth),
        addButton->trailingAnchor().constraint(tabBar->trailingAnchor(), -12),
        addButton->centerYAnchor().constraint(tabBar->centerYAnchor()),
        addButton->widthAnchor().constraint(36),
        addButton->heightAnchor().constraint(kTabBarHeight - 4),
        border->leadingAnchor().constraint(root->leadingAnchor()),
        border->trailingAnchor().constraint(root->trailingAnchor()),
        border->bottomAnchor().constraint(tabBar->bottomAnchor()),
        border->heightAnchor().constraint(1),
        currentTabIndicator->bottomAnchor().constraint(tabBar->bottomAnchor()),
        currentTabIndicator->heightAnchor().constraint(kIndicatorHeight),
        currentTabIndicator->widthAnchor().constraint(kTabWidth),
        reminderBanner->leadingAnchor().constraint(root->leadingAnchor()),
        reminderBanner->trailingAnchor().constraint(root->trailingAnchor()),
        reminderBanner->heightAnchor().constraint(kBannerHeight),
        reminderBannerBottomConstraint,
        reminderBannerImageView->leadingAnchor().constraint(reminderBanner->leadingAnchor(), 12),
        reminderBannerImageView->centerYAnchor().constraint(reminderBanner->centerYAnchor()),
        reminderBannerImageView->widthAnchor().constraint(18),
        reminderBannerImageView->heightAnchor().constraint(18),
        reminderBannerLabel->leadingAnchor().constraint(reminderBannerImageView->trailingAnchor(), 8),
        reminderBannerLabel->centerYAnchor().constraint(reminderBanner->centerYAnchor()),
        reminderBannerFTUEButton->leadingAnchor().constraint(reminderBannerLabel->trailingAnchor(), 6),
        reminderBannerFTUEButton->centerYAnchor().constraint(reminderBanner->centerYAnchor()),
        reminderBannerFTUEButton->trailingAnchor().constraintLessThanOrEqual(reminderBanner->trailingAnchor(),
                                                                             -8),
        listContainer->topAnchor().constraint(reminderBanner->bottomAnchor()),
        listContainer->leadingAnchor().constraint(root->leadingAnchor()),
        listContainer->trailingAnchor().constraint(root->trailingAnchor()),
        listContainer->bottomAnchor().constraint(root->bottomAnchor()),
    });
    kit::LayoutConstraint::activate(constrainTo(bannerButton, reminderBanner));
    std::weak_ptr<MeetingListTabsViewController> weakSelf =
        std::static_pointer_cast<MeetingListTabsViewController>(shared_from_this());
    bannerButton->setAction([weakSelf](kit::Control&) {
        if (auto self = weakSelf.lock())
            self->reminderBannerButtonClicked();
    });
    setView(root);
}

void MeetingListTabsViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setAccessibilityIdentifier("Meeting List Tabs");
    _tabToButton = std::map<MeetingListTab, std::shared_ptr<SimpleButton>>{
        {MeetingListTab::Upcoming, upcomingButton}, {MeetingListTab::Recent, recentButton}};
    for (const auto& [tab, button] : *_tabToButton)
        _buttonToTab[button.get()] = tab;

    addButton->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
    addButton->icon->connect(
        ButtonStateSet<std::shared_ptr<kit::Image>>::all(kit::Image::named("add_meeting")));
    addButton->text->connect(std::optional<std::string>(
        foundation::Text::uppercased(foundation::localized("Add", "Add Meeting"))));
    addButton->textColor->connect(ButtonStateSet<kit::Color>::all(kit::Color::white()));
    addButton->setFont(kit::Font::requiredNamed("ProximaNova-Bold", 8));
    addButton->iconPosition->connect(ButtonStateSet<IconPosition>::all(IconPosition::above));
    addButton->cornerRadius = CornerRadius::manual(0);
    addButton->textLeadingPadding = -2;
    addButton->updateTextFontAndAlignment();
    addButton->setAccessibilityIdentifier("Add Meeting");
    addButton->setAction([weakModel = std::weak_ptr<MeetingListTabsViewModel>(_model)](kit::Control&) {
        if (auto model = weakModel.lock())
            model->add();
    });

    std::weak_ptr<MeetingListTabsViewController> weakSelf =
        std::static_pointer_cast<MeetingListTabsViewController>(shared_from_this());
    for (const auto& button : {upcomingButton, recentButton}) {
        button->setFont(kit::Font::requiredNamed("ProximaNova-Semibold", 12));
        button->text->connect(std::optional<std::string>(
            foundation::Text::uppercased(button->storyboardTitle.value_or(std::string()))));
        button->backgroundColor->connect(ButtonStateSet<std::optional<kit::Color>>::all(kit::Color::clear()));
        button->cornerRadius = CornerRadius::manual(0);
        std::weak_ptr<SimpleButton> weakButton = button;
        button->setAction([weakSelf, weakButton](kit::Control&) {
            auto self = weakSelf.lock();
            auto strong = weakButton.lock();
            if (self && strong)
                self->onClickTab(*strong);
        });
        // The buttons by their address only: the colour must not keep its own button alive.
        std::map<MeetingListTab, const SimpleButton*> tabs;
        for (const auto& [tab, tabButton] : *_tabToButton)
            tabs[tab] = tabButton.get();
        const SimpleButton* itself = button.get();
        button->textColor->connect(talvo::derive(_model->currentTab(), [tabs, itself](MeetingListTab tab) {
            const auto entry = tabs.find(tab);
            const bool selected = entry != tabs.end() && entry->second == itself;
            return ButtonStateSet<kit::Color>::all(selected ? kit::Color::white()
                                                            : kit::Color::white().withAlphaComponent(0.3));
        }));
        button->setAccessibilityIdentifier(button == upcomingButton ? "Upcoming Tab" : "Recent Tab");
        button->updateTextFontAndAlignment();
    }

    border->setWantsLayer(true);
    border->setLayer(layerWithBackground(kit::Color(1, 1, 1, 0.3)));
    currentTabIndicator->setWantsLayer(true);
    currentTabIndicator->setLayer(layerWithBackground(Colors::highlightGreen()));
    updateCurrentTabIndicatorPosition();

    reminderBannerImageView->setAlphaValue(0);
    centerAnchorPoint(*reminderBannerImageView->layer());

    reminderBannerLabel->config->connect(_model->reminderBannerConfig());
    reminderBannerLabel->events().hypertextSelected.subscribe(_lifetime, [weakSelf](const int&) {
        if (auto self = weakSelf.lock())
            self->reminderBannerButtonClicked();
    });
    reminderBannerLabel->setAccessibilityIdentifier("Meeting List Reminder Banner");

    reminderBannerFTUEButton->configure(_model->reminderBannerFTUEModel());
    reminderBannerFTUEButton->popoverDisplayEdge = kit::RectEdge::maxX;
    auto ftueVisible = _model->reminderBannerFTUEButtonVisible();
    _updater.keepUpToDate({ftueVisible}, [weakSelf, ftueVisible] {
        if (auto self = weakSelf.lock())
            self->reminderBannerFTUEButton->setHidden(!ftueVisible->value());
    });

    auto bannerVisible = _model->isReminderBannerVisible();
    _updater.keepUpToDate({bannerVisible}, [weakSelf, bannerVisible] {
        if (auto self = weakSelf.lock())
            self->animateReminderBannerHeight(bannerVisible->value());
    });

    embedListContainer();
}

void MeetingListTabsViewController::embedListContainer()
{
    _switchingViewController = std::make_shared<SwitchingViewController>();
    const auto& list = _switchingViewController->view();
    list->setTranslatesAutoresizingMaskIntoConstraints(false);
    listContainer->addSubview(list);
    kit::LayoutConstraint::activate(constrainTo(list, listContainer));
    addChild(_switchingViewController);
    setUpTabs();
    followSelectedTab();
}

void MeetingListTabsViewController::setUpTabs()
{
    auto makeList = [container = _container](std::shared_ptr<MeetingListViewModel> model) {
        auto controller = kit::Storyboard::named(std::string(MeetingListViewController::StoryboardName))
                              ->instantiateInitialControllerAs<MeetingListViewController>();
        controller->model = std::move(model);
        controller->container = container;
        return std::static_pointer_cast<kit::ViewController>(controller);
    };
    auto container = _container;
    _switchingViewController->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   [makeList, container] {
                                       return makeList(UpcomingMeetingListViewModel::create(
                                           UpcomingMeetingListViewModel::servicesFrom(*container)));
                                   }),
        std::string(kMeetingListTabs.rawValue(MeetingListTab::Upcoming)));
    _switchingViewController->registerChild(
        ViewControllerConfig::make(InitializationPolicy::once,
                                   [makeList, container] {
                                       return makeList(RecentMeetingListViewModel::create(
                                           RecentMeetingListViewModel::servicesFrom(*container)));
                                   }),
        std::string(kMeetingListTabs.rawValue(MeetingListTab::Recent)));
    _switchingViewController->switchToChild(
        std::string(kMeetingListTabs.rawValue(_model->currentTab()->value())), kit::transitionNone);
}

void MeetingListTabsViewController::followSelectedTab()
{
    std::weak_ptr<MeetingListTabsViewController> weakSelf =
        std::static_pointer_cast<MeetingListTabsViewController>(shared_from_this());
    auto tab = _model->currentTab();
    tab->onChange(_lifetime, [weakSelf, weakTab = std::weak_ptr<const talvo::Property<MeetingListTab>>(tab)] {
        auto self = weakSelf.lock();
        auto property = weakTab.lock();
        if (!self || !property)
            return;
        self->_switchingViewController->switchToChild(
            std::string(kMeetingListTabs.rawValue(property->value())), kit::transitionCrossfade);
        self->updateCurrentTabIndicatorPosition();
    });
}

void MeetingListTabsViewController::viewWillAppear()
{
    kit::ViewController::viewWillAppear();
    if (reminderBannerImageView->layer())
        centerAnchorPoint(*reminderBannerImageView->layer());
}

void MeetingListTabsViewController::onClickTab(SimpleButton& sender)
{
    const auto entry = _buttonToTab.find(&sender);
    if (entry != _buttonToTab.end())
        _model->onClickTab(entry->second);
}

void MeetingListTabsViewController::reminderBannerButtonClicked()
{
    _model->reminderBannerButtonClicked();
}

void MeetingListTabsViewController::updateCurrentTabIndicatorPosition()
{
    if (currentTabIndicatorLeftConstraint)
        currentTabIndicatorLeftConstraint->setActive(false);
    if (!_tabToButton)
        return;
    const auto entry = _tabToButton->find(_model->currentTab()->value());
    if (entry == _tabToButton->end())
        return;
    currentTabIndicatorLeftConstraint =
        currentTabIndicator->leadingAnchor().constraint(entry->second->leadingAnchor());
    currentTabIndicatorLeftConstraint->setActive(true);
}

void MeetingListTabsViewController::animateReminderBannerHeight(bool visible)
{
    _reminderBannerShown = visible;
    std::weak_ptr<MeetingListTabsViewController> weakSelf =
        std::static_pointer_cast<MeetingListTabsViewController>(shared_from_this());
    // Out of view, the banner's bottom is the bar's; in view, a banner's height below it.
    const kit::CGFloat constant = visible ? kBannerHeight : 0;
    kit::AnimationContext::runAnimationGroup(
        [weakSelf, visible, constant](kit::AnimationContext& context) {
            auto self = weakSelf.lock();
            if (!self)
                return;
            context.setDuration(kBannerSlideDuration);
            context.setTimingFunction(kBannerSlideCurve);
            self->reminderBannerBottomConstraint->animator().setConstant(constant);
            auto& animator = kit::MotionAnimator::shared();
            animator.removeAllAnimations(self->reminderBannerImageView.get());
            if (self->reminderBannerImageView->layer())
                animator.removeAllAnimations(self->reminderBannerImageView->layer().get());
            if (!visible)
                self->reminderBannerImageView->setAlphaValue(0);
        },
        [weakSelf, visible] {
            auto self = weakSelf.lock();
            if (!self)
                return;
            self->reminderBannerLabel->resetCursorRects();
            if (visible && self->_reminderBannerShown)
                self->animateReminderBannerImageView();
        });
}

void MeetingListTabsViewController::animateReminderBannerImageView()
{
    auto& animator = kit::MotionAnimator::shared();
    auto alpha = kit::MotionSpringAnimation::make(kit::MotionProperty::viewAlpha());
    alpha->setFromValue(0.0);
    alpha->setToValue(1.0);
    alpha->springBounciness = 16;
    alpha->springSpeed = 12;
    animator.add(std::static_pointer_cast<kit::View>(reminderBannerImageView), alpha,
                 "reminderBannerImageViewAlpha");
    if (const auto& layer = reminderBannerImageView->layer()) {
        auto scale = kit::MotionSpringAnimation::make(kit::MotionProperty::layerScaleXY());
        scale->setFromValue(kit::Size{1.5, 1.5});
        scale->setToValue(kit::Size{1, 1});
        scale->springBounciness = 20;
        scale->springSpeed = 20;
        animator.add(layer, scale, "reminderBannerImageViewScale");
    }
}

} // namespace app
