/*
 * Words the caption of an undoable edit from its kind, using the cord or the direction for the
 * kinds that need one.
 */
#include "shell/DiagramEdit.h"

QString DiagramEdit::caption() const {
    switch (kind) {
        case Kind::PlaceTile: return QStringLiteral("Place Tile");
        // Cords count from 0 in the code and from 1 on screen.
        case Kind::DrawCord: return QStringLiteral("Draw Cord #%1").arg(cord + 1);
        case Kind::SwapHand: return QStringLiteral("Swap Hand");
        case Kind::MoveSpar: return QStringLiteral("Move Spar");
        case Kind::Nudge:
            switch (direction) {
                case zindle::Direction::Up: return QStringLiteral("Nudge Up");
                case zindle::Direction::Down: return QStringLiteral("Nudge Down");
                case zindle::Direction::Left: return QStringLiteral("Nudge Left");
                case zindle::Direction::Right: return QStringLiteral("Nudge Right");
            }
    }
    // Reached when no case has returned, as with a value outside the enumerators.
    return {};
}
