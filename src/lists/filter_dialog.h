// The filter's two commands: the SWITCH icon turns it on and off, the FILTER
// icon opens the dialog of its six criteria.
#pragma once

namespace lists {

void toggleFilter();
void editFilterSettings();

} // namespace lists
