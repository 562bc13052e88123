/*
 * Moves the presenter mark from the previous participant to the new one before either property is
 * set, so whoever reads them finds the participants' flags settled.
 */
#include "frameworks/clientcore/ContentReceiveManager.h"

namespace clientcore {

void ContentReceiveManager::setPresenter(const std::shared_ptr<Participant>& presenter)
{
    if (auto previous = _presenter->value(); previous && previous != presenter)
        previous->setCurrentPresenter(false);
    if (presenter)
        presenter->setCurrentPresenter(true);
    _presenter->setValue(presenter);
    _receiving->setValue(presenter != nullptr);
}

} // namespace clientcore
