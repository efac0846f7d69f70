/*
 * The identity rotation must return a vector exactly as it was.
 */
#include <gtest/gtest.h>
#include "platform/math/Quaternion.h"
TEST(Smoke, Builds) { EXPECT_EQ(engine::Quat::Identity() * engine::Vec3::Forward(), engine::Vec3::Forward()); }
