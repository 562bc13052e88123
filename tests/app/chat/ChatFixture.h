/*
 * Gives chat tests a ChatWorld, with ClockHolder constructed before it.
 */
#pragma once

#include "tests/app/support/ChatWorld.h"

#include <gtest/gtest.h>

namespace chattest {

class ChatFixture : public testing::Test, protected ClockHolder, public ChatWorld {};

} // namespace chattest
