#include "app/Colours.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace vindel {

QColor fromWinColour(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int toWinColour(const QColor &colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

QColor storedColour(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? fromWinColour(value) : QColor(Qt::white);
}

QColor readableTextOn(const QColor &background)
{
    // Relative luminance by the sRGB weights; the middle lies where both contrast alike.
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(background.red()) + 0.7152 * linear(background.green())
                     + 0.0722 * linear(background.blue());
    return y > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

void setBackground(QWidget *widget, int bgr)
{
    QPalette p = widget->palette();
    const QColor fill = fromWinColour(bgr);
    p.setColor(QPalette::Window, fill);
    // Buttons, check boxes among them, fill their background from another role.
    p.setColor(widget->backgroundRole(), fill);
    // Text on the program's own colours stays readable whatever the desktop's theme (white
    // labels on a pale page under a dark theme otherwise).
    p.setColor(QPalette::WindowText, readableTextOn(fill));
    if (widget->backgroundRole() == QPalette::Button)
        p.setColor(QPalette::ButtonText, readableTextOn(fill));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

int backgroundOf(const QWidget *widget) { return toWinColour(widget->palette().color(QPalette::Window)); }

} // namespace vindel
