#pragma once
// Allocation failures on demand, for the places where the program allocates
// with new (std::nothrow) and must survive a null result. Linking
// allocation_failures.cpp into a test program replaces the nothrow forms of
// operator new for the whole program.

// Makes the nth nothrow allocation from now fail (1: the next one); 0 lets
// every one succeed again.
void failNothrowAllocation(int n);
