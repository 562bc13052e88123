#include "app/ui/foundation/VisibilityBindings.h"

#include "platform/kit/View.h"

namespace app {

namespace {

std::function<void()> visibilityUpdate(const std::shared_ptr<kit::View>& view,
                                       const std::shared_ptr<const talvo::Property<bool>>& property)
{
    return [weakView = std::weak_ptr<kit::View>(view),
            weakProperty = std::weak_ptr<const talvo::Property<bool>>(property)] {
        auto strongView = weakView.lock();
        auto strongProperty = weakProperty.lock();
        if (strongView && strongProperty)
            strongView->setHidden(!strongProperty->value());
    };
}

} // namespace

void bindVisibility(talvo::Lifetime& lifetime, const std::shared_ptr<kit::View>& view,
                    const std::shared_ptr<const talvo::Property<bool>>& property)
{
    auto update = visibilityUpdate(view, property);
    property->onChange(lifetime, update);
    update();
}

void bindVisibility(talvo::TalvoUpdater& updater, const std::shared_ptr<kit::View>& view,
                    const std::shared_ptr<const talvo::Property<bool>>& property)
{
    updater.keepUpToDate({property}, visibilityUpdate(view, property));
}

void keepUpToDate(talvo::TalvoUpdater& updater, const talvo::Dependencies& dependencies,
                  std::function<void(bool firstTime)> firstTimeAwareUpdater)
{
    updater.keepUpToDate(dependencies,
                         [update = std::move(firstTimeAwareUpdater), firstTime = true]() mutable {
                             update(firstTime);
                             firstTime = false;
                         });
}

} // namespace app
