// Hover text for the park map in the player's language: the tile's place and what it holds.
#include "mapview/tile_hover_text.h"

#include <QStringList>

#include "mapview/core_texts.h"
#include "render/tile_description.h"

namespace pomvale {

namespace {

// Turns a tile's list of elements into one translated line. HoverTexts::Text walks the list,
// FactsOf reduces each element to plain facts, and Describe picks the phrase for its kind. Phrases
// about rides go through RideOf, which asks the caller's function for a name and falls back on the
// slot number when there is no function or the name is empty. The parts are then joined behind the
// tile's column and row.
QString RideOf(const ElementFacts& e, const RideNameOf& rideName) {
  const QString name = rideName ? rideName(e.rideSlot) : QString();
  return name.isEmpty() ? HoverTexts::tr("ride %1").arg(e.rideSlot) : name;
}

// Each variant is a whole phrase with numbered places, so a translation can reorder the words and
// values freely.
QString Describe(const ElementFacts& e, const RideNameOf& rideName) {
  switch (e.kind) {
    case ElementKind::kSurface:
      return e.water != 0
                 ? HoverTexts::tr("surface, height %1, water %2").arg(e.height).arg(e.water)
                 : HoverTexts::tr("surface, height %1").arg(e.height);
    case ElementKind::kRoad:
      return HoverTexts::tr("road, height %1").arg(e.height);
    case ElementKind::kTarmacPath:
      return e.vandalised ? HoverTexts::tr("tarmac path, height %1, vandalised").arg(e.height)
                          : HoverTexts::tr("tarmac path, height %1").arg(e.height);
    case ElementKind::kOtherPath:
      return e.vandalised
                 ? HoverTexts::tr("path type %1, height %2, vandalised").arg(e.code).arg(e.height)
                 : HoverTexts::tr("path type %1, height %2").arg(e.code).arg(e.height);
    case ElementKind::kTrack:
      // Name and height go in with one call. With chained calls, a ride named "Big %2" at height
      // 16 would come out as "Big 16", because the second call would also fill the place inside
      // the name.
      return HoverTexts::tr("track of %1, height %2")
          .arg(RideOf(e, rideName), QString::number(e.height));
    case ElementKind::kRideEntrance:
      return HoverTexts::tr("entrance of %1, height %2")
          .arg(RideOf(e, rideName), QString::number(e.height));
    case ElementKind::kRideExit:
      return HoverTexts::tr("exit of %1, height %2")
          .arg(RideOf(e, rideName), QString::number(e.height));
    case ElementKind::kOtherEntrance:
      return HoverTexts::tr("entrance element, height %1").arg(e.height);
    case ElementKind::kFence: {
      QStringList names;
      for (const int code : e.fences) names << CoreTexts::FenceName(code);
      return HoverTexts::tr("fence: %1").arg(names.join(QStringLiteral(", ")));
    }
    case ElementKind::kSphinx:
      return HoverTexts::tr("Sphinx, height %1").arg(e.height);
    case ElementKind::kMineShaft:
      return HoverTexts::tr("mine shaft, height %1").arg(e.height);
    case ElementKind::kOtherScenery:
      return HoverTexts::tr("large scenery %1, height %2").arg(e.code).arg(e.height);
    case ElementKind::kOther:
      break;
  }
  // Reached when a kind has no phrase of its own; the raw type code then identifies the element.
  return HoverTexts::tr("element type %1, height %2").arg(e.code).arg(e.height);
}

}  // namespace

QString HoverTexts::Text(const Tile& tile, TileCoord where, const RideNameOf& rideName) {
  QStringList elements;
  int count = 0;
  for (const TTileElement& element : TileElementsOf(tile)) {
    // The count goes on past the limit while the descriptions stop there, so the rest can be
    // summed up: were the limit 5, a tile of 7 elements would end with "and 2 more".
    if (count++ < kHoverElementLimit) elements << Describe(FactsOf(element), rideName);
  }
  if (count > kHoverElementLimit) {
    elements << tr("and %1 more").arg(count - kHoverElementLimit);
  }
  // All parts go in at once, so that a ride name holding "%1" stays as it is.
  return tr("Tile %1, %2: %3")
      .arg(QString::number(where.column), QString::number(where.row),
           elements.join(QStringLiteral("; ")));
}

}  // namespace pomvale
