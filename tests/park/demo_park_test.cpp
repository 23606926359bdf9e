// The generated demo park holds what the benchmarks, the demo and the edit tests rely on.
#include "support/demo_park.h"

#include <gtest/gtest.h>

#include <set>

#include "codec/checksum.h"
#include "park/rides.h"

namespace pomvale {
namespace {

// Builds the demo park twice to show that it comes out the same, then walks its tiles and counts
// what the edits need to find: double-wide tarmac, vandalised paths, water, fence codes, scenery
// types and the coaster's entrance and exit. The counts are lower bounds, so the park may grow,
// except that the coaster must have exactly one entrance and one exit. The ride list and both save
// variants are checked last.
TEST(DemoPark, IsTheSameEveryTimeAndHoldsSomethingForEveryEdit) {
  const test::ParkBuilder builder = test::DemoParkBuilder();
  const std::vector<std::uint8_t> image = builder.BuildImage();
  EXPECT_EQ(image, test::DemoParkImage());
  EXPECT_GT(image.size(), 1'900'000u);
  EXPECT_LT(image.size(), 2'200'000u);
  EXPECT_EQ(CheckMapRegion(image).fault, MapFault::kNone);

  std::set<int> fenceCodes, sceneryTypes, pathTypes;
  int doubleWideTarmac = 0, vandalised = 0, water = 0, coasterEntrances = 0, coasterExits = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const auto& elements = builder.TileAt(row, column);
      ASSERT_EQ(elements.front().Type(), etSurface) << row << "," << column;
      for (const TTileElement& e : elements) {
        switch (e.Type()) {
          case etSurface:
            // The low five bits of byte 5 hold the water level. The comparison yields 0 or 1, so
            // adding it counts wet surfaces.
            water += (e.bytes[5] & 0x1F) != 0;
            break;
          case etPath: {
            pathTypes.insert(e.bytes[4]);
            // The high four bits form the pattern. 3, 6, 9 and 12 are the values with two
            // neighbouring bits set, taking the four bits as a ring; 5 and 10, with opposite bits,
            // do not count.
            const int pattern = e.bytes[6] >> 4;
            doubleWideTarmac +=
                e.bytes[4] == 16 && (pattern == 3 || pattern == 6 || pattern == 9 || pattern == 12);
            // At least 8 in the low four bits means that bit 3 is set.
            vandalised += (e.bytes[5] & 0x0F) >= 8;
            break;
          }
          case etFence:
            for (int code : test::FenceFields(e)) fenceCodes.insert(code);
            break;
          case etLargeScenery:
            sceneryTypes.insert(e.bytes[4]);
            break;
          case etEntrance:
            if (e.bytes[7] == test::kDemoCoasterSlot) {
              coasterEntrances += e.bytes[4] == 0;
              coasterExits += e.bytes[4] == 1;
            }
            break;
          default:
            break;
        }
      }
    }
  }
  EXPECT_GT(doubleWideTarmac, 100);
  EXPECT_GT(vandalised, 20);
  EXPECT_GT(water, 100);
  EXPECT_GT(pathTypes.size(), 2u);
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 24})
    EXPECT_TRUE(fenceCodes.contains(code)) << code;
  EXPECT_TRUE(sceneryTypes.contains(2)) << "Sphinx";
  EXPECT_TRUE(sceneryTypes.contains(9)) << "mine shaft";
  EXPECT_EQ(coasterEntrances, 1);
  EXPECT_EQ(coasterExits, 1);

  const std::vector<RideListEntry> rides = FillRideList(image);
  ASSERT_GT(rides.size(), 5u);
  // The list runs in slot order, so this also means that no lower slot holds a ride.
  EXPECT_EQ(rides.front().slot, test::kDemoCoasterSlot);
  EXPECT_EQ(ValidateSave(test::DemoParkSave()), SaveVariant::kExpansion);
  EXPECT_EQ(ValidateSave(test::DemoParkSave(SaveVariant::kBase)), SaveVariant::kBase);
}

}  // namespace
}  // namespace pomvale
