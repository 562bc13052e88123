#pragma once

#include "frameworks/common/ApplicationControlProtocol.h"

namespace menulet {

// Quits the helper: the application terminates, with nothing saved or told first.
class ApplicationControl final : public common::ApplicationControlProtocol {
public:
    void quitApplication() override;
};

} // namespace menulet
