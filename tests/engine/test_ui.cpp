#include <gtest/gtest.h>

#include "engine/ui/UI.h"

TEST(UiSmoke, Builds) { SUCCEED(); }
