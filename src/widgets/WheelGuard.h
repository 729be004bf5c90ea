#pragma once

class QWidget;

// The wheel changes a drop-down, spin box or date picker only while it has the focus; over
// one without the focus the wheel scrolls whatever holds it (the form's scroll area), as it
// does everywhere else. The control no longer takes the focus from the wheel either.
void ChangeByWheelOnlyWithFocus(QWidget* control);
