#pragma once

#include "doubles/WindowDriver.h"

// The driver's older name, for tests that build their program by hand.
using TestPlatform = WindowDriver;
