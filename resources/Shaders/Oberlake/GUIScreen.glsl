// A part of the GUI's texture on a quad.

#include "Unlit"
