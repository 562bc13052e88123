#pragma once

#include "frameworks/talvo/Lifetime.h"
#include "frameworks/talvo/Property.h"
#include "frameworks/talvo/TalvoUpdater.h"

#include <functional>
#include <memory>

namespace kit {
class View;
}

namespace app {

// Hides `view` exactly while `property` is false: set at once and after every change. The
// subscription holds view and property weakly and does nothing once either is gone; it ends with
// `lifetime`.
void bindVisibility(talvo::Lifetime& lifetime, const std::shared_ptr<kit::View>& view,
                    const std::shared_ptr<const talvo::Property<bool>>& property);

// The same through `updater`: the binding lasts as long as the updater.
void bindVisibility(talvo::TalvoUpdater& updater, const std::shared_ptr<kit::View>& view,
                    const std::shared_ptr<const talvo::Property<bool>>& property);

// `updater.keepUpToDate` with an update told whether it is the run at registration (true) or a run
// after a change (false).
void keepUpToDate(talvo::TalvoUpdater& updater, const talvo::Dependencies& dependencies,
                  std::function<void(bool firstTime)> firstTimeAwareUpdater);

} // namespace app
