// Circles the origin.
SetPosVec(new Vector(2 * Maths.cos(time), 2 * Maths.sin(time), 0));
SetText("x = " + GetPos().x.toFixed(1));
