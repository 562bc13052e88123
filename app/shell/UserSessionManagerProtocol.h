#pragma once

// The shell's menu signs out through the session subsystem's manager.
#include "app/session/UserSessionManagerProtocol.h"
