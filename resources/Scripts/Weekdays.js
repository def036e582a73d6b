// The arrow keys walk through the week.
if (!GetText()) SetText(Days.Set(0));
if (Input.down("right")) SetText(Days.Next());
if (Input.down("left")) SetText(Days.Prev());
