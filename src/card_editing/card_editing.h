#pragma once
// Editing a field of the shown card in place, and searching the cards.
void editCardField();
void searchCards();
