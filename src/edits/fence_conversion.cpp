// ConvertFences: rewrites every fence-type field of one value on the map's fence elements; the
// layout of those fields.
#include "edits/edits.h"
#include "edits/element_walk.h"
#include "edits/fence_types.h"

namespace pomvale {
namespace {

// Field f (0..3) keeps its high two bits at bit 2f of byte 5 and its low four bits in one nibble
// of byte 6 (fields 0 and 1) or byte 7 (fields 2 and 3).
constexpr int LowNibbleByte(int field) {
  return 6 + field / 2;
}
constexpr int LowNibbleShift(int field) {
  return 4 * (field % 2);
}

int FieldValue(const TTileElement& element, int field) {
  const int high = (element.bytes[5] >> (2 * field)) & 0x03;
  const int low = (element.bytes[LowNibbleByte(field)] >> LowNibbleShift(field)) & 0x0F;
  return high * 16 + low;
}

void SetField(TTileElement& element, int field, int value) {
  const int highShift = 2 * field;
  element.bytes[5] = static_cast<std::uint8_t>((element.bytes[5] & ~(0x03 << highShift)) |
                                               (((value >> 4) & 0x03) << highShift));
  std::uint8_t& lowByte = element.bytes[LowNibbleByte(field)];
  const int lowShift = LowNibbleShift(field);
  lowByte =
      static_cast<std::uint8_t>((lowByte & ~(0x0F << lowShift)) | ((value & 0x0F) << lowShift));
}

}  // namespace

std::array<int, kFenceFields> FenceTypesOf(const TTileElement& fence) {
  std::array<int, kFenceFields> types{};
  for (int field = 0; field < kFenceFields; ++field) types[field] = FieldValue(fence, field);
  return types;
}

int ConvertFences(TileElementGrid& grid, std::int32_t sourceType, std::int32_t destType,
                  ChangeLog* log) {
  if (sourceType < 0 || sourceType >= kFenceTypeCount) return 0;
  const int source = sourceType;
  const int dest = destType & (kFenceTypeCount - 1);
  return EditElementsOfType(grid, etFence, log, [&](TTileElement& element) {
    for (int field = 0; field < kFenceFields; ++field) {
      if (FieldValue(element, field) == source) SetField(element, field, dest);
    }
  });
}

}  // namespace pomvale
