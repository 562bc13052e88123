#pragma once

#include "frameworks/basecore/MeetingCluster.h"

namespace app {

using basecore::meetingCluster;

} // namespace app
