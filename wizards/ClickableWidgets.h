#pragma once
// Widgets that act on a click without being buttons (link labels, colour boxes, pictures),
// usable from the keyboard and described to screen readers.

#include <functional>

#include <QKeySequence>
#include <QString>

#include "wizards/FormModel.h"

class QLabel;
class QWidget;

namespace caprello {

// Runs `clicked` on a left click of the widget (a picture).
void OnLeftClick(QWidget* widget, std::function<void()> clicked);

// Makes a label look and act like a hyperlink: blue, underlined, hand pointer, in the tab
// order; a left click, Enter or Space runs `clicked`, and so does the access key (if any)
// anywhere in the label's window. Screen readers see a link with a press action.
void MakeLinkLabel(QLabel* label, std::function<void()> clicked, const QKeySequence& accessKey = {});

// One more key sequence that runs what a link label or colour box runs, from anywhere in its
// window.
void AddActivationKey(QWidget* widget, const QKeySequence& keys);

// Makes a colour box act like a button: hand pointer, in the tab order; a left click,
// Enter or Space runs `clicked`. Screen readers see a button with a press action.
void MakeColourBox(QWidget* box, std::function<void()> clicked);

// A colour as screen readers hear it: "#RRGGBB".
QString ColourName(const Rgb& colour);

} // namespace caprello
