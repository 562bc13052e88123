/*
 * Keeps the one updater the whole process shares in a function-local static, which starts out null
 * and is replaced through setShared.
 */
#include "platform/update/SoftwareUpdater.h"

namespace update {

namespace {

std::shared_ptr<SoftwareUpdater>& sharedUpdater()
{
    static std::shared_ptr<SoftwareUpdater> updater;
    return updater;
}

} // namespace

std::shared_ptr<SoftwareUpdater> SoftwareUpdater::shared()
{
    return sharedUpdater();
}

void SoftwareUpdater::setShared(std::shared_ptr<SoftwareUpdater> updater)
{
    sharedUpdater() = std::move(updater);
}

} // namespace update
