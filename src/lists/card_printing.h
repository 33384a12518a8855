// Printing the shown card: the command behind the DRUCKER icon of the icon bar.
#pragma once

namespace lists {

void printCurrentCard();

} // namespace lists
