#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace vindel {

// Colours are kept as Windows colour values 0xBBGGRR (so they read the same in the database).
QColor fromWinColour(int bgr);
int toWinColour(const QColor &colour);
// A colour as the tables store it: decimal text 0xBBGGRR; anything else is white.
QColor storedColour(const QString &text);
// Black or white, whichever reads better on the colour.
QColor readableTextOn(const QColor &background);

// Fills the widget's background with the colour; children keep their own backgrounds.
void setBackground(QWidget *widget, int bgr);
// The colour a widget's background is filled with, as 0xBBGGRR.
int backgroundOf(const QWidget *widget);

} // namespace vindel
