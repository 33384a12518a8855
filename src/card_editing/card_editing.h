// Editing a field of the shown card in place, and searching the cards.
#pragma once
void editCardField();
void searchCards();
