/*
 * Pins the limits between strong and weak phones by passing fixed screens and specs to the Android
 * and iOS checks, then calls the checks that take no arguments on the machine running the test.
 */
#include "cooking/delivery/detector_hi_end_device.h"

#include <gtest/gtest.h>

namespace {

TEST(DetectorHiEndDevice, PhonesAreGradedByScreenAndThenBySpecs) {
  struct Case {
    Vector2Int resolution;
    int cores;
    int memory;
    Vector2Int native;
    bool hiEnd;
  };
  for (const Case& c : {
           // Rows differ by little to show what decides: 1080 wide passes even with one core and
           // 1024 MB, 1079 does not; at 720x1440 with 8 cores, 3072 MB passes and 2047 does not.
           Case{{1080, 1920}, 1, 1024, {1080, 1920}, true},
           Case{{720, 1440}, 8, 3072, {720, 1440}, true},
           Case{{720, 1440}, 8, 2047, {720, 1440}, false},
           Case{{720, 1366}, 8, 3072, {720, 1366}, false},
           Case{{720, 1280}, 1, 3072, {720, 1280}, false},
           Case{{1079, 1920}, 1, 3072, {1079, 1920}, false},
       }) {
    EXPECT_EQ(Detector_Hi_End_Device::CheckAndroidDevice(c.resolution, c.cores, c.memory, c.native), c.hiEnd)
        << c.resolution.x << "x" << c.resolution.y << ", " << c.cores << " cores, " << c.memory << " MB";
  }
  EXPECT_TRUE(Detector_Hi_End_Device::CheckIosDevice({750, 1334}));
  EXPECT_FALSE(Detector_Hi_End_Device::CheckIosDevice({640, 1333}));
  // A desktop is no phone: it is not graded, and its player may choose the smaller bundles.
  EXPECT_FALSE(Detector_Hi_End_Device::CheckHiEndDevice());
  EXPECT_TRUE(Detector_Hi_End_Device::CanSelectBundles());
}

}  // namespace
