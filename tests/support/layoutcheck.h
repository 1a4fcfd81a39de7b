#pragma once

// Checks a shown window's layout in the texts it holds: does every text fit
// the control that shows it, and does it keep clear of the controls beside it?
// Measured with the font and style each control really uses, so a test that
// runs with the program's window font sees what a user sees.

#include <QStringList>

class QWidget;

namespace qirtest {

// The faults of the window and of every visible control below it, one line
// each, naming the control by its object name (or its class and text) and
// giving the sizes needed and had:
// - a label, check box, radio or push button, frame title or tab whose text
//   needs more room than the control has (cut off or elided);
// - a list row whose text needs more width or lines than its row has, a row
//   wider than its list, or a list with a horizontal scroll bar;
// - a control that overlaps its neighbour or reaches out of its parent, and
//   a text that comes closer to the control beside it than kMinimumTextGap
//   pixels (two texts side by side keep that gap too);
// - a menu-bar entry that does not fit the menu bar.
// Empty when all is well.
QStringList LayoutFaults(const QWidget& window);

// Pixels that a text keeps from the control to its left or right.
constexpr int kMinimumTextGap = 3;

} // namespace qirtest
