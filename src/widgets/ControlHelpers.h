#pragma once

#include <QString>

class QAbstractButton;
class QProgressBar;
class QWidget;

// Sets a check box's or radio button's checked state from code. Unlike QAbstractButton::
// setChecked it can also uncheck the checked radio button of a group (leaving the group with
// none checked). The button's click handler runs as the window's wiring says (a radio button
// becoming checked, a check box changing state).
void SetChecked(QAbstractButton* button, bool checked);

// Sets the position of a progress gauge. A position above the maximum shows a full gauge and
// one below the minimum an empty one (Qt would ignore both and keep the old position).
void SetPosition(QProgressBar* gauge, int position);

// The text of the label whose buddy the control is, found in the control's window; empty when
// no label names it.
QString BuddyText(const QWidget* control);
