// One face of the sky. Its material draws first and writes no depth, so it lies behind everything.

#include "Unlit"
