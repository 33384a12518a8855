// One pass of the command loop, and the card navigation it owns.
#pragma once
#include <cstdint>

namespace shell {

extern bool quitRequested;

void dispatchCommand();
void previousCard();
void nextCard();
void firstCard();
void lastCard();
void jumpToPosition();
// The card number that a click at height y on the position bar's track selects.
int positionForHeight(int count, int y);

} // namespace shell
